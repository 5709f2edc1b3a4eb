/*
 * Reads the whole numbers of settings strings as a run does, checks them against a box's inclusive
 * range and words the refusal.
 */
#include "core/powerbuttons/settingsstrings/settingnumbers.h"

#include "core/gen_procs.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"

qint32 SettingNumbers::read(const QString &value)
{
    return Vb::CLng(value);
}

std::optional<qint32> SettingNumbers::within(const QString &value, NumberRange range)
{
    qint32 number = 0;
    try {
        number = read(value);
    } catch (const VbError &) {
        return std::nullopt;
    }
    // Both ends are inclusive: with 12..255, "255" is kept and "256" gives nothing.
    if (number < range.minimum || number > range.maximum)
        return std::nullopt;
    return number;
}

QString SettingNumbers::outOfRange(const QString &caption, NumberRange range)
{
    return Gen_Procs::fnMsg(QStringLiteral("%0 must lie between %1 and %2 inclusive"),
                            {caption, QString::number(range.minimum), QString::number(range.maximum)});
}
