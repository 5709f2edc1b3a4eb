/*
 * Adds and removes list numbers, line numbers and bullets, working line by line through the
 * TextLines helpers. number keeps one counter per outline level, which rises and falls with the
 * indentation of each line. lineNumber sizes its padding from the largest number it would write.
 * The remove tools use the ListNumbers recognisers, or the shape lineNumber writes, to find what
 * to strip.
 */
#include "texttools/engine/listtools.h"

#include "texttools/engine/lineparts.h"
#include "texttools/engine/listnumbers.h"
#include "texttools/engine/textlines.h"

#include <QList>

#include <charconv>

namespace ListTools {

using LineParts::appendFill;
using LineParts::indentationOf;
using LineParts::isSpacesOnly;

namespace {

const QStringView CrLf = u"\r\n";

// removeNumbers strips every leading digit, bracket and dot of a decimal marker, so "1.2.3" goes
// whole.
bool isDecimalMarkerChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'(' || c == u')' || c == u'.';
}

} // namespace

// Without tabs the leading spaces are counted and divided with the remainder dropped: 7 spaces at
// nSpaces 3 give level 2. nSpaces below 1 gives 0 and so avoids a division by zero.
int getIndentLevel(QStringView line, bool flgTab, int nSpaces)
{
    if (flgTab) {
        int tabs = 0;
        while (tabs < line.size() && line[tabs] == u'\t')
            ++tabs;
        return tabs;
    }
    if (nSpaces < 1)
        return 0;
    int spaces = 0;
    while (spaces < line.size() && line[spaces] == u' ')
        ++spaces;
    return spaces / nSpaces;
}

QString number(QStringView text, int lStart, int lType, int lPunctuationStyle, bool flgTab, int nNumPadChars)
{
    const qint64 start = qMax(lStart, 1);
    const int width = qBound(MinPadWidth, nNumPadChars, MaxPadWidth);
    // counters[0] starts one below the first number, so the first increment gives lStart; a start
    // below 1 counts as 1.
    QList<qint64> counters{start - 1};
    int level = 0;

    return TextLines::mapLines(text, [&](QStringView line, QString &out) {
        // Blank lines are copied as they are, get no number and do not move any counter.
        if (isSpacesOnly(line)) {
            out += line;
            return;
        }
        if (lType != ListNumbers::Outline) {
            // In the flat styles a line that starts with a tab or a space is a continuation: it
            // gets a tab or width spaces instead of a number.
            if (line[0] != u'\t' && line[0] != u' ') {
                ++counters[0];
                out += ListNumbers::numlistFormatNumber(counters[0], lType, lPunctuationStyle, flgTab, width);
            } else if (flgTab) {
                out += u'\t'; // a continuation lines up under the item's text
            } else {
                appendFill(out, u' ', width);
            }
            out += line;
            return;
        }

        // The outline level comes from the indentation, counted in tabs or in units of the pad
        // width.
        const int target = getIndentLevel(line, flgTab, width);
        // Each new deeper level restarts at 0. "a", "\tb", "\tc", "d" give "1.", "1.1.", "1.2.",
        // "2.". A jump of two levels gives "1.0.1.".
        while (target > level) {
            ++level;
            if (counters.size() <= level)
                counters.append(0);
            else
                counters[level] = 0;
        }
        if (target < level)
            level = target;
        ++counters[level];

        QString marker;
        for (int k = 0; k <= level; ++k) {
            marker += QString::number(counters[k]);
            marker += u'.';
        }
        // The line's own indentation is replaced by level tabs, or by level times width spaces.
        const QStringView body = TextLines::trimBoth(line);
        if (flgTab) {
            appendFill(out, u'\t', level);
            out += marker;
            out += u'\t';
        } else {
            appendFill(out, u' ', qint64(width) * level);
            // Without tabs the marker is cut or padded to width, so the text always starts at
            // column width times (level + 1).
            if (marker.size() > width)
                marker.truncate(width);
            out += marker;
            appendFill(out, u' ', width - marker.size());
        }
        out += body;
    }, text.size() + (TextLines::countLineBreaks(text) + 1) * (width + 2));
}

