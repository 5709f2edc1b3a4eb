#include "search/engine/searchactionsettings.h"

#include "core/platform/vb/vbconvert.h"

#include <QStringList>

namespace {

QString item(const char *key, const QString &value)
{
    return QLatin1String(key) + QLatin1Char('=') + value;
}

QString bit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString SearchActionSettings::toString(bool replaceAction) const
{
    using Direction = SearchSettings::Direction;
    QStringList items;
    items << item("Mode", QString::number(mode)) << item("Find", find) << item("MatchCase", bit(matchCase));
    if (direction == Direction::Down)
        items << item("Direction", QStringLiteral("D"));
    else if (direction == Direction::Up)
        items << item("Direction", QStringLiteral("U"));
    else if (direction == Direction::FromStart)
        items << item("Direction", QStringLiteral("S"));
    items << item("WholeWords", bit(wholeWords));
    if (mode != 3)
        items << item("SpecialChars", bit(specialChars));
    if (replaceAction) {
        items << item("Replace", replace) << item("SmartReplace", bit(smartReplace))
              << item("ReplaceAll", bit(replaceAll));
    }
    if (mode == 2) {
        items << item("Anchor", QString::number(anchor)) << item("DecimalSep", decimalSep)
              << item("GroupingSep", groupingSep);
    }
    return items.join(QStringLiteral(", "));
}

qint32 SearchActionSettings::modeOf(const QString &value)
{
    qint32 mode = Vb::CLng(Vb::Val(value));
    if (mode == 0)
        mode = 1;
    if (mode < 1 || mode > 3)
        Vb::raise(Vb::errInvalidPropertyValue);
    return mode;
}

bool SearchActionSettings::boxOf(const QString &value)
{
    const qint16 v = Vb::CInt(value);
    if (v != 0 && v != 1)
        Vb::raise(Vb::errInvalidPropertyValue);
    return v == 1;
}

SearchSettings::Direction SearchActionSettings::directionOf(const QString &value)
{
    using Direction = SearchSettings::Direction;
    if (value == QLatin1String("D"))
        return Direction::Down;
    if (value == QLatin1String("U"))
        return Direction::Up;
    if (value == QLatin1String("S"))
        return Direction::FromStart;
    return Direction::None;
}

qint32 SearchActionSettings::anchorOf(const QString &value)
{
    const qint32 anchor = Vb::CLng(Vb::Val(value));
    if (anchor < -1 || anchor > 4)
        Vb::raise(Vb::errInvalidPropertyValue);
    return anchor;
}
