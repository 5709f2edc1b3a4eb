/*
 * Keeps a growing array of text and selection snapshots. m_position counts the entries up to the
 * current state, and m_redoTop is the last index Redo may reach. Push records a state and cuts off
 * the redo range. Pull first stores the current text if it differs from the newest entry, then
 * steps back. Redo steps forward.
 */
#include "core/cundo.h"

#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/sound.h"

cUndo gUndo;

cUndo::cUndo()
{
    reset();
}

void cUndo::reset()
{
    m_entries.clear();
    // Starts with 11 empty slots.
    m_entries.resize(11);
    m_position = 0;
    m_redoTop = -1;
}

void cUndo::store(const QString &psText, qint32 plSelStart, qint32 plSelLen)
{
    // Grows by 11 slots once the position reaches the end, e.g. position 11 with size 11 gives
    // size 22.
    if (m_position > m_entries.size() - 1)
        m_entries.resize(m_position + 11);
    m_entries[m_position] = Entry{psText, plSelStart, plSelLen};
    // Any store makes this the last entry Redo can reach, which drops the states undone after it.
    m_redoTop = m_position;
    ++m_position;
}

bool cUndo::Push(const QString &psText, qint32 plSelStart, qint32 plSelLen)
{
    if (m_position > 0 && m_entries.at(m_position - 1).text == psText)
        return false;
    store(psText, plSelStart, plSelLen);
    MainWindowHost &host = MainWindowHost::current();
    host.setRedoEnabled(false);
    host.setUndoEnabled(true);
    return true;
}

bool cUndo::Pull(QString &psText, qint32 &plSelStart, qint32 &plSelLen)
{
    if (m_position <= 1) {
        setStatusLine(QStringLiteral("Reached end of Undo buffer"));
        if (gSounds)
            beep();
        return false;
    }
    // For entries A and B at position 2 with current text C: C is stored at index 2, the position
    // drops back to 2, and B is returned. Because redoTop is 2, Redo can bring C back.
    if (m_entries.at(m_position - 1).text != psText)
        store(psText, plSelStart, plSelLen);
    --m_position;
    const Entry &e = m_entries.at(m_position - 1);
    psText = e.text;
    plSelStart = e.selStart;
    plSelLen = e.selLen;
    MainWindowHost::current().setRedoEnabled(true);
    return true;
}

bool cUndo::Redo(QString &psText, qint32 &plSelStart, qint32 &plSelLen)
{
    if (m_position > m_redoTop) {
        if (gSounds)
            beep();
        setStatusLine(QStringLiteral("Reached end of Redo buffer"));
        return false;
    }
    // Leaving text edited since the last Undo or Redo needs a Yes; No keeps it and stays at the
    // current position.
    if (m_entries.at(m_position - 1).text != psText) {
        if (msgBox(QStringLiteral("Changes have been made to the text"), Msg::Buttons::YesNo,
                   Msg::Icon::Exclamation)
            == Msg::Answer::No)
            return false;
    }
    const Entry &e = m_entries.at(m_position);
    psText = e.text;
    plSelStart = e.selStart;
    plSelLen = e.selLen;
    ++m_position;
    return true;
}