QString lineNumber(QStringView text, int lStart, int lStep, int lEvery, bool flgNumberBlanks, bool flgPad,
                   bool flgRightRange)
{
    if (text.isEmpty())
        return QString();
    const qint64 lineCount = TextLines::countLineBreaks(text) + 1;
    // The padding width comes from the number the last line would get if every line were numbered.
    // With a falling step a longer lStart simply gets no fill, since fill never goes below 0.
    const qint64 largest = qint64(lStart) + (lineCount - 1) * qint64(lStep);
    char digits[24];
    auto format = [&digits](qint64 value) {
        return qsizetype(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    };
    const qsizetype width = format(largest);
    // The numbers run from lStart towards largest, so neither end is shorter than any of them.
    const qsizetype widest = qMax(width, format(lStart));
    const qint64 every = qMax(lEvery, 1);

    qint64 num = lStart;
    qint64 count = 1;
    return TextLines::writeLines(text, text.size() + lineCount * (widest + 1), [&](QStringView line, TextLines::TextWriter &out) {
        // Blank here includes lines of tabs and other white space. A skipped blank line moves
        // neither num nor count.
        if (!flgNumberBlanks && TextLines::trimLeft(line).isEmpty()) {
            out.append(line);
            return;
        }
        // The number in decimal, filled up with spaces to the width when padded.
        const qsizetype length = format(num);
        const qsizetype fill = flgPad ? qMax<qsizetype>(width - length, 0) : 0;
        // count counts only the numbered lines, and every lEvery-th of them shows its number.
        if (count % every == 0) {
            if (flgRightRange)
                out.fill(u' ', fill);
            out.appendLatin1(digits, length);
            if (!flgRightRange)
                out.fill(u' ', fill);
        } else {
            // A hidden number still uses up its value and keeps the text in line with the shown
            // numbers.
            out.fill(u' ', length + fill); // the number is hidden, its room stays
        }
        // One space always separates the number column from the text.
        out.append(u' ');
        out.append(line);
        num += lStep;
        ++count;
    });
}

QString removeNumbers(QStringView text)
{
    // Roman markers are judged against the lines as handed in, never against lines already
    // cleaned, so "iv." keeps the support of "iii." above it.
    const QList<QStringView> lines = TextLines::splitLines(text);
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += CrLf;
        const QStringView line = lines[i];
        if (isSpacesOnly(line)) {
            out += line;
            continue;
        }
        const QStringView indentation = indentationOf(line);
        QStringView body = line.mid(indentation.size());
        QString numberText;
        int position = 0;
        float confidence = 0;
        // Example: "  (12) Item" keeps "  ", drops "(12)" and the space after it, and gives "
        // Item".
        if (ListNumbers::isListNumber(body, numberText, position, confidence)) {
            qsizetype k = 0;
            while (k < body.size() && isDecimalMarkerChar(body[k]))
                ++k;
            out += indentation;
            out += TextLines::trimLeft(body.mid(k));
        } else if (ListNumbers::isRomanInContext(lines, i, position)) {
            // The numeral and the character behind it go, then the white space after them.
            out += indentation;
            // position counts from the trimmed line and body is the line without its indentation,
            // so both start at the same character. The clamp keeps mid in range.
            out += TextLines::trimLeft(body.mid(qMin<qsizetype>(position, body.size())));
        } else {
            out += line;
        }
    }
    return out;
}

QString removeLineNumbers(QStringView text)
{
    return TextLines::writeLines(text, text.size(), [](QStringView line, TextLines::TextWriter &out) {
        if (isSpacesOnly(line)) {
            out.append(line);
            return;
        }
        // Leading spaces, one run of digits and the spaces after it go, which is the shape
        // lineNumber writes. A line with no digits still loses its leading spaces.
        qsizetype k = 0;
        while (k < line.size() && line[k] == u' ')
            ++k;
        while (k < line.size() && line[k] >= u'0' && line[k] <= u'9')
            ++k;
        while (k < line.size() && line[k] == u' ')
            ++k;
        out.append(line.mid(k));
    });
}

QString removeBullets(QStringView text)
{
    return TextLines::writeLines(text, text.size(), [](QStringView line, TextLines::TextWriter &out) {
        if (isSpacesOnly(line)) {
            out.append(line);
            return;
        }
        const QStringView indentation = indentationOf(line);
        QStringView body = line.mid(indentation.size());
        qsizetype k = 0;
        // Every leading bullet goes ("-- x" loses both dashes), then the white space after them,
        // while the indentation in front stays.
        while (k < body.size() && LineParts::isBullet(body[k]))
            ++k;
        out.append(indentation);
        out.append(TextLines::trimLeft(body.mid(k)));
    });
}

} // namespace ListTools
