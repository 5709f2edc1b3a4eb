#include "texttools/dialogs/controlvalues.h"

#include "core/platform/vbconvert.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <cmath>
#include <limits>

namespace ControlValues {

qint32 numberOf(const QString &text)
{
    const double value = std::nearbyint(Vb::Val(text));
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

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
