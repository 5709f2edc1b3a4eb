/*
 * Supplies the fixed instructions for picking a symbol with the character map and shows them in an
 * information box with an OK button; the lines are joined with CR LF.
 */
#include "core/system/modwaitforprocess.h"

#include "core/platform/messages/messageservice.h"

namespace modWaitforProcess {

QString charMapHelpText()
{
    return QStringLiteral("1. Select your symbol (up to 3 characters) using CharMap\r\n"
                          "2. Click Copy\r\n"
                          "3. Close CharMap (important!)\r\n"
                          "\r\n"
                          "Then click OK below:");
}

void showCharMapHelp()
{
    msgBox(charMapHelpText(), Msg::Buttons::OK, Msg::Icon::Information, QStringLiteral("Instructions"));
}

} // namespace modWaitforProcess
