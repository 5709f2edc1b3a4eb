#pragma once

#include <QString>

class QAbstractButton;

// How the list dialogs filter and set their controls: the digit filter of the boxes that
// take digits only, and the value of an option button that can be cleared from code. (The
// number a text box means is Vb::leadingWhole.)
namespace ControlValues {

// The text without every character that is not one of "0123456789".
QString digitsOnly(const QString &text);

// Selects or clears an option button. Clearing the selected button of an exclusive group
// leaves the group with none selected, as a stored setting that is neither "True" nor
// "False" does; the user's next click selects one again.
void setOption(QAbstractButton *button, bool selected);

} // namespace ControlValues
