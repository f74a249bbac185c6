#include "dialogs/deformation/ShearText.h"

#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/Services.h"

#include <QLineEdit>
#include <cmath>

namespace shear_text {

double angleFromStrain(double strain) {
    return std::atan(strain) * Module_Globals::kDegreesPerRadian;
}

QString strainText(double degrees) {
    return numberToText(Module_Globals::strainFromAngle(degrees));
}

QString angleText(double strain) { return numberToText(angleFromStrain(strain)); }

bool rejectNinety(QLineEdit* angleField) {
    if (angleField->text() != QStringLiteral("90"))
        return false;
    services().showMessage(Module_Globals::kNinetyDegrees);
    angleField->setText(QStringLiteral("0"));
    return true;
}

} // namespace shear_text
