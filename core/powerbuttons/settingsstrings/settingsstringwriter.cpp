/*
 * Collects name/value items in the order they are added, joins them into a settings string and
 * checks the typed values before the string is stored. refusal walks the items in order and stops
 * at the first one that fails. A box with a range is judged by its number, any other box by
 * whether its value holds the item separator, and items without a box are never refused.
 */
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"

#include "core/powerbuttons/settingsstrings/cparams.h"

#include <QStringList>

void SettingsStringWriter::add(const QString &name, const QString &value)
{
    m_items.append({name, value, std::nullopt});
}

void SettingsStringWriter::add(const QString &name, const QString &value, const Box &box)
{
    m_items.append({name, value, box});
}

QString SettingsStringWriter::text() const
{
    QStringList items;
    items.reserve(m_items.size());
    for (const Item &item : m_items)
        items.append(item.name + CParams::nameSeparator() + item.value);
    return items.join(CParams::itemSeparator());
}

std::optional<SettingsStringWriter::Refusal> SettingsStringWriter::refusal() const
{
    for (const Item &item : m_items) {
        if (item.box && item.box->range) {
            if (!SettingNumbers::within(item.value, *item.box->range))
                return Refusal {item.box->control, SettingNumbers::outOfRange(item.box->caption, *item.box->range),
                                Msg::Icon::Information};
            // A ranged value that passes is not checked for ", " as well.
            continue;
        }
        // Program-formed items have no box and are never refused.
        if (!item.box || holds(item.value))
            continue;
        const QString how = item.box->howToWrite.isEmpty() ? QStringLiteral("Leave out the space after the comma.")
                                                           : item.box->howToWrite;
        const QString message = QLatin1Char('\'') + item.box->caption
                                + QStringLiteral("' holds a comma followed by a space, which a PowerButton action cannot "
                                                 "keep: its settings are stored as one line in which a comma and a space "
                                                 "end each value, so the rest of this one would be lost.\r\n\r\n")
                                + how;
        return Refusal {item.box->control, message};
    }
    return std::nullopt;
}

bool SettingsStringWriter::holds(const QString &value)
{
    // "a,b" holds, "a, b" does not, since CParams would split it into two items.
    return !value.contains(CParams::itemSeparator());
}
