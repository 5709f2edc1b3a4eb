#pragma once

#include "spelling/engine/cspelling.h"
#include "spelling/engine/spellingerrors.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QVector>

#include <memory>

class QTextDocument;

// The working state of one interactive spelling check, without widgets: the provider of the
// check, the copy of the text as a rich-text document (shown by the spelling dialog's text
// box), the error list being walked with the current index and the running offset, the
// ignore and change-all lists, and the undo steps.
//
// The copy holds the text with single CR line breaks, each one block separator of the
// document, so the providers' offsets (from 0) are positions in the document one to one.
// A text given to load() must not hold CR LF pairs (the spelling entry turns them into CRs).
//
// Undo keeps inverse edits, not copies: each step records the walk's state (index, offset,
// error list, change-all list) and, for every edit of the copy made after it, what the edit
// replaced (the removed text with its formats, or the formats a recolouring overwrote).
// Taking a step back reverts those edits newest first and puts the state back. Error lists
// are never changed in place (a re-check makes a new one), so a step holds the list itself.
class SpellingSession {
public:
    using ChangeAllList = QHash<QString, QString>;

    // The colours of the copy: normal text, the current error (with bold), replaced text.
    static const QColor Black;
    static const QColor Red;
    static const QColor Green;

    SpellingSession();
    ~SpellingSession();
    SpellingSession(const SpellingSession &) = delete;
    SpellingSession &operator=(const SpellingSession &) = delete;

    // ---- the check
    // Forgets the last check: no ignore or change-all entries, no undo steps, index 1,
    // offset 0, no error list.
    void reset();
    // Makes the provider of this check and starts it (CSpelling::init).
    void startProvider(qint32 provider, qint32 langId, const QString &locale);
    CSpelling *provider() const { return m_provider.get(); }
    // Releases the provider (a word processor started for the check quits) and the error
    // lists of the walk and of the undo steps, whose suggestions hold on to its engine. The
    // copy stays, for the caller to read.
    void releaseProvider();
    // Puts the text into the copy, all of it black and not bold, and takes the provider's
    // error list.
    void load(const QString &text);

    // ---- the copy
    QTextDocument &document() { return *m_document; }
    // The copy's text with CR line breaks.
    QString text() const;
    int length() const;
    QChar characterAt(int position) const;
    QString textAt(int start, int length) const;

    // ---- the walk
    const CSpellingErrorsPtr &errors() const { return m_errors; }
    int index() const { return m_index; }
    void next() { ++m_index; }
    int offset() const { return m_offset; }
    bool atEnd() const { return !m_errors || m_index > m_errors->Count(); }
    const CSpellingErrorPtr &current() const { return m_errors->Item(m_index); }
    // The error's place in the copy: the running offset plus its TextStart.
    int placeOf(const CSpellingError &error) const { return m_offset + error.TextStart(); }
    // Whether the error's text stands at its place in the copy (without regard to case).
    bool standsAtPlace(const CSpellingError &error) const;

    // ---- ignore and change-all lists, keyed by the upper-cased error text
    static QString keyOf(const QString &errorText);
    // "one", "all", or empty when the text has no entry.
    QString ignoreEntry(const QString &errorText) const;
    void setIgnoreEntry(const QString &errorText, const QString &value);
    bool changeAllEntry(const QString &errorText, QString *replacement) const;
    void setChangeAllEntry(const QString &errorText, const QString &replacement);
    const ChangeAllList &changeAllList() const { return m_changeAll; }

    // ---- edits of the copy (start from 0)
    // Colours the range red and bold.
    void highlight(int start, int length);
    // Colours the range black, not bold.
    void clearHighlight(int start, int length);
    // Replaces the range with the text, which is coloured green, not bold; the running
    // offset follows the change of length.
    void replaceText(int start, int length, const QString &newText);

    // ---- undo
    void pushUndo();
    // Reverts the copy to the last step and puts its state back; false when there is none.
    bool popUndo();
    int undoCount() const { return int(m_undo.size()); }

    // ---- re-check
    // Checks the whole copy again. With errors: their list is taken, the offset is 0 and the
    // index is that of the first error whose TextStart is not before caret (past the end
    // when there is none); true. Without errors, or when the provider could not check the
    // copy (CSpelling::checkFailed), nothing changes; false.
    bool recheck(int caret);

    static ChangeAllList CopyChangeAllCollection(const ChangeAllList &copyFrom) { return copyFrom; }

private:
    struct Run {
        int length;
        QTextCharFormat format;
    };
    // What one edit replaced: the removed text and its formats at position (a text edit,
    // which inserted insertedLength characters), or only the formats there (a recolouring).
    struct Inverse {
        int position = 0;
        bool textEdit = false;
        int insertedLength = 0;
        QString removed;
        QVector<Run> runs;
    };
    struct Step {
        int index;
        int offset;
        CSpellingErrorsPtr errors;
        ChangeAllList changeAll;
        QVector<Inverse> inverses;
    };

    QVector<Run> runsOf(int start, int length) const;
    void colour(int start, int length, const QColor &colour, bool bold);
    void restoreFormats(int position, const QVector<Run> &runs);
    void revert(const Inverse &inverse);

    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<CSpelling> m_provider;
    CSpellingErrorsPtr m_errors;
    int m_index = 1;
    int m_offset = 0;
    QHash<QString, QString> m_ignore;
    ChangeAllList m_changeAll;
    QVector<Step> m_undo;
};
