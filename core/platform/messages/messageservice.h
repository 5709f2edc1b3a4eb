#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Every message box of the program goes through the installed MessageService. The real
// one shows a QMessageBox; tests install a ScriptedMessageService.
namespace Msg {
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };
} // namespace Msg

class MessageService {
public:
    virtual ~MessageService() = default;
    // defaultButton counts from 0 (the first button of the set).
    virtual Msg::Answer show(const QString &title, const QString &text, Msg::Buttons buttons,
                             Msg::Icon icon, int defaultButton = 0) = 0;

    static MessageService &current();
    // Installs a service (not owned); nullptr puts back the built-in one.
    static void install(MessageService *service);
};

// Shows a message box through the current service; the caption defaults to the program's title.
Msg::Answer msgBox(const QString &text, Msg::Buttons buttons = Msg::Buttons::OK,
                   Msg::Icon icon = Msg::Icon::None, const QString &title = QString(),
                   int defaultButton = 0);

// A message service for tests: records every message and answers from a script.
class ScriptedMessageService : public MessageService {
public:
    struct Shown {
        QString title;
        QString text;
        Msg::Buttons buttons;
        Msg::Icon icon;
    };

    Msg::Answer show(const QString &title, const QString &text, Msg::Buttons buttons,
                     Msg::Icon icon, int defaultButton = 0) override;

    // Answers used in order; when they run out, the first button of the set is the answer.
    void script(const QVector<Msg::Answer> &answers) { m_answers = answers; }
    void clear() { m_shown.clear(); m_answers.clear(); }
    const QVector<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }

private:
    QVector<Shown> m_shown;
    QVector<Msg::Answer> m_answers;
};

// Installs a scripted service for the lifetime of the object.
class ScopedScriptedMessages : public ScriptedMessageService {
public:
    ScopedScriptedMessages() { MessageService::install(this); }
    ~ScopedScriptedMessages() override { MessageService::install(nullptr); }
};
