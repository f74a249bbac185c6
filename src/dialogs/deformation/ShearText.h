#pragma once

#include <QString>

class QLineEdit;
class QRadioButton;

// The angle and strain fields of the shear dialogs: the angular shear psi in degrees and the
// shear strain gamma = tan(psi), converted with the program's degree constant.
namespace shear_text {

double angleFromStrain(double strain);

// The angle field's text of a shear strain, written so that it reads back to the same value.
QString angleText(double strain);

// The angle field's own check: exactly "90" while the angle row is chosen shows the message and
// resets the field to "0". Returns whether it fired.
bool rejectNinety(QLineEdit* angleField);

// The angle and strain fields of a shear after either one's text changed: the chosen row's field
// is the one read, and the other shows the same shear, or keeps what it shows where the chosen
// field holds no finite shear.
void keepShearFieldsInStep(const QRadioButton* angleRow, QLineEdit* angleField,
                           QLineEdit* strainField, const QLineEdit* changed);

} // namespace shear_text
