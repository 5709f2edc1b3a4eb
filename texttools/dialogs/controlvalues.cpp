/*
 * Builds, reads and sets the dialog controls that share these rules: two-button option pairs,
 * boxes that take only digits, and the texts for truth and check values. optionPair puts two radio
 * buttons in one button group, and onSelected calls a handler when either becomes checked.
 * setOption and setOptionPair set those buttons. When a checked button must be cleared, setOption
 * briefly lifts exclusivity so the pair can be left with neither selected. keepDigits runs inside
 * a box's change handler and rewrites the box when needed.
 */
#include "texttools/dialogs/controlvalues.h"

#include "core/platform/vb/vbconvert.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

namespace ControlValues {

std::array<QRadioButton *, 2> optionPair(QWidget *parent, const QString &name, const QString &first,
                                         const QString &second)
{
    std::array<QRadioButton *, 2> pair {new QRadioButton(first, parent), new QRadioButton(second, parent)};
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < 2; ++i) {
        pair[i]->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        // The button ids 0 and 1 match the buttons' places in the returned array.
        group->addButton(pair[i], i);
    }
    return pair;
}

void onSelected(const std::array<QRadioButton *, 2> &pair, QObject *context, const std::function<void()> &handler)
{
    for (QRadioButton *option : pair) {
        // toggled fires for the button being cleared as well as the one being checked, so only the
        // checked one (on true) runs the handler.
        QObject::connect(option, &QRadioButton::toggled, context, [handler](bool on) {
            if (on)
                handler();
        });
    }
}

void setOption(QAbstractButton *button, bool selected)
{
    // Returning early on no change keeps the group's exclusivity untouched.
    if (button->isChecked() == selected)
        return;
    QButtonGroup *group = button->group();
    const bool exclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    // An exclusive group or an auto-exclusive button will not uncheck its checked button, so both
    // are switched off just for the uncheck and then restored.
    if (!selected) {
        if (exclusive)
            group->setExclusive(false);
        button->setAutoExclusive(false);
    }
    button->setChecked(selected);
    if (!selected) {
        button->setAutoExclusive(autoExclusive);
        if (exclusive)
            group->setExclusive(true);
    }
}

void setOptionPair(const std::array<QRadioButton *, 2> &pair, const QString &value)
{
    setOption(pair[0], value == QLatin1String("True"));
    setOption(pair[1], value == QLatin1String("False"));
}

bool keepDigits(QLineEdit *box, int maximum)
{
    QString digits;
    digits.reserve(box->text().size());
    for (QChar c : box->text()) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    if (digits != box->text()) {
        box->setText(digits);
        return false;
    }
    // For example, with a maximum of 99, "3a" becomes "3" and "150" becomes "99"; each setText
    // fires the change handler again, which then finds the text acceptable.
    if (Vb::leadingWhole(digits) > maximum) {
        box->setText(QString::number(maximum));
        return false;
    }
    return true;
}

QString truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString checkText(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

bool checkValue(const QString &value)
{
    // An error from Vb::CLng (a text that is not a number) comes before the 0-or-1 check.
    const qint32 v = Vb::CLng(value);
    if (v != 0 && v != 1)
        Vb::raise(Vb::errInvalidPropertyValue);
    return v == 1;
}

} // namespace ControlValues
