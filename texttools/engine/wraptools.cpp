/*
 * Rebuilds the line structure of a text in three independent passes, each writing CR LF line
 * breaks. wordWrap scans the text, cuts it at spaces, tabs and CR LF pairs, and feeds the pieces
 * to a Wrapper. The Wrapper tracks the current column and, on a wrap, can justify the finished
 * line through appendJustified. removeExtraLines counts runs of white-space-only lines and lets
 * flushBlanks decide how many to keep before the next text line or the end. paragraph decides for
 * each line, from the line after it, whether to join with a space or break, and CollapsingLines
 * drops repeated empty pieces.
 */
#include "texttools/engine/wraptools.h"

#include "core/gen_procs.h"
#include "texttools/engine/lineparts.h"
#include "texttools/engine/listnumbers.h"
#include "texttools/engine/textlines.h"

#include <QList>
#include <QVarLengthArray>

namespace WrapTools {

namespace {

const QStringView CrLf = u"\r\n";
constexpr int TabStop = 8;
constexpr int HangWidth = 8;

// Columns from the current column to the next multiple of TabStop, never zero: column 5 gives 3,
// column 8 gives 8.
qint64 toNextTabStop(qint64 column)
{
    return (column / TabStop + 1) * TabStop - column;
}

// Pads one wrapped line to width: a fixed leading part (its leading white space, or
// everything up to its last tab) and a body whose gaps receive the extra spaces.
void appendJustified(QString &out, QStringView line, qint64 width)
{
    const qsizetype lastTab = line.lastIndexOf(u'\t');
    QStringView lead;
    qint64 room;
    if (lastTab < 0) {
        lead = LineParts::indentationOf(line);
        room = width - lead.size();
    } else {
        lead = line.left(lastTab + 1);
        room = width - lead.size();
        // Each tab in the lead takes away its distance to the next stop, measured from its
        // character index plus one, on top of the one character lead.size() already counted.
        for (qsizetype k = 0; k < lead.size(); ++k) {
            if (lead[k] == u'\t')
                room -= toNextTabStop(k + 1);
        }
    }
    const QStringView body = line.mid(lead.size());
    const qint64 extra = room - body.size();
    const QList<QStringView> words = body.split(u' ');
    const qsizetype n = words.size();
    // The line is left alone when it already fills the room or has no gap between words to pad.
    if (extra < 1 || n < 2) {
        out += line;
        return;
    }
    const qint64 gaps = n - 1;
    // The remainder goes one space each to distinct gaps chosen at random.
    QVarLengthArray<bool, 64> received(gaps, false);
    // extra % gaps is below gaps, so unmarked gaps always remain and the loop ends. With extra 7
    // over 3 gaps, each is 2 and one random gap gets one more space, giving gap widths 4, 3 and 3.
    for (qint64 r = extra % gaps; r > 0;) {
        const int g = Gen_Procs::randomInt(0, int(gaps - 1));
        if (!received[g]) {
            received[g] = true;
            --r;
        }
    }
    const qint64 each = extra / gaps;
    out += lead;
    for (qsizetype w = 0; w < n; ++w) {
        out += words[w];
        if (w + 1 < n)
            LineParts::appendFill(out, u' ', 1 + each + (received[w] ? 1 : 0));
    }
}

class Wrapper {
public:
    Wrapper(qsizetype size, int lineWidth, bool hang, bool hangTab, bool justify)
        : m_width(lineWidth), m_hang(hang), m_hangTab(hangTab), m_justify(justify)
    {
        // Capacity only, with room for the inserted CR LF pairs and padding.
        m_out.reserve(size + size / 8 + 16);
    }

    void addWord(QStringView word, bool isTab)
    {
        const qint64 len = isTab ? toNextTabStop(m_col) : qint64(word.size());
        // The + 1 reserves the separating space. At column 0 a word is taken even when it is
        // longer than the width, so a word is never split.
        if (m_col + len + 1 <= m_width || m_col == 0) {
            // No space goes before a tab or right after one, since the tab already moves to its
            // stop.
            if (m_col > 0 && !isTab && !m_out.endsWith(u'\t')) {
                m_out += u' ';
                ++m_col;
            }
            m_out += word;
            m_col += len;
            return;
        }
        // A wrap: the finished line is justified, the new one may hang.
        if (m_justify) {
            // Justifying needs the whole finished line, so it is cut back out of m_out from
            // m_lineStart and written again padded.
            const QString line = m_out.mid(m_lineStart);
            m_out.truncate(m_lineStart);
            appendJustified(m_out, line, m_width);
        }
        m_out += CrLf;
        m_lineStart = m_out.size();
        if (m_hang) {
            if (m_hangTab)
                m_out += u'\t';
            else
                LineParts::appendFill(m_out, u' ', HangWidth);
            // A hanging tab from column 0 reaches the first stop, so both forms of hang leave the
            // column at HangWidth.
            m_col = HangWidth;
        } else {
            m_col = 0;
        }
        m_out += word;
        m_col += word.size(); // a tab placed here counts as one column
    }

    // A line break of the text itself: the line ends as it is, never justified.
    void hardBreak()
    {
        m_out += CrLf;
        m_lineStart = m_out.size();
        m_col = 0;
    }

