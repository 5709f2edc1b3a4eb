/*
 * current() returns the picker installed in a function-local slot, or else a QtFontPicker made on
 * first use; ScriptedFontPicker logs each request and pops scripted answers.
 */
#include "core/platform/services/fontpicker.h"

#include "core/platform/services/qtfontpicker.h"
#include "core/platform/serviceslot.h"

namespace {
ServiceSlot<FontPicker> &slot()
{
    static ServiceSlot<FontPicker> s;
    return s;
}
} // namespace

FontPicker &FontPicker::current()
{
    return slot().get<QtFontPicker>();
}

void FontPicker::install(FontPicker *picker)
{
    slot().install(picker);
}

std::optional<QFont> ScriptedFontPicker::pick(QWidget *parent, const QFont &initial, bool monospacedOnly)
{
    // The parent is not recorded in the request.
    Q_UNUSED(parent);
    m_requests.append({initial, monospacedOnly});
    if (m_answers.isEmpty())
        return std::nullopt;
    return m_answers.takeFirst();
}
