/*
 * Defines the program-wide variables the header declares. buildConstants fills the four computed
 * strings at start-up.
 */
#include "core/globals.h"

#include "core/platform/appinfo.h"

QString gWhiteSpace;
QString gSettingsKey;
QString gSettingsKeyFull;
QStringList gSpellErrorTypes;
bool gWordWrap = false;
ToolCollection gTools;
CPowerButtonCollection gPowerButtons;
// A reference to a heap array that is never deleted, so the fonts are never destroyed at exit.
std::array<QFont, 2> &gFonts = *new std::array<QFont, 2>;
bool gSounds = false;
bool gTextChanged = false;
QString gTLDs;

namespace Globals {

void buildConstants()
{
    gWhiteSpace = QStringLiteral(" \t") + QChar(0x00A0) + QStringLiteral("\r\n");
    gSettingsKey = QStringLiteral("Software\\VB and VBA Program Settings\\") + AppInfo::exeName();
    // Built from gSettingsKey, so it must come after it.
    gSettingsKeyFull = QStringLiteral("HKEY_CURRENT_USER\\") + gSettingsKey;
    gSpellErrorTypes = {QStringLiteral("Unknown error"), QStringLiteral("(No error)"),
                        QStringLiteral("Not in dictionary"), QStringLiteral("Capitalisation"),
                        QStringLiteral("Grammar error"), QStringLiteral("Style")};
}

} // namespace Globals
