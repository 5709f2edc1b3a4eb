/*
 * Builds repeatable benchmark texts from a fixed-seed linear congruential generator. generate
 * makes one Dice per call and appends prose, code or list blocks, all drawing from that Dice,
 * until the text reaches the requested length. It then cuts the text to exactly that length, so
 * the same kind and length always give the same text. Any kind other than the four named ones
 * rotates prose, code and lists.
 */
#include "benchtexts.h"

#include <QStringList>

namespace BenchTexts {

namespace {

class Dice {
public:
    // Advances the seed by the usual LCG step, wrapping modulo 2^32 as unsigned, and returns a
    // value in [0, n); n must not be zero.
    unsigned next(unsigned n)
    {
        m_seed = m_seed * 1103515245u + 12345u;
        // The lowest bits of a power-of-two LCG repeat quickly, so they are dropped before the
        // modulo.
        return (m_seed >> 8) % n;
    }

private:
    // The fixed start seed is what makes every fresh Dice, and so every generate call, yield the
    // same sequence.
    unsigned m_seed = 20261214u;
};

const char *const vocabulary[] = {
    "the", "a", "of", "and", "to", "in", "time", "people", "year", "way", "day", "man", "thing", "woman",
    "life", "child", "world", "school", "state", "family", "student", "group", "country", "problem",
    "hand", "part", "place", "case", "week", "company", "system", "program", "question", "work",
    "government", "number", "night", "point", "home", "water", "room", "mother", "area", "money",
    "story", "fact", "month", "lot", "right", "study", "book", "eye", "job", "word", "business",
    "issue", "side", "kind", "head", "house", "service", "friend", "father", "power", "hour", "game",
    "line", "end", "member", "law", "car", "city", "community", "name", "president", "team", "minute",
    "idea", "kid", "body", "information", "back", "parent", "face", "others", "level", "office",
    "door", "health", "person", "art", "war", "history", "party", "result", "change", "morning",
    "don't", "it's", "well-known", "anti-war", "e.g.", "i.e.", "example.com", "notes.txt", "42",
    "3.5", "\"quoted\"", "'single'", "(aside)", "McDonald", "NASA", "i",
};
// The entry count bounds every draw, so each index is valid; adding or reordering words changes
// every generated text.
constexpr unsigned vocabularySize = sizeof vocabulary / sizeof *vocabulary;

QString sentence(Dice &dice)
{
    QString s;
    // Each sentence has 6 to 19 words.
    const unsigned words = 6 + dice.next(14);
    for (unsigned w = 0; w < words; ++w) {
        QString word = QString::fromUtf8(vocabulary[dice.next(vocabularySize)]);
        // Every vocabulary entry is non-empty, so word[0] exists; entries starting with a quote or
        // bracket stay unchanged by toUpper.
        if (w == 0)
            word[0] = word[0].toUpper();
        if (!s.isEmpty())
            s += w % 7 == 3 ? QStringLiteral(", ") : QStringLiteral(" ");
        s += word;
    }
    // Four of the seven entries are ".", so a sentence ends in a period with a chance of 4/7.
    static const char *const ends[] = {".", ".", ".", "?", "!", "...", "."};
    return s + QString::fromLatin1(ends[dice.next(7)]);
}

QString proseBlock(Dice &dice, bool breaks)
{
    QString paragraph;
    // There are 3 to 8 sentences, joined by two spaces.
    const unsigned sentences = 3 + dice.next(6);
    for (unsigned i = 0; i < sentences; ++i)
        paragraph += (i ? QStringLiteral("  ") : QString()) + sentence(dice);
    // Without breaks the block ends in one space, so consecutive "longline" blocks run together on
    // one line.
    if (!breaks)
        return paragraph + QLatin1Char(' ');
    // Some paragraphs come wrapped at about 72 columns, others as one line.
    if (dice.next(3) == 0) {
        QString wrapped;
        qsizetype column = 0;
        // The double space between sentences splits into an empty word, and that empty word still
        // receives its own space, so the gap survives unless a wrap falls there.
        for (const QString &w : paragraph.split(QLatin1Char(' '))) {
            // A wrap goes before a word that would pass column 72: at column 70 a 5-letter word
            // gives 75 > 72. It never goes at column 0, so a word longer than 72 sits alone on its
            // line.
            if (column + w.size() > 72 && column > 0) {
                wrapped += QStringLiteral("\r\n");
                column = 0;
            } else if (column > 0) {
                wrapped += QLatin1Char(' ');
                ++column;
            }
            wrapped += w;
            column += w.size();
        }
        paragraph = wrapped;
    }
    // The blank line separates this paragraph from the next block.
    return paragraph + QStringLiteral("\r\n\r\n");
}

QString codeBlock(Dice &dice)
{
    // All entries are ASCII, so fromLatin1 is exact; they supply tabs, trailing blanks, an entity,
    // a percent escape and an empty line.
    static const char *const lines[] = {
        "int main(int argc, char **argv)", "{", "    if (argc > 1 && argv[1][0] == '-') {",
        "\treturn parse(argv[1]);   ", "    }", "    // keep the old value &amp; the new one",
        "    for (int i = 0; i < n; ++i)\t\t// loop", "        total += values[i] * 2.5;",
        "    printf(\"%d items\\n\", total);  ", "\t\tx = y;", "}", "",
        "        const QString url = \"http://example.com/a%20b\";"};
    QString block;
    // Each block has 4 to 11 lines, drawn with repetition.
    const unsigned n = 4 + dice.next(8);
    for (unsigned i = 0; i < n; ++i)
        block += QString::fromLatin1(lines[dice.next(sizeof lines / sizeof *lines)]) + QStringLiteral("\r\n");
    return block;
}

QString listBlock(Dice &dice)
{
    QString block;
    const unsigned n = 3 + dice.next(10);
    // One style is chosen per block, from 0 to 4, and style 4 falls to the default case.
    const unsigned style = dice.next(5);
    for (unsigned i = 1; i <= n; ++i) {
        QString item = QString::fromUtf8(vocabulary[dice.next(vocabularySize)]) + QLatin1Char(' ')
            + QString::fromUtf8(vocabulary[dice.next(vocabularySize)]);
        switch (style) {
        case 0: block += QString::number(i) + QStringLiteral(". ") + item; break;
        case 1: block += QStringLiteral("- ") + item; break;
        case 2: block += QString::number(dice.next(100000)) + QLatin1Char(' ') + item; break;
        // The letters start at i = 1, so the first item is "b)"; with n at most 12 the letter
        // never wraps.
        case 3: block += QChar(u'a' + char16_t(i % 26)) + QStringLiteral(") ") + item; break;
        default: block += item + QStringLiteral(", ") + item.toUpper() + QStringLiteral(",pear, apple"); break;
        }
        block += QStringLiteral("\r\n");
    }
    return block;
}

} // namespace

QString generate(const QString &kind, qsizetype length)
{
    Dice dice;
    QString text;
    // The loop can overshoot by up to one block before the truncate, so the extra room avoids
    // regrowth.
    text.reserve(length + 4096);
    unsigned turn = 0;
    // A length of zero gives an empty text.
    while (text.size() < length) {
        if (kind == QLatin1String("prose"))
            text += proseBlock(dice, true);
        else if (kind == QLatin1String("code"))
            text += codeBlock(dice);
        else if (kind == QLatin1String("lists"))
            text += listBlock(dice);
        else if (kind == QLatin1String("longline"))
            text += proseBlock(dice, false);
        else {
            // turn advances only in the rotating case.
            switch (turn++ % 3) {
            case 0: text += proseBlock(dice, true); break;
            case 1: text += codeBlock(dice); break;
            default: text += listBlock(dice); break;
            }
        }
    }
    // The cut may fall inside a block or between a CR and its LF.
    text.truncate(length);
    // Never end between CR and LF.
    if (text.endsWith(QLatin1Char('\r')))
        text[text.size() - 1] = QLatin1Char('.');
    return text;
}

} // namespace BenchTexts
