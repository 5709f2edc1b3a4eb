/*
 * Turns a stored search or replace action's values into its settings string, and reads single
 * values of such a string back, raising the invalid-property-value error for one it cannot take.
 * write adds the keys in a fixed order to a SettingsStringWriter and picks some of them by mode
 * and by action kind. toString runs write with default boxes and returns the writer's text.
 */
#include "search/engine/searchactionsettings.h"

#include "core/platform/vb/vbconvert.h"

namespace {

// A flag takes its check box form in the string: "1" or "0".
QString bit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void SearchActionSettings::write(SettingsStringWriter &settings, bool replaceAction, const Boxes &boxes) const
{
    using Direction = SearchSettings::Direction;
    settings.add(QStringLiteral("Mode"), QString::number(mode));
    settings.add(QStringLiteral("Find"), find, boxes.find);
    settings.add(QStringLiteral("MatchCase"), bit(matchCase));
    // Direction None adds no key at all, so a reader of the string keeps its own direction.
    if (direction == Direction::Down)
        settings.add(QStringLiteral("Direction"), QStringLiteral("D"));
    else if (direction == Direction::Up)
        settings.add(QStringLiteral("Direction"), QStringLiteral("U"));
    else if (direction == Direction::FromStart)
        settings.add(QStringLiteral("Direction"), QStringLiteral("S"));
    settings.add(QStringLiteral("WholeWords"), bit(wholeWords));
    // Mode 3 writes no SpecialChars, because findReadsEscapes and replaceReadsEscapes are true
    // there whatever the flag holds.
    if (mode != 3)
        settings.add(QStringLiteral("SpecialChars"), bit(specialChars));
    if (replaceAction) {
        settings.add(QStringLiteral("Replace"), replace, boxes.replace);
        settings.add(QStringLiteral("SmartReplace"), bit(smartReplace));
        settings.add(QStringLiteral("ReplaceAll"), bit(replaceAll));
    }
    // The anchor and both separators belong to mode 2 only; in mode 1, a replace action's string
    // ends at ReplaceAll.
    if (mode == 2) {
        settings.add(QStringLiteral("Anchor"), QString::number(anchor));
        settings.add(QStringLiteral("DecimalSep"), decimalSep, boxes.decimalSep);
        settings.add(QStringLiteral("GroupingSep"), groupingSep, boxes.groupingSep);
    }
}

QString SearchActionSettings::toString(bool replaceAction) const
{
    SettingsStringWriter settings;
    write(settings, replaceAction, {});
    return settings.text();
}

qint32 SearchActionSettings::modeOf(const QString &value)
{
    // Val takes the leading number, so "2x" gives 2 and a missing value gives 0, which counts as
    // mode 1; "7" raises.
    qint32 mode = Vb::CLng(Vb::Val(value));
    if (mode == 0)
        mode = 1;
    if (mode < 1 || mode > 3)
        Vb::raise(Vb::errInvalidPropertyValue);
    return mode;
}

bool SearchActionSettings::boxOf(const QString &value)
{
    // CInt converts the whole text, unlike Val; any whole number but 0 or 1, such as 2, raises.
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
    // A missing value gives 0 through Val; -1 (none chosen) to 4 pass, so "5" raises.
    const qint32 anchor = Vb::CLng(Vb::Val(value));
    if (anchor < -1 || anchor > 4)
        Vb::raise(Vb::errInvalidPropertyValue);
    return anchor;
}
