#pragma once

#include <QFont>
#include <QString>

// What lower layers (undo buffer, text engine, search, spelling) may ask of the main window:
// its status line and its Undo and Redo icons. The main window installs itself at start-up;
// without one (tests, tools run without a window) the calls go to a plain recorder.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    virtual void setStatus(const QString &text) = 0;
    virtual QString status() const = 0;
    virtual void setUndoEnabled(bool enabled) = 0;
    virtual void setRedoEnabled(bool enabled) = 0;
    // The font of the text view in use (the dialogs' previews follow it).
    virtual QFont textFont() const = 0;

    // The installed host, or a built-in recorder when none is installed.
    static MainWindowHost &current();
    // Installs a host (not owned); nullptr puts back the built-in recorder.
    static void install(MainWindowHost *host);
};

// Remembers what was asked of it; the built-in host and the tests' host.
class RecordingMainWindowHost : public MainWindowHost {
public:
    void setStatus(const QString &text) override { m_status = text; }
    QString status() const override { return m_status; }
    void setUndoEnabled(bool enabled) override { m_undo = enabled; }
    void setRedoEnabled(bool enabled) override { m_redo = enabled; }
    QFont textFont() const override { return m_font; }
    void setTextFont(const QFont &font) { m_font = font; }

    bool undoEnabled() const { return m_undo; }
    bool redoEnabled() const { return m_redo; }

private:
    QString m_status;
    bool m_undo = false;
    bool m_redo = false;
    QFont m_font;
};

// Shorthand for MainWindowHost::current().setStatus(text).
void setStatusLine(const QString &text);
