#pragma once

#include <QString>

class QAbstractButton;

// How the option dialogs read and set their controls: the number at the start of a text
// box, the digit filter of the boxes that take digits only, and the value of an option
// button that can be cleared from code.
namespace ControlValues {

// The number at the start of the text (the lenient reading), 0 when there is none, rounded
// to the nearest whole number with halves going to the even one, and kept within the 32-bit
// range, so a long run of digits never overflows.
qint32 numberOf(const QString &text);

// The text without every character that is not one of "0123456789".
QString digitsOnly(const QString &text);

// Selects or clears an option button. Clearing the selected button of an exclusive group
// leaves the group with none selected, as a stored setting that is neither "True" nor
// "False" does; the user's next click selects one again.
void setOption(QAbstractButton *button, bool selected);

} // namespace ControlValues