    // Moves the buffer out, so it is meant to be called once, after the last word.
    QString result() { return std::move(m_out); }

private:
    QString m_out;
    qsizetype m_lineStart = 0;
    qint64 m_col = 0;
    qint64 m_width;
    bool m_hang;
    bool m_hangTab;
    bool m_justify;
};

} // namespace

QString wordWrap(QStringView text, int lineWidth, bool flgHang, bool flgHangTab, bool flgJustify)
{
    Wrapper w(text.size(), lineWidth, flgHang, flgHangTab, flgJustify);
    const qsizetype n = text.size();
    qsizetype p = 0;
    for (qsizetype s = 0; s < n; ++s) {
        const QChar c = text[s];
        if (c == u' ') {
            w.addWord(text.mid(p, s - p), false); // the space itself comes back between words
            p = s + 1;
        } else if (c == u'\t') {
            w.addWord(text.mid(p, s - p), false);
            w.addWord(u"\t", true);
            p = s + 1;
        } else if (c == u'\r' && s + 1 < n && text[s + 1] == u'\n') {
            w.addWord(text.mid(p, s - p), false);
            w.hardBreak();
            p = s + 2;
            ++s;
        }
    }
    // The text after the last separator, if there is any, is the final word.
    if (p < n)
        w.addWord(text.mid(p), false);
    return w.result();
}

QString removeExtraLines(QStringView text, bool flgSingle, bool flgMultiple)
{
    if (text.isEmpty())
        return QString();
    TextLines::TextWriter out(text.size() + 2); // every kept line gets a CR LF, the last one is taken off
    qint64 blankRun = 0;
    // A run of one is dropped under flgSingle. A longer run shrinks to one under flgMultiple, or
    // to none with flgSingle as well. Otherwise every blank line stays, written empty without its
    // white space.
    auto flushBlanks = [&] {
        qint64 keep = blankRun;
        if (blankRun == 1)
            keep = flgSingle ? 0 : 1;
        else if (blankRun > 1 && flgMultiple)
            keep = flgSingle ? 0 : 1;
        for (qint64 k = 0; k < keep; ++k)
            out.append(CrLf);
        blankRun = 0;
    };
    TextLines::forEachLine(text, [&](QStringView line) {
        if (TextLines::trimBoth(line).isEmpty()) {
            ++blankRun;
            return;
        }
        flushBlanks();
        qsizetype b = line.size();
        // Only spaces are trimmed; a trailing tab stays.
        while (b > 0 && line[b - 1] == u' ')
            --b;
        out.append(line.left(b));
        out.append(CrLf);
    });
    flushBlanks();
    QString result = out.take();
    // Trailing blank lines that flushBlanks kept go here, along with the last line's CR LF.
    while (result.endsWith(CrLf))
        result.chop(2);
    while (result.endsWith(u' '))
        result.chop(1);
    return result;
}

namespace {

// Builds a text of pieces separated by CR LF in which a run of empty pieces is kept as one.
class CollapsingLines {
public:
    explicit CollapsingLines(qsizetype size) { m_out.reserve(size + 16); }

    void append(QStringView s) { m_out += s; }
    void append(QChar c) { m_out += c; }

    void lineBreak()
    {
        // The piece is empty when nothing was appended since the last separator.
        const bool empty = m_out.size() == m_pieceStart;
        if (empty && m_previousEmpty)
            return; // the empty piece is dropped with its separator
        m_out += CrLf;
        m_pieceStart = m_out.size();
        m_previousEmpty = empty;
    }

    QString result()
    {
        // If the last piece closed was empty and nothing followed it, its separator is chopped, so
        // at most one CR LF ends the text.
        if (m_out.size() == m_pieceStart && m_previousEmpty)
            m_out.chop(2);
        return std::move(m_out);
    }

private:
    QString m_out;
    qsizetype m_pieceStart = 0;
    bool m_previousEmpty = false;
};

bool beginsWithListMarker(QStringView line)
{
    // The number text, position and confidence that the parsers fill are discarded; only the yes
    // or no answer is used.
    QString numberText;
    int position = 0;
    float confidence = 0;
    return ListNumbers::isListNumber(line, numberText, position, confidence)
        || ListNumbers::isRomanListNumber(line, numberText, position, confidence);
}

} // namespace

QString paragraph(QStringView text)
{
    if (text.isEmpty())
        return QString();
    const QList<QStringView> lines = TextLines::splitLines(text);
    CollapsingLines out(text.size());
    const qsizetype last = lines.size() - 1;
    // Each line is judged by the one after it, so the last line is appended alone after the loop,
    // with its trailing spaces kept.
    for (qsizetype i = 0; i < last; ++i) {
        QStringView line = lines[i];
        qsizetype b = line.size();
        while (b > 0 && line[b - 1] == u' ')
            --b;
        line = line.left(b);
        const QStringView next = lines[i + 1];
        const bool joins = !next.isEmpty() && next[0] != u'\t' && next[0] != u' ' && !LineParts::isBullet(next[0])
            && !beginsWithListMarker(next);
        out.append(line);
        if (joins) {
            if (!line.isEmpty())
                out.append(u' ');
        } else {
            // Before an empty line a second break closes an empty piece, which keeps one blank
            // line. For "a", "", "", "b", CollapsingLines drops the later breaks and the empty
            // lines join as nothing, giving "a", CR LF, CR LF, "b".
            out.lineBreak();
            if (next.isEmpty())
                out.lineBreak();
        }
    }
    out.append(lines[last]);
    return out.result();
}

} // namespace WrapTools
