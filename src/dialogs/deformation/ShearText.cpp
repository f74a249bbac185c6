/*
 * Converts between the angular shear in degrees and the shear strain, and keeps the two shear
 * fields in step. The checked angle row decides which field is the source, and the other is
 * written through showLinkedValues.
 */
#include "dialogs/deformation/ShearText.h"

#include "dialogs/deformation/LinkedFields.h"
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/Services.h"

#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace shear_text {

double angleFromStrain(double strain) {
    // atan keeps the angle strictly between -90 and 90 degrees; a strain of 1 gives 45.
    return std::atan(strain) * Module_Globals::kDegreesPerRadian;
}

QString angleText(double strain) { return numberToText(angleFromStrain(strain)); }

bool rejectNinety(QLineEdit* angleField) {
    // Only the exact text "90" is caught; "90.0" or "-90" go on to strainFromAngle.
    if (angleField->text() != QStringLiteral("90"))
        return false;
    services().showMessage(Module_Globals::kNinetyDegrees);
    angleField->setText(QStringLiteral("0"));
    return true;
}

void keepShearFieldsInStep(const QRadioButton* angleRow, QLineEdit* angleField,
                           QLineEdit* strainField, const QLineEdit* changed) {
    // An angle beyond a double has no shear, so the strain field keeps what it shows.
    if (!angleRow->isChecked())
        showLinkedValues({{angleField, angleFromStrain(fieldNumber(strainField->text()))}});
    else if (changed != angleField || !rejectNinety(angleField))
        showLinkedValues(
            {{strainField, Module_Globals::strainFromAngle(fieldNumber(angleField->text()))}});
}

} // namespace shear_text
