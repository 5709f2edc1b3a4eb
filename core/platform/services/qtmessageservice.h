#pragma once

#include "core/platform/services/messageservice.h"

// The message service of a running program: a modal QMessageBox with plain text.
class QtMessageService : public MessageService {
public:
    Msg::Answer show(const QString &title, const QString &text, Msg::Buttons buttons,
                     Msg::Icon icon, int defaultButton = 0) override;
};
