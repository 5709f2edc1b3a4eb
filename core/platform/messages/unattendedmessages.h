#pragma once

#include "core/platform/messages/messageservice.h"

// Messages while nobody is there to answer them (the session is ending): each is written to
// standard error and answered with its default button at once, so that nothing waits.
class UnattendedMessageService : public MessageService {
public:
    Msg::Answer show(const QString &title, const QString &text, Msg::Buttons buttons, Msg::Icon icon,
                     int defaultButton = 0) override;
};
