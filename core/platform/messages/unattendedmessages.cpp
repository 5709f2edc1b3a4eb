/*
 * Writes each message to standard error as "title: text" and answers at once with the default
 * button's answer. answers() lists a set's answers in button order.
 */
#include "core/platform/messages/unattendedmessages.h"

#include <QVector>

#include <cstdio>

namespace {

QVector<Msg::Answer> answers(Msg::Buttons buttons)
{
    using Msg::Answer;
    switch (buttons) {
    case Msg::Buttons::OK: return {Answer::OK};
    case Msg::Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Msg::Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Msg::Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Msg::Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Msg::Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::OK};
}

} // namespace

Msg::Answer UnattendedMessageService::show(const QString &title, const QString &text, Msg::Buttons buttons,
                                           Msg::Icon icon, int defaultButton)
{
    Q_UNUSED(icon);
    QString line = title + QStringLiteral(": ") + text;
    // Only CRLF pairs are turned into LF, so a long text can still take several lines.
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    const QVector<Msg::Answer> set = answers(buttons);
    // value() gives the first answer for an index out of range; for example, defaultButton 3 with
    // YesNo gives Yes.
    return set.value(defaultButton, set.first());
}
