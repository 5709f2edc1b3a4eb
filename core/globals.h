#pragma once

#include "core/powerbuttons/buttons/cpowerbuttoncollection.h"
#include "core/toolcollection.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <array>

class CPowerButtonMethods;
class cSound;
class cUndo;

// The character limit of the working text.
constexpr int MaxTextChars = 65535;
// The number of PowerButtons.
constexpr int PowerButtonCount = 8;

// The shared state of the program, alive for the whole run.
extern CPowerButtonMethods gPBMethods; // defined in cpowerbuttonmethods.cpp
extern cSound gSoundPlayer;            // defined in csound.cpp
extern cUndo gUndo;                    // defined in cundo.cpp

// Space, tab, non-breaking space, CR, LF.
extern QString gWhiteSpace;
// "Software\VB and VBA Program Settings\Murvane"
extern QString gSettingsKey;
// "HKEY_CURRENT_USER\" + gSettingsKey
extern QString gSettingsKeyFull;
// Indexes 0 to 5: "Unknown error", "(No error)", "Not in dictionary", "Capitalisation",
// "Grammar error", "Style".
extern QStringList gSpellErrorTypes;
extern bool gWordWrap;
// The tool catalogue.
extern ToolCollection gTools;
// The eight PowerButtons keyed "1" to "8".
extern CPowerButtonCollection gPowerButtons;
// Index 0 the proportional font, 1 the fixed font. Never destroyed (fonts must not outlive
// the application object's font cache).
extern std::array<QFont, 2> &gFonts;
extern bool gSounds;
extern bool gTextChanged;
// The Internet top-level-domain list in use (see tldlists.h).
extern QString gTLDs;

namespace Globals {
// Sets gWhiteSpace, gSettingsKey, gSettingsKeyFull and gSpellErrorTypes, in this order.
void buildConstants();
} // namespace Globals
