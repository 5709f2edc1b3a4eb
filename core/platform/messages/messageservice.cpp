/*
 * Keeps the program's one message service: current() returns the installed one, or else a
 * QtMessageService made on first need, and install() swaps it without taking ownership. msgBox
 * puts the program's title in for a null caption and passes the call on to current().
 * ScriptedMessageService records each message and answers from its script, and falls back to the
 * set's first button once the script is used up.
 */
#include "core/platform/messages/messageservice.h"

#include "core/platform/appinfo.h"
#include "core/platform/messages/qtmessageservice.h"

namespace {
MessageService *g_installed = nullptr;

// The answer of the set's first button, given once the script runs out; for example, YesNoCancel
// gives Yes.
Msg::Answer firstButton(Msg::Buttons b)
{
    switch (b) {
    case Msg::Buttons::OK:
    case Msg::Buttons::OKCancel: return Msg::Answer::OK;
    case Msg::Buttons::YesNo:
    case Msg::Buttons::YesNoCancel: return Msg::Answer::Yes;
    case Msg::Buttons::RetryCancel: return Msg::Answer::Retry;
    case Msg::Buttons::AbortRetryIgnore: return Msg::Answer::Abort;
    }
    return Msg::Answer::OK;
}
} // namespace

MessageService &MessageService::current()
{
    if (g_installed)
        return *g_installed;
    // Made only when nothing is installed, and kept until exit.
    static QtMessageService builtIn;
    return builtIn;
}

void MessageService::install(MessageService *service)
{
    g_installed = service;
}

Msg::Answer msgBox(const QString &text, Msg::Buttons buttons, Msg::Icon icon, const QString &title,
                   int defaultButton)
{
    // Only a null title is replaced, so an empty but non-null title is shown as it is.
    return MessageService::current().show(title.isNull() ? AppInfo::title() : title, text, buttons,
                                          icon, defaultButton);
}

Msg::Answer ScriptedMessageService::show(const QString &title, const QString &text, Msg::Buttons buttons,
                                         Msg::Icon icon, int)
{
    m_shown.append({title, text, buttons, icon});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return firstButton(buttons);
}

QStringList ScriptedMessageService::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out.append(s.text);
    return out;
}
