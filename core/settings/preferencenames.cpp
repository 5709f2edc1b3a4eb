/*
 * Picks a display font's setting names by index and builds the start-up QFont from their declared
 * defaults via SettingNames::defaultText.
 */
#include "core/settings/preferencenames.h"

#include "core/platform/vb/vbconvert.h"

namespace PreferenceNames {

const FontNames &font(int index)
{
    // Any index other than 0 gives the fixed font.
    return index == 0 ? propFont : fixedFont;
}

QFont initialFont(int index)
{
    const FontNames &names = font(index);
    QFont f(SettingNames::defaultText(section, names.name));
    f.setBold(Vb::CBool(SettingNames::defaultText(section, names.bold)));
    f.setItalic(Vb::CBool(SettingNames::defaultText(section, names.italic)));
    f.setPointSizeF(Vb::CDbl(SettingNames::defaultText(section, names.size)));
    return f;
}

} // namespace PreferenceNames
