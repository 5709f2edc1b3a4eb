#include "mainwindow/window/windowcommands.h"

#include "core/cundo.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "mainwindow/window/closeconfirmation.h"

namespace {
const QString changedPrompt = QStringLiteral("Changes have been made to the text");
// The icon code the callers of the confirmation pass (question mark).
constexpr int confirmIcon = 36;
} // namespace

WindowCommands::WindowCommands(TextView &view, cUndo &undo, CloseConfirmation &confirmation)
    : m_view(view), m_undo(undo), m_confirmation(&confirmation)
{
}

void WindowCommands::cmdClose_Click()
{
    // Setting the clipboard's text replaces everything it held, in every format.
    Clipboard::current().setText(m_view.text());
    if (gSounds)
        beep();
    gTextChanged = false;
    hide();
}

void WindowCommands::cmdCancel_Click()
{
    setStatusLine(QString());
    if (!gTextChanged) {
        hide();
        return;
    }
    switch (m_confirmation->MsgBox(changedPrompt, confirmIcon)) {
    case CloseConfirmation::DiscardChanges:
        gTextChanged = false;
        hide();
        break;
    case CloseConfirmation::CopyAndClose:
        cmdClose_Click();
        break;
    default:
        break;
    }
}

void WindowCommands::cmdRefresh_Click()
{
    m_undo.Push(m_view.text(), m_view.selStart(), m_view.selLength());
    m_view.setText(clipboardTextForLoading());
    // The loaded text is recorded too, so that Undo can step back from it even when the
    // text before it was the newest entry (a push of an unchanged text records nothing).
    m_undo.Push(m_view.text(), m_view.selStart(), m_view.selLength());
    gTextChanged = false;
    setStatusLine(QStringLiteral("Text retrieved from clipboard"));
}

void WindowCommands::cmdUndo_Click()
{
    stepHistory(&cUndo::Pull);
}

void WindowCommands::cmdRedo_Click()
{
    stepHistory(&cUndo::Redo);
}

void WindowCommands::stepHistory(bool (cUndo::*step)(QString &, qint32 &, qint32 &))
{
    setStatusLine(QString());
    QString text = m_view.text();
    qint32 start = m_view.selStart();
    qint32 length = m_view.selLength();
    if ((m_undo.*step)(text, start, length)) {
        m_view.setText(text);
        m_view.setSelStart(start);
        m_view.setSelLength(length);
    }
}

bool WindowCommands::queryUnload()
{
    if (!gTextChanged)
        return true;
    switch (m_confirmation->MsgBox(changedPrompt, confirmIcon)) {
    case CloseConfirmation::Cancel:
        return false;
    case CloseConfirmation::CopyAndClose:
        cmdClose_Click();
        return true;
    default:
        return true;
    }
}

bool WindowCommands::pasteAllowed()
{
    // Both texts count as copied, a line break as it stands on the clipboard (the view holds
    // it as CR LF): the current text as Copy and Close would put it there, so that a text that
    // loaded whole takes what fits beside it.
    const qsizetype pasted = Clipboard::current().copiedText().size();
    const qsizetype current = Clipboard::toSystemText(m_view.text()).size();
    if (pasted + current < MaxTextChars)
        return true;
    const QString text = Gen_Procs::fnMsg(
        QStringLiteral("You cannot paste this text.\r\n\r\n"
                       "The current text (%0 characters) plus what is on the clipboard\r\n"
                       "exceeds the number of characters that Murvane can process (%1).\r\n"
                       "There are %2 characters on the clipboard."),
        {Vb::formatThousands(double(current)), Vb::formatThousands(MaxTextChars), Vb::formatThousands(double(pasted))});
    msgBox(text, Msg::Buttons::OK, Msg::Icon::Exclamation);
    return false;
}

QString WindowCommands::clipboardTextForLoading()
{
    // The limit counts the text as the user copied it: a Linux line break is one character
    // there, though the text view holds it as CR LF.
    qsizetype lostAfterNul = 0;
    QString text = Clipboard::current().copiedText(&lostAfterNul);
    if (lostAfterNul > 0) {
        const QStringList values {Vb::formatThousands(double(text.size())), Vb::formatThousands(double(lostAfterNul))};
        const QString head = QStringLiteral("The text on the Clipboard holds a null character after %1 characters.\r\n"
                                            "Murvane has loaded the text up to it. ");
        const QString message =
            Gen_Procs::fnMsgPlural(head + QStringLiteral("The character after it has not been loaded."),
                                   head + QStringLiteral("The %2 characters after it have not been loaded."),
                                   lostAfterNul == 1, values);
        msgBox(message, Msg::Buttons::OK, Msg::Icon::Exclamation);
    }
    if (text.size() >= MaxTextChars) {
        const QString message = Gen_Procs::fnMsg(
            QStringLiteral("The text on the Clipboard exceeds the number of characters that Murvane\r\n"
                           "can process (%0). There are %1 characters.\r\n"
                           "Murvane has truncated the text. Some characters have been lost."),
            {Vb::formatThousands(MaxTextChars), Vb::formatThousands(double(text.size()))});
        msgBox(message, Msg::Buttons::OK, Msg::Icon::Exclamation);
        text = Clipboard::truncated(text, MaxTextChars);
    }
    return Clipboard::fromSystemText(text);
}

void WindowCommands::hide()
{
    if (hideWindow)
        hideWindow();
}
