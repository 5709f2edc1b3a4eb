#pragma once

#include <QString>

#include <array>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;

// How the list dialogs make, read and set their controls: option pairs that can be left
// with neither selected, boxes that take digits only, and the forms of truth values and
// check-box values in remembered values and settings strings. (The number a text box
// means is Vb::leadingWhole.)
namespace ControlValues {

// Two option buttons named name(0) and name(1), one selected at a time.
std::array<QRadioButton *, 2> optionPair(QWidget *parent, const QString &name, const QString &first,
                                         const QString &second);
// Runs the handler whenever one of the pair becomes selected (never when one is cleared).
void onSelected(const std::array<QRadioButton *, 2> &pair, QObject *context, const std::function<void()> &handler);
// Selects or clears an option button. Clearing the selected button of a pair leaves neither
// selected, as a stored setting that is neither "True" nor "False" does; the user's next
// click selects one again.
void setOption(QAbstractButton *button, bool selected);
// A truth value from a settings string given to a pair: the first selected exactly when it
// is "True", the second exactly when it is "False"; any other value selects neither.
void setOptionPair(const std::array<QRadioButton *, 2> &pair, const QString &value);

// The change handler of a box that takes digits only, at most maximum: assigns the box its
// digits (or the maximum) when its text is not so already, which runs the handler again,
// and returns false; true when the text stands as it is and the handler goes on.
bool keepDigits(QLineEdit *box, int maximum);

// "True" or "False".
QString truthText(bool value);
// A check box's value as written: "1" checked, "0" unchecked.
QString checkText(bool checked);
// A check box's value read from a settings string: 0 or 1, strictly (error 13 for a text
// that is not a number, 380 for any other number).
bool checkValue(const QString &value);

} // namespace ControlValues
