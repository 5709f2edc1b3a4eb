#pragma once

#include <QString>
#include <QVector>

// The history of the working text for Undo and Redo. Switches the main window's Undo and
// Redo icons and writes the end-of-buffer texts to its status line (through MainWindowHost).
class cUndo {
public:
    cUndo();

    // Records a state; false when the text equals the most recent entry.
    bool Push(const QString &psText, qint32 plSelStart, qint32 plSelLen);
    // Undo: the arguments hold the current state and receive the state to show.
    bool Pull(QString &psText, qint32 &plSelStart, qint32 &plSelLen);
    // Redo: the same in the other direction; asks before leaving a changed text.
    bool Redo(QString &psText, qint32 &plSelStart, qint32 &plSelLen);

    // The number of entries behind the current state.
    qint32 position() const { return m_position; }
    // The index of the last entry Redo may reach; -1 when none.
    qint32 redoTop() const { return m_redoTop; }
    // Back to a new buffer.
    void reset();

private:
    struct Entry {
        QString text;
        qint32 selStart = 0;
        qint32 selLen = 0;
    };
    void store(const QString &psText, qint32 plSelStart, qint32 plSelLen);

    QVector<Entry> m_entries;
    qint32 m_position = 0;
    qint32 m_redoTop = -1;
};
