/*
 * Formats list markers and recognises decimal and Roman markers at the start of a line.
 * numlistFormatNumber builds the number text through fnLetters and fnRoman. The recognisers keep
 * their confidence in tenths and turn it into a float only when they hand it back. Roman
 * recognition goes through romanMarker: it finds the letters and the punctuation behind them,
 * checks the letters with isRomanNumeral and lowers the confidence for common words.
 * isRomanInContext also accepts an unsure marker when a neighbouring line carries a Roman marker
 * too.
 */
#include "texttools/engine/listnumbers.h"

#include "core/platform/vb/vbconvert.h"
#include "texttools/engine/textlines.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ListNumbers {

namespace {

// Confidences are kept in tenths, so that 0.9 less 0.4 is exactly the 0.5 that counts by itself.
float fromTenths(int tenths) { return float(tenths) / 10.0f; }

// found: the letters are a valid numeral with fitting punctuation; position: 0 while no marker
// shape was seen, otherwise the count of characters up to and including the punctuation.
struct Marker {
    bool found = false;
    int tenths = 0;
    int position = 0;
};

Marker romanMarker(QStringView line, QString *numberText)
{
    Marker m;
    if (line.isEmpty())
        return m;
    // A marker that opens with a bracket is read from the second character and must close with
    // ")".
    const bool bracket = line.at(0) == u'(';
    const qsizetype start = bracket ? 1 : 0;
    qsizetype p = start;
    while (p < line.size()) {
        const char16_t u = line.at(p).toLower().unicode();
        if (u != u'i' && u != u'v' && u != u'x' && u != u'l' && u != u'c' && u != u'd' && u != u'm')
            break;
        ++p;
    }
    // No letters, or letters that run to the end of the line with no punctuation behind them, are
    // no marker, and position stays 0.
    if (p == start || p >= line.size())
        return m;
    const char16_t c = line.at(p).unicode();
    if (c != u'.' && c != u')' && c != u'\t')
        return m;
    const QStringView letters = line.mid(start, p - start);
    if (bracket) {
        // "(iv." gets a position but found stays false, because a bracketed marker needs ")".
        m.found = c == u')' && isRomanNumeral(letters);
        m.tenths = 9;
    } else {
        m.found = isRomanNumeral(letters);
        m.tenths = 7;
    }
    // Common words and abbreviations that look like numerals: ",i,mix,cd,dc,dx,iv,".
    static const QStringView commonWords[] = {u"i", u"mix", u"cd", u"dc", u"dx", u"iv"};
    // The words are lower case and the letters are lowered for the comparison. "iv." ends at 7 - 4
    // = 3 tenths, too unsure by itself, while "(iv)" keeps 9 - 4 = 5.
    for (QStringView w : commonWords) {
        if (w.size() == letters.size()
            && std::equal(w.begin(), w.end(), letters.begin(), [](QChar a, QChar b) { return a == b.toLower(); })) {
            m.tenths -= 4;
            break;
        }
    }
    // "xii) a": the ")" is at index 3, so position is 4, and mid(4) drops "xii)". For "(x)"
    // position is 3 and covers the bracket as well.
    m.position = int(p + 1);
    if (numberText)
        *numberText = TextLines::toLower(letters);
    return m;
}

} // namespace

