#pragma once

#include "core/settings/settingnames.h"

#include <QFont>

// The section "Preferences" and its values, read and written by the start-up, the main
// window, the Options dialog and the text tools (the domain list, the file extensions), and
// the spelling provider that the Options dialog sets. Each value is declared with the
// default the program reads it with, so its readers and an export take that from here.
namespace PreferenceNames {
inline const SettingNames::Section section(QStringLiteral("Preferences"));
inline const QString Sounds = section.value(QStringLiteral("Sounds"), QStringLiteral("1"));
inline const QString Wordwrap = section.value(QStringLiteral("Wordwrap"), QStringLiteral("0"));
inline const QString FontUseProp = section.value(QStringLiteral("FontUseProp"), QStringLiteral("1"));
inline const QString ShowTips = section.value(QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
inline const QString CheckUpdates = section.value(QStringLiteral("CheckUpdates"), QStringLiteral("1"));
inline const QString AllowStats = section.value(QStringLiteral("AllowStats"), QStringLiteral("1"));
inline const QString TldFull = section.value(QStringLiteral("TLD_Full"), QStringLiteral("False"));

// The names of a display font's four values. Their defaults are the display fonts as the
// program starts: the text view's own font, Arial 9.75 (index 0, "Prop_"), and the fixed
// font, Courier New 10 (index 1, "Fixed_").
struct FontNames {
    QString name, bold, italic, size;
};
inline const FontNames propFont {section.value(QStringLiteral("Prop_FontName"), QStringLiteral("Arial")),
                                 section.value(QStringLiteral("Prop_FontBold"), QStringLiteral("False")),
                                 section.value(QStringLiteral("Prop_FontItalic"), QStringLiteral("False")),
                                 section.value(QStringLiteral("Prop_FontSize"), QStringLiteral("9.75"))};
inline const FontNames fixedFont {section.value(QStringLiteral("Fixed_FontName"), QStringLiteral("Courier New")),
                                  section.value(QStringLiteral("Fixed_FontBold"), QStringLiteral("False")),
                                  section.value(QStringLiteral("Fixed_FontItalic"), QStringLiteral("False")),
                                  section.value(QStringLiteral("Fixed_FontSize"), QStringLiteral("10"))};
// Index 0 or 1, as above.
const FontNames &font(int index);
// The display font as the program starts (index 0 or 1), made of the defaults above.
QFont initialFont(int index);

// The user's file extensions, values named by letters: a list written whole.
inline const SettingNames::Section userFileExtensions(QStringLiteral("Preferences\\UserFileExtensions"),
                                                      SettingNames::Section::Letters, SettingNames::Section::Whole);

// The spelling and grammar provider (0 Word, 1 Hunspell, 2 After the Deadline, 3 Ginger).
inline const SettingNames::Section spelling(QStringLiteral("Spelling"));
inline const QString Provider = spelling.value(QStringLiteral("Provider"), QStringLiteral("1"));
} // namespace PreferenceNames
