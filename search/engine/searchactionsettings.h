#pragma once

#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "search/engine/searchsettings.h"

#include <QString>

// The settings string of a stored search or replace action, as the search dialog's
// getSettings writes it: «Mode=2, Find=%+, MatchCase=0, Direction=S, WholeWords=0,
// SpecialChars=0, Replace=#, SmartReplace=1, ReplaceAll=1, Anchor=4, DecimalSep=.,
// GroupingSep=,». Values are written as they stand, without escapes: a text holding ", "
// cannot be kept, but the engine reads the escapes \u002C and \u0020 for it (findReadsEscapes,
// replaceReadsEscapes).
struct SearchActionSettings {
    // 1 simple, 2 wildcard, 3 regular expression.
    qint32 mode = 1;
    QString find;
    bool matchCase = false;
    SearchSettings::Direction direction = SearchSettings::Direction::None;
    bool wholeWords = false;
    bool specialChars = false;
    QString replace;
    bool smartReplace = false;
    bool replaceAll = false;
    // The wildcard position 0 to 4, -1 when none is chosen.
    qint32 anchor = 4;
    QString decimalSep;
    QString groupingSep;

    // The boxes the four texts were typed in, for the writer's refusal of a text the string
    // cannot hold.
    struct Boxes {
        SettingsStringWriter::Box find;
        SettingsStringWriter::Box replace;
        SettingsStringWriter::Box decimalSep;
        SettingsStringWriter::Box groupingSep;
    };

    // The keys in their order: "Direction" only when a direction is chosen, "SpecialChars"
    // unless the mode is 3, the replace keys for a replace action, the wildcard keys in
    // mode 2.
    void write(SettingsStringWriter &settings, bool replaceAction, const Boxes &boxes) const;
    QString toString(bool replaceAction) const;

    // Whether the engine reads escapes (\t, \n, \x.., \u....) in the search text: always
    // as a regular expression, else with special characters on.
    bool findReadsEscapes() const { return mode == 3 || specialChars; }
    // Whether it reads them in the replacement: always in the wildcard and regular-expression
    // modes, else with special characters on.
    bool replaceReadsEscapes() const { return mode != 1 || specialChars; }

    // How the dialog takes the values of a settings string. Each raises a VbError for a
    // value that it cannot take (the dialog then leaves that control as it is).
    // "Mode": its leading number; 0 (also a missing or non-numeric value) is 1; 1 to 3.
    static qint32 modeOf(const QString &value);
    // A check box: a whole number, 0 or 1.
    static bool boxOf(const QString &value);
    // "D", "U" or "S"; anything else is None (the direction stays as it is).
    static SearchSettings::Direction directionOf(const QString &value);
    // "Anchor": its leading number (missing is 0), -1 to 4.
    static qint32 anchorOf(const QString &value);
};
