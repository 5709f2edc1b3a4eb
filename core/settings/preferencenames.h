#pragma once

#include "core/settings/settingnames.h"

// The section "Preferences" and its values, read and written by the start-up, the main
// window, the Options dialog and the text tools (the domain list, the file extensions).
namespace PreferenceNames {
inline const SettingNames::Section section(QStringLiteral("Preferences"));
inline const QString Sounds = section.value(QStringLiteral("Sounds"));
inline const QString Wordwrap = section.value(QStringLiteral("Wordwrap"));
inline const QString FontUseProp = section.value(QStringLiteral("FontUseProp"));
inline const QString ShowTips = section.value(QStringLiteral("Show Tips at Startup"));
inline const QString CheckUpdates = section.value(QStringLiteral("CheckUpdates"));
inline const QString AllowStats = section.value(QStringLiteral("AllowStats"));
inline const QString TldFull = section.value(QStringLiteral("TLD_Full"));
// The user's file extensions, values named by letters.
inline const SettingNames::Section userFileExtensions(QStringLiteral("Preferences\\UserFileExtensions"),
                                                      SettingNames::Section::Letters);
} // namespace PreferenceNames
