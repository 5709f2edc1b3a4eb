/*
 * Keeps one check's working copy in a QTextDocument and edits it only through colour and
 * replaceText, which record what they overwrite as inverses in the newest undo step. pushUndo
 * opens a step with the walk's index, offset, error list and change-all list; popUndo reverts that
 * step's inverses and puts the state back. replaceText moves the running offset by the change of
 * length, so errors of the last check find their place in the edited copy through placeOf; recheck
 * starts a fresh list at offset 0.
 */
#include "spelling/engine/spellingsession.h"

#include "texttools/engine/textlines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

const QColor SpellingSession::Black = QColor(0, 0, 0);
const QColor SpellingSession::Red = QColor(255, 0, 0);
const QColor SpellingSession::Green = QColor(0, 128, 0);

namespace {

// The document's block separators read as CRs.
QString withCrBreaks(QString text)
{
    // The document gives each block separator as U+2029; a CR in its place keeps one character for
    // one, so "ab\rcd" loaded as two blocks reads back as "ab\rcd", length 5 both ways.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    return text;
}

QTextCursor range(QTextDocument &document, int start, int length)
{
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

SpellingSession::SpellingSession() : m_document(std::make_unique<QTextDocument>())
{
    // The session keeps its own undo steps; the document's would hold every edit twice.
    m_document->setUndoRedoEnabled(false);
}

SpellingSession::~SpellingSession() = default;

void SpellingSession::reset()
{
    m_ignore.clear();
    m_changeAll.clear();
    m_undo.clear();
    m_errors.reset();
    m_index = 1;
    m_offset = 0;
}

void SpellingSession::startProvider(qint32 provider, qint32 langId, const QString &locale)
{
    // A provider kept from an earlier check is destroyed when the new one replaces it.
    m_provider = std::make_unique<CSpelling>();
    m_provider->init(provider, langId, locale);
}

void SpellingSession::releaseProvider()
{
    m_undo.clear();
    m_errors.reset();
    m_provider.reset();
}

void SpellingSession::load(const QString &text)
{
    // One insertion, already black and not bold, laid out once.
    QTextCharFormat plain;
    plain.setForeground(Black);
    plain.setFontWeight(QFont::Normal);
    QTextCursor cursor(m_document.get());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(plain);
    cursor.insertText(text, plain);
    cursor.endEditBlock();
    m_errors = m_provider ? m_provider->SpellingErrors() : std::make_shared<CSpellingErrors>();
}

// ---- the copy -------------------------------------------------------------------------

QString SpellingSession::text() const
{
    return withCrBreaks(m_document->toRawText());
}

int SpellingSession::length() const
{
    // The document counts one character more than its text, the separator after the last block:
    // "ab" gives characterCount 3 and length 2.
    return m_document->characterCount() - 1;
}

QChar SpellingSession::characterAt(int position) const
{
    const QChar c = m_document->characterAt(position);
    return c == QChar::ParagraphSeparator ? QChar(u'\r') : c;
}

QString SpellingSession::textAt(int start, int length) const
{
    return withCrBreaks(range(*m_document, start, length).selectedText());
}

bool SpellingSession::standsAtPlace(const CSpellingError &error) const
{
    // The size comes from the error's own offsets, and a place outside the copy answers false
    // before any text is read; offset 2 with TextStart 5 and TextEnd 8 compares the 3 characters
    // from position 7.
    const int start = placeOf(error);
    const int size = error.TextEnd() - error.TextStart();
    if (start < 0 || size < 0 || start + size > length())
        return false;
    return textAt(start, size).compare(error.ErrorText(), Qt::CaseInsensitive) == 0;
}

// ---- ignore and change-all lists ------------------------------------------------------

QString SpellingSession::keyOf(const QString &errorText)
{
    // Upper-casing makes "Teh" and "TEH" one entry in both lists.
    return TextLines::toUpper(errorText);
}

QString SpellingSession::ignoreEntry(const QString &errorText) const
{
    return m_ignore.value(keyOf(errorText));
}

void SpellingSession::setIgnoreEntry(const QString &errorText, const QString &value)
{
    m_ignore.insert(keyOf(errorText), value);
}

bool SpellingSession::changeAllEntry(const QString &errorText, QString *replacement) const
{
    // An entry with an empty replacement still counts as found; replacement may be null to ask
    // only whether there is one.
    const auto it = m_changeAll.constFind(keyOf(errorText));
    if (it == m_changeAll.constEnd())
        return false;
    if (replacement)
        *replacement = it.value();
    return true;
}

void SpellingSession::setChangeAllEntry(const QString &errorText, const QString &replacement)
{
    m_changeAll.insert(keyOf(errorText), replacement);
}

// ---- edits ----------------------------------------------------------------------------

QVector<SpellingSession::Run> SpellingSession::runsOf(int start, int length) const
{
    QVector<Run> runs;
    auto add = [&runs](int size, const QTextCharFormat &format) {
        if (size <= 0)
            return;
        if (!runs.isEmpty() && runs.last().format == format)
            runs.last().length += size;
        else
            runs.append({size, format});
    };
    const int end = start + length;
    // Fragments never hold a block's separator, so each block's text is walked fragment by
    // fragment, clipped to the range, and then its separator is taken with the block's char
    // format. The range from 2 of length 4 in a block "abcdef" with "cd" red gives a red run of 2,
    // then a black run of 2.
    for (QTextBlock block = m_document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position();
            const int to = from + fragment.length();
            if (to <= start)
                continue;
            if (from >= end)
                break;
            add(qMin(to, end) - qMax(from, start), fragment.charFormat());
        }
        const int separator = block.position() + block.length() - 1;
        if (separator >= start && separator < end)
            add(1, block.charFormat());
    }
    return runs;
}

void SpellingSession::colour(int start, int length, const QColor &colour, bool bold)
{
    // An empty range changes nothing and records nothing.
    if (length <= 0)
        return;
    // Formats are recorded only while an undo step is open; a recolouring before the first
    // pushUndo cannot be taken back.
    if (!m_undo.isEmpty()) {
        Inverse inverse;
        inverse.position = start;
        inverse.runs = runsOf(start, length);
        m_undo.last().inverses.append(std::move(inverse));
    }
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    range(*m_document, start, length).mergeCharFormat(format);
}

void SpellingSession::highlight(int start, int length)
{
    colour(start, length, Red, true);
}

void SpellingSession::clearHighlight(int start, int length)
{
    colour(start, length, Black, false);
}

void SpellingSession::replaceText(int start, int length, const QString &newText)
{
    Inverse inverse;
    inverse.position = start;
    inverse.textEdit = true;
    inverse.removed = textAt(start, length);
    inverse.runs = runsOf(start, length);

    QTextCursor cursor = range(*m_document, start, length);
    const int before = this->length();
    if (newText.isEmpty()) {
        cursor.removeSelectedText();
    } else {
        // The new text takes the format of what it replaces, black turned green, not bold.
        QTextCharFormat format = inverse.runs.isEmpty() ? cursor.charFormat() : inverse.runs.first().format;
        format.setForeground(Green);
        format.setFontWeight(QFont::Normal);
        cursor.insertText(newText, format);
    }
    // Measured in the document, so that the offset stays true whatever the text held.
    const int change = this->length() - before;
    // insertedLength is what revert removes: replacing 3 characters with 5 gives change 2 and
    // insertedLength 5.
    inverse.insertedLength = length + change;
    // Later errors keep their positions from the check, so the offset moves them with the copy:
    // "a" turned into "an" moves each later error one place right.
    m_offset += change;
    if (!m_undo.isEmpty())
        m_undo.last().inverses.append(std::move(inverse));
}

void SpellingSession::restoreFormats(int position, const QVector<Run> &runs)
{
    for (const Run &run : runs) {
        // setCharFormat replaces the whole format, so each run is laid back as it was rather than
        // merged.
        range(*m_document, position, run.length).setCharFormat(run.format);
        position += run.length;
    }
}

void SpellingSession::revert(const Inverse &inverse)
{
    if (!inverse.textEdit) {
        restoreFormats(inverse.position, inverse.runs);
        return;
    }
    // The inserted text goes out, then the removed text comes back run by run with its own format,
    // its CRs turned back into block separators.
    QTextCursor cursor = range(*m_document, inverse.position, inverse.insertedLength);
    cursor.removeSelectedText();
    qsizetype taken = 0;
    for (const Run &run : inverse.runs) {
        QString piece = inverse.removed.mid(taken, run.length);
        piece.replace(QLatin1Char('\r'), QChar::ParagraphSeparator);
        cursor.insertText(piece, run.format);
        taken += run.length;
    }
}

// ---- undo -----------------------------------------------------------------------------

void SpellingSession::pushUndo()
{
    // The error list is held, not copied, as lists are never changed in place; the change-all list
    // is copied, and the ignore list is not part of the step, so undo leaves it as it is.
    m_undo.append({m_index, m_offset, m_errors, CopyChangeAllCollection(m_changeAll), {}});
}

bool SpellingSession::popUndo()
{
    if (m_undo.isEmpty())
        return false;
    const Step step = m_undo.takeLast();
    // Newest first, so each inverse meets the copy as its own edit left it, at the positions it
    // recorded.
    for (auto it = step.inverses.crbegin(); it != step.inverses.crend(); ++it)
        revert(*it);
    m_index = step.index;
    m_offset = step.offset;
    m_errors = step.errors;
    m_changeAll = step.changeAll;
    return true;
}

// ---- re-check -------------------------------------------------------------------------

bool SpellingSession::recheck(int caret)
{
    if (!m_provider || !m_provider->Spell(text()) || m_provider->checkFailed())
        return false;
    m_errors = m_provider->SpellingErrors();
    m_offset = 0;
    // The index starts past the end; errors at 0, 10 and 20 with caret 12 give index 3.
    m_index = m_errors->Count() + 1;
    for (int i = 1; i <= m_errors->Count(); ++i) {
        if (m_errors->Item(i)->TextStart() >= caret) {
            m_index = i;
            break;
        }
    }
    return true;
}
