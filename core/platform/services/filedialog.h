#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

// Every file the user picks goes through the installed FileDialog. The real one is a
// QFileDialog; tests install a ScriptedFileDialog. The dialog never asks before replacing a
// file: callers that save ask through the message service, so that tests see the question.
class FileDialog {
public:
    enum class Mode { Open, Save };

    struct Request {
        Mode mode = Mode::Open;
        QWidget *parent = nullptr;
        QString caption;
        // The folder shown first.
        QString folder;
        // Qt form: "Preference files (*.pref)".
        QStringList filters;
        // The filter chosen at first (an index into filters).
        int selectedFilter = 0;
    };

    virtual ~FileDialog() = default;
    // The file chosen, with its whole path; empty when the user cancelled.
    virtual QString choose(const Request &request) = 0;

    static FileDialog &current();
    // Where the real dialog opens for the requested folder: the folder itself, else its
    // nearest folder above that exists (a documents folder that was never made, a
    // remembered folder since deleted), else the home folder; never the working folder.
    static QString existingFolder(const QString &folder);
    // Installs a dialog (not owned); nullptr puts back the real one.
    static void install(FileDialog *dialog);
};

// A file dialog for tests: records every request and answers from a script.
class ScriptedFileDialog : public FileDialog {
public:
    QString choose(const Request &request) override;

    // Answers used in order (an empty answer is Cancel); when they run out, Cancel.
    void script(const QStringList &answers) { m_answers = answers; }
    const QVector<Request> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); m_answers.clear(); }

private:
    QVector<Request> m_requests;
    QStringList m_answers;
};

// Installs a scripted dialog for the lifetime of the object.
class ScopedScriptedFileDialog : public ScriptedFileDialog {
public:
    ScopedScriptedFileDialog() { FileDialog::install(this); }
    ~ScopedScriptedFileDialog() override { FileDialog::install(nullptr); }
};
