/*
 * Works out the figures of the statistics window for a text and hands them to whatever window has
 * installed itself. measure gathers every count of a Figures: it calls countWords, countSentences
 * and avgSentenceLength, and walks the lines through TextLines. rows turns the figures of the full
 * text and of the selection into the table. present passes that table to the presenter that
 * setPresenter stored, and does nothing before one is set.
 */
#include "texttools/engine/statistics.h"

#include "texttools/engine/textlines.h"
#include "texttools/engine/wordqueries.h"

#include <QLocale>

namespace TextStatistics {

namespace {

// Held in a function-local static, made on first use, so setPresenter and present share one
// presenter.
Presenter &presenter()
{
    static Presenter p;
    return p;
}

bool isSentenceEnd(QChar c)
{
    return c == u'.' || c == u'?' || c == u'!';
}

} // namespace

qint64 countWords(QStringView text)
{
    qint64 words = 0;
    bool inWord = false;
    // A word starts at a letter and goes on through letters, apostrophes and hyphens: "it's re-run
    // 2x" counts 3, since the digit is no letter and "x" starts a new word.
    for (QChar c : text) {
        if (!inWord) {
            if (c.isLetter()) {
                ++words;
                inWord = true;
            }
        } else if (!c.isLetter() && c != u'\'' && c != u'-') {
            inWord = false;
        }
    }
    return words;
}

qint64 countSentences(QStringView text)
{
    WordQueries::WordAtCache words(text);
    const qsizetype n = text.size();
    qint64 count = 0;
    qsizetype i = 0; // 0-based
    while (i < n) {
        const QChar c = text[i];
        if (isSentenceEnd(c)) {
            ++count;
            // i + 1 turns the 0-based index into the 1-based position that WordAtCache takes.
            if (c == u'.' && words.isWebAddress(int(i + 1))) {
                // The dot belongs to an address: go to its end, and count the sentence only
                // when the address ends with a sentence end.
                while (i < n && text[i] != u' ' && text[i] != u'\r' && text[i] != u'\n')
                    ++i;
                // text[i - 1] is the last character of the address, before the space, line break
                // or end of text.
                if (!isSentenceEnd(text[i - 1]))
                    --count;
                if (i >= n)
                    break;
            }
            // A run of sentence ends and white space counts once, so "Wait?! Yes..." gives 2.
            while (i + 1 < n && (isSentenceEnd(text[i + 1]) || TextLines::isWhiteSpace(text[i + 1])))
                ++i;
        }
        ++i;
    }
    return count;
}

double avgSentenceLength(qint64 words, qint64 sentences)
{
    if (sentences <= 0)
        return 0;
    // In hundredths, worked out in whole numbers so that a quotient that is exactly half a
    // hundredth (23 / 40 = 0.575) is seen as such and goes to the even neighbour.
    const qint64 scaled = words * 100;
    qint64 hundredths = scaled / sentences;
    const qint64 twiceRest = 2 * (scaled % sentences);
    // Rounds up only when the remainder is more than half a hundredth: 10 words in 3 sentences
    // give 333 hundredths, remainder 1, so 3.33.
    if (twiceRest > sentences || (twiceRest == sentences && hundredths % 2 != 0))
        ++hundredths;
    return double(hundredths) / 100.0;
}

Figures measure(QStringView text)
{
    Figures f;
    // Two bytes per UTF-16 unit.
    f.bytes = 2 * qint64(text.size());
    for (QChar c : text) {
        if (c != u'\r' && c != u'\n')
            ++f.characters;
        if (!TextLines::isWhiteSpace(c))
            ++f.printableCharacters;
    }
    f.words = countWords(text);
    // An empty text has no lines, so lines and paragraphs stay 0.
    TextLines::forEachLine(text, [&f](QStringView line) {
        ++f.lines;
        if (!TextLines::trimLeft(line).isEmpty())
            ++f.paragraphs;
    });
    f.sentences = countSentences(text);
    f.avgSentenceLength = avgSentenceLength(f.words, f.sentences);
    return f;
}

QVector<Row> rows(const Figures &full, const Figures &selection)
{
    auto row = [](const QString &caption, qint64 a, qint64 b, bool bold) {
        return Row{caption, QString::number(a), QString::number(b), bold};
    };
    // The number is written in the current locale with up to 15 significant digits, so the decimal
    // separator follows the locale.
    auto avg = [](double v) { return QLocale().toString(v, 'g', 15) + QStringLiteral(" words"); };
    // The header row and an empty spacer row come before the figures; the bold flags alternate
    // from "Characters" on.
    return {
        {QString(), QStringLiteral("Full text"), QStringLiteral("Selection"), true},
        {QString(), QString(), QString(), false},
        row(QStringLiteral("Bytes"), full.bytes, selection.bytes, false),
        row(QStringLiteral("Characters"), full.characters, selection.characters, true),
        row(QStringLiteral("Printable Characters"), full.printableCharacters, selection.printableCharacters, false),
        row(QStringLiteral("Words"), full.words, selection.words, true),
        row(QStringLiteral("Total lines"), full.lines, selection.lines, false),
        row(QStringLiteral("Paragraphs"), full.paragraphs, selection.paragraphs, true),
        row(QStringLiteral("Sentences"), full.sentences, selection.sentences, false),
        {QStringLiteral("Avg Sentence Length"), avg(full.avgSentenceLength), avg(selection.avgSentenceLength), false},
    };
}

void setPresenter(Presenter p)
{
    presenter() = std::move(p);
}

void present(const QVector<Row> &rows, bool selectionHidden)
{
    if (presenter())
        presenter()(rows, selectionHidden);
}

} // namespace TextStatistics