QString numlistFormatNumber(qint64 nNum, int lStyle, int lPunctuationStyle, bool flgTab, int lNumSpaces)
{
    // Built in one string: the marker is formatted for every line of a list.
    const int width = qBound(0, lNumSpaces, MaxPadWidth);
    QString marker;
    // to_chars writes at most 20 characters for any qint64, so 24 bytes always suffice.
    marker.reserve(qMax(width, 24));
    if (lPunctuationStyle == Brackets)
        marker += QLatin1Char('(');

    switch (lStyle) {
    case Decimal: {
        char digits[24];
        const char *end = std::to_chars(digits, digits + sizeof digits, nNum).ptr;
        marker += QLatin1String(digits, end - digits);
        break;
    }
    // fnLetters counts from 0, so number 1 gives "a" and 27 gives "aa".
    case LowerLetters: marker += fnLetters(nNum - 1); break;
    case UpperLetters: marker += TextLines::toUpper(fnLetters(nNum - 1)); break;
    case LowerRoman: marker += TextLines::toLower(fnRoman(nNum)); break;
    case UpperRoman: marker += fnRoman(nNum); break;
    default: break;
    }

    switch (lPunctuationStyle) {
    case Dot: marker += QLatin1Char('.'); break;
    case Bracket:
    case Brackets: marker += QLatin1Char(')'); break;
    default: break;
    }

    // With a tab the width is ignored: the marker is neither padded nor cut.
    if (flgTab) {
        marker += QLatin1Char('\t');
        return marker;
    }
    // Example: 4, LowerRoman, Brackets, width 6 gives "(iv)" and two spaces; width 2 cuts it to
    // "(i"; width 0 leaves it empty.
    if (marker.size() > width)
        marker.truncate(width);
    else
        marker.resize(width, QLatin1Char(' '));
    return marker;
}

QString fnRoman(qint64 n)
{
    if (n < 1)
        return QStringLiteral("?");
    if (n >= 5000)
        return QStringLiteral("???");
    static const struct {
        int value;
        const char *letters;
        bool repeat;
    } steps[] = {
        {1000, "M", true}, {900, "CM", false}, {500, "D", false}, {400, "CD", false},
        {100, "C", true},  {90, "XC", false},  {50, "L", false},  {40, "XL", false},
        {10, "X", true},   {9, "IX", false},   {5, "V", false},   {4, "IV", false},
        {1, "I", true},
    };
    QString out;
    qint64 rest = n;
    // Greedy: the steps marked repeat may be taken many times, and the subtractive and five steps
    // at most once. 1994 gives M, CM, XC, IV, that is "MCMXCIV".
    for (const auto &s : steps) {
        if (s.repeat) {
            while (rest >= s.value) {
                out += QLatin1String(s.letters);
                rest -= s.value;
            }
        } else if (rest >= s.value) {
            out += QLatin1String(s.letters);
            rest -= s.value;
        }
    }
    return out;
}

