#include "texttools/dialogs/controlvalues.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace ControlValues {

QString digitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

void setOption(QAbstractButton *button, bool selected)
{
    if (button->isChecked() == selected)
        return;
    QButtonGroup *group = button->group();
    const bool exclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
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

} // namespace ControlValues
