#include "dialogs/deformation/ShearText.h"

#include "dialogs/deformation/SheetDialog.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/Services.h"

#include <QLineEdit>
#include <cmath>

namespace shear_text {

double strainFromAngle(double degrees) {
    return std::tan(degrees / Module_Globals::kDegreesPerRadian);
}

double angleFromStrain(double strain) {
    return std::atan(strain) * Module_Globals::kDegreesPerRadian;
}

QString strainText(double degrees) { return numberToText(strainFromAngle(degrees)); }

QString angleText(double strain) { return numberToText(angleFromStrain(strain)); }

bool rejectNinety(QLineEdit* angleField) {
    if (angleField->text() != QStringLiteral("90"))
        return false;
    services().showMessage(SheetDialog::kNinetyDegrees);
    angleField->setText(QStringLiteral("0"));
    return true;
}

} // namespace shear_text
