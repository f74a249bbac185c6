#pragma once

#include <QString>

class QLineEdit;

// The angle and strain fields of the shear dialogs: the angular shear psi in degrees and the
// shear strain gamma = tan(psi), converted with the program's degree constant.
namespace shear_text {

double angleFromStrain(double strain);

// The field texts of either number, written so that they read back to the same value.
QString strainText(double degrees);
QString angleText(double strain);

// The angle field's own check: exactly "90" while the angle row is chosen shows the message and
// resets the field to "0". Returns whether it fired.
bool rejectNinety(QLineEdit* angleField);

} // namespace shear_text
