#pragma once

#include "core/platform/messages/messageservice.h"

// The message service of a running program: a modal QMessageBox with plain text. The box fits
// the screen with its buttons in reach (a text too long for it is shown with its middle left
// out and given whole under "Show Details...") and leaves room for its title beside the
// window manager's own buttons.
class QtMessageService : public MessageService {
public:
    Msg::Answer show(const QString &title, const QString &text, Msg::Buttons buttons,
                     Msg::Icon icon, int defaultButton = 0) override;
};