QString fnLetters(qint64 n)
{
    // Built from the last letter backwards, then turned round.
    QString reversed;
    qint64 v = n;
    for (;;) {
        // Example 27: 27 % 26 = 1 gives "b", then 27 / 26 - 1 = 0 gives "a", and the turned string
        // is "ab".
        reversed += QChar(char16_t(u'a' + v % 26));
        if (v < 26)
            break;
        v = v / 26 - 1;
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

bool isListNumber(QStringView line, QString &numberText, int &position, float &confidence)
{
    const qsizetype len = line.size();
    const bool bracket = len > 0 && line.at(0) == u'(';
    const qsizetype start = bracket ? 1 : 0;
    qsizetype p = start;
    // The last character of the line never belongs to the number.
    while (p < len - 1) {
        const char16_t u = line.at(p).unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.'))
            break;
        ++p;
    }
    if (p == start)
        return false;
    QString number = line.mid(start, p - start).toString();
    // A trailing dot of the run is taken as the punctuation: "12. x" gives "12" with p on the dot.
    // "1.2.3 x" keeps "1.2.3" and the space is the punctuation.
    if (number.endsWith(QLatin1Char('.'))) {
        number.chop(1);
        --p;
    }
    // numberText is set before the punctuation check, so a false result may still have changed it.
    numberText = number;
    const char16_t c = line.at(p).unicode();
    if (c != u' ' && c != u'.' && c != u')' && c != u'\t')
        return false;
    position = int(p + 1);
    int tenths;
    if (bracket) {
        if (c != u')')
            return false;
        tenths = 5;
    } else {
        // A space behind the number is weaker evidence (3 tenths) than ".", ")" or a tab (5
        // tenths).
        tenths = c == u' ' ? 3 : 5;
    }
    // A tenth less for every whole 50 of the leading number, which may be far beyond 32 bits.
    const double value = std::nearbyint(Vb::Val(number));
    const double fifties = std::floor(value / 50.0);
    // Example "120." gives 120, two whole fifties, and 5 - 2 = 3 tenths. The cap keeps the
    // conversion to int in range.
    tenths -= int(qMin(fifties, 1.0e6));
    confidence = fromTenths(tenths);
    return true;
}

bool isRomanListNumber(QStringView line, QString &numberText, int &position, float &confidence)
{
    const Marker m = romanMarker(line, &numberText);
    // Position 0 means no marker shape was seen. Otherwise position and confidence are set even
    // when found is false, as for "iiii." or "(iv.".
    if (m.position == 0)
        return false;
    position = m.position;
    confidence = fromTenths(m.tenths);
    return m.found;
}

namespace {

char16_t lowerUnit(QChar c)
{
    return c.toLower().unicode();
}

// One decimal digit of a numeral from its letters for one, five and ten: "one ten",
// "one five", or an optional five followed by up to three ones.
void romanDigit(QStringView s, qsizetype &p, char16_t one, char16_t five, char16_t ten)
{
    const qsizetype n = s.size();
    if (p + 1 < n && lowerUnit(s[p]) == one && (lowerUnit(s[p + 1]) == ten || lowerUnit(s[p + 1]) == five)) {
        p += 2;
        return;
    }
    if (p < n && lowerUnit(s[p]) == five)
        ++p;
    for (int k = 0; k < 3 && p < n && lowerUnit(s[p]) == one; ++k)
        ++p;
}

} // namespace

bool isRomanNumeral(QStringView text)
{
    // The standard form of 1 to 3999, any case:
    // ^M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$
    qsizetype p = 0;
    // At most three "m", so 4000 and above fail. "IIII" leaves one "I" untaken and fails, while ""
    // passes.
    for (int k = 0; k < 3 && p < text.size() && lowerUnit(text[p]) == u'm'; ++k)
        ++p;
    romanDigit(text, p, u'c', u'd', u'm');
    romanDigit(text, p, u'x', u'l', u'c');
    romanDigit(text, p, u'i', u'v', u'x');
    return p == text.size();
}

namespace {

template <typename Lines>
bool romanInContext(const Lines &lines, int index, int &position)
{
    // An index out of range gives false and leaves position untouched.
    if (index < 0 || index >= lines.size())
        return false;
    const Marker m = romanMarker(TextLines::trimLeft(lines.at(index)), nullptr);
    // Position is reported whenever the marker shape was seen, even when the result is false.
    if (m.position != 0)
        position = m.position;
    // A marker that was not found, or one at 5 tenths or more, is decided without looking at the
    // neighbours.
    if (!m.found || m.tenths >= 5)
        return m.found;

    // A marker that is not sure enough counts when a neighbour is a Roman marker too; a blank
    // neighbour is looked across once.
    auto neighbourIsMarker = [&](int step) {
        const int j = index + step;
        if (j < 0 || j >= lines.size())
            return false;
        QStringView neighbour = TextLines::trimLeft(lines.at(j));
        // Blank here means empty after the leading white space is trimmed. Only one such line is
        // skipped.
        if (neighbour.isEmpty() && j + step >= 0 && j + step < lines.size())
            neighbour = TextLines::trimLeft(lines.at(j + step));
        // A neighbour counts when it is found at all, however low its own confidence.
        return romanMarker(neighbour, nullptr).found;
    };
    return neighbourIsMarker(-1) || neighbourIsMarker(1);
}

} // namespace

// The two overloads share the template, so callers may pass owned lines or views into one text.
bool isRomanInContext(const QStringList &lines, int index, int &position)
{
    return romanInContext(lines, index, position);
}

bool isRomanInContext(const QList<QStringView> &lines, int index, int &position)
{
    return romanInContext(lines, index, position);
}

} // namespace ListNumbers
