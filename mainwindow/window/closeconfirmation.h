#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The question "Changes have been made to the text" before the working text is given up.
// The real one is dlgConfirmClose; tests script the answers.
class CloseConfirmation {
public:
    enum Answer { Cancel = 2, DiscardChanges = 6, CopyAndClose = 7 };

    virtual ~CloseConfirmation() = default;
    // Shows the prompt and returns the code of the button pressed; a close of the dialog
    // without a button gives Cancel.
    virtual int MsgBox(const QString &sPrompt, int lIcon) = 0;
};

// Answers from a script (Cancel when it runs out) and remembers the prompts.
class ScriptedCloseConfirmation : public CloseConfirmation {
public:
    int MsgBox(const QString &sPrompt, int lIcon) override
    {
        Q_UNUSED(lIcon);
        m_prompts.append(sPrompt);
        return m_answers.isEmpty() ? int(Cancel) : m_answers.takeFirst();
    }
    void script(const QVector<int> &answers) { m_answers = answers; }
    const QStringList &prompts() const { return m_prompts; }

private:
    QVector<int> m_answers;
    QStringList m_prompts;
};
