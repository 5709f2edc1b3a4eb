/*
 * Forwards each tool of the engine to its tool namespace and adds what the window needs around it:
 * status-line texts, message boxes through EngineHost, and error trapping through EngineTrap::run.
 * EngineTrap::run receives the name a failure is reported under, the text handed back then, and a
 * lambda that runs the tool. The class has no fields, so every member depends only on its
 * arguments. TitleCase is the one member that chains several steps: a word-boundary check,
 * titleWords, Capitalise and titleFixedPhrases. showStatistics ends in the presenter that the
 * statistics window installs.
 */
#include "texttools/engine/ctextmethods.h"

#include "texttools/engine/casetools.h"
#include "texttools/engine/decodetools.h"
#include "texttools/engine/enginehost.h"
#include "texttools/engine/enginetrap.h"
#include "texttools/engine/quotetools.h"
#include "texttools/engine/sorttools.h"
#include "texttools/engine/statistics.h"
#include "texttools/engine/textlines.h"
#include "texttools/engine/trimtools.h"
#include "texttools/engine/wordqueries.h"

#include <algorithm>
#include <utility>

// The single instance the header declares; since members hold no state, every caller can share it.
cTextMethods gTextMethods;

QString cTextMethods::Count(const QString &sText, const QString &sMatch, Qt::CaseSensitivity compareMethod) const
{
    return QString::number(WordQueries::count(sText, sMatch, compareMethod));
}

QString cTextMethods::KeywordSort(const QString &sText) const
{
    return SortTools::keywordSort(sText);
}

QString cTextMethods::Sort(const QString &sText) const
{
    // The lambda captures sText by reference and runs inside this call, so the reference is still
    // valid when it runs.
    return EngineTrap::run(QStringLiteral("Sort"), sText, [&] { return SortTools::sortLines(sText); });
}

QString cTextMethods::Numsort(const QString &sText) const
{
    return EngineTrap::run(QStringLiteral("Numsort"), sText, [&] { return SortTools::numSortLines(sText); });
}

QString cTextMethods::SortReverse(const QString &sText) const
{
    return EngineTrap::run(QStringLiteral("SortReverse"), sText, [&] { return SortTools::reverseLines(sText); });
}

QString cTextMethods::ReverseCase(const QString &sText) const
{
    const QString result = CaseTools::reverseCase(sText);
    // The count is the result's length, which equals the input's because case changes keep the
    // length.
    EngineHost::setStatus(QString::number(result.size()) + QStringLiteral(" characters: reverse case"));
    return result;
}

QString cTextMethods::SentenceCase(const QString &sText) const
{
    const QString result = CaseTools::sentenceCase(sText);
    EngineHost::setStatus(QStringLiteral("Selection: sentence case"));
    return result;
}

QString cTextMethods::Capitalise(const QString &sText, bool pflgColon) const
{
    const QString result = CaseTools::capitalise(sText, pflgColon);
    EngineHost::setStatus(QStringLiteral("Selection: sentences capitalised"));
    return result;
}

QString cTextMethods::InitialCaps(QString &sText, int lStart, int SelLen) const
{
    const QString range = CaseTools::initialCaps(sText, lStart, SelLen);
    // range comes from mid, so it is shorter than SelLen when the range runs past the end of the
    // text; the status counts what was actually changed.
    EngineHost::setStatus(QString::number(range.size()) + QStringLiteral(" characters: initial capitals"));
    return range;
}

QString cTextMethods::TitleCase(const QString &sText, int lStart, int lLen) const
{
    // The 0-based lStart is checked against its neighbours; e.g. "the war" with lStart 1 has 't'
    // before and 'h' after, so it starts inside a word and the unchanged range is given back with
    // a warning.
    if (CaseTools::startsInsideWord(sText, lStart)) {
        EngineHost::message(QStringLiteral("Please select the whole title"), Msg::Icon::Exclamation);
        return QStringView(sText).mid(lStart, lLen).toString();
    }
    QString words = CaseTools::titleWords(sText, lStart, lLen);
    // A range without a letter comes back as it is (no sentence capitals, no status).
    if (std::none_of(words.cbegin(), words.cend(), TextLines::isLetter))
        return words;
    // Capitalise is called through the member with colon true, so a colon also starts a sentence
    // and the status line reads "sentences capitalised". The fixed phrases are applied last, after
    // both capitalising passes.
    return CaseTools::titleFixedPhrases(Capitalise(words, true));
}

QString cTextMethods::TrimTrail(const QString &sText) const
{
    return TrimTools::trimTrail(sText);
}

QString cTextMethods::LTrimWhiteSpace(QString sText) const
{
    return TrimTools::lTrimWhiteSpace(std::move(sText));
}

QString cTextMethods::TrimWhiteSpace(const QString &sText) const
{
    return TrimTools::trimWhiteSpace(sText);
}

QString cTextMethods::SingleSpace(const QString &sText) const
{
    return TrimTools::singleSpace(sText);
}

QString cTextMethods::PlainChars(const QString &sText) const
{
    return QuoteTools::plainChars(sText);
}

QString cTextMethods::CurlyQuotes(const QString &sText) const
{
    const QuoteTools::CurlyResult result = QuoteTools::curlyQuotes(sText);
    // All messages are joined with CR LF into one box titled "Curly Quotes"; when there are none,
    // no box appears and only the text is returned.
    if (!result.messages.isEmpty())
        EngineHost::message(result.messages.join(QStringLiteral("\r\n")), Msg::Icon::Exclamation,
                            QStringLiteral("Curly Quotes"));
    return result.text;
}

QString cTextMethods::URLdecode(const QString &sText) const
{
    return DecodeTools::urlDecode(sText);
}

QString cTextMethods::HTMLdecode(const QString &sText) const
{
    return EngineTrap::run(QStringLiteral("HTMLdecode"), sText, [&] { return DecodeTools::htmlDecode(sText); });
}

QString cTextMethods::RegularEOL(const QString &sText) const
{
    return DecodeTools::regularEol(sText);
}

QString cTextMethods::Stripmail(const QString &sText) const
{
    return QuoteTools::stripMail(sText);
}

QString cTextMethods::TrimStopChars(QString &sText) const
{
    return WordQueries::TrimStopChars(sText);
}

QString cTextMethods::TrimQuotes(QString &sText) const
{
    return WordQueries::TrimQuotes(sText);
}

// Word wrap, indentation, lists, punctuation

#include "texttools/engine/enginetrap.h"
#include "texttools/engine/indenttools.h"
#include "texttools/engine/listtools.h"
#include "texttools/engine/punctuation.h"
#include "texttools/engine/wraptools.h"

QString cTextMethods::WordWrap(const QString &sText, int lineWidth, bool flgHang, bool flgHangTab, bool flgJustify) const
{
    // A failure in wrapping is reported under "WordWrap" and gives back sText unwrapped.
    return EngineTrap::run(QStringLiteral("WordWrap"), sText, [&] {
        return WrapTools::wordWrap(sText, lineWidth, flgHang, flgHangTab, flgJustify);
    });
}

QString cTextMethods::removeExtraLines(const QString &sText, bool flgSingle, bool flgMultiple) const
{
    return WrapTools::removeExtraLines(sText, flgSingle, flgMultiple);
}

QString cTextMethods::Paragraph(const QString &sText) const
{
    return WrapTools::paragraph(sText);
}

QString cTextMethods::Indent(const QString &sText, const QString &sInd) const
{
    return IndentTools::indent(sText, sInd);
}

QString cTextMethods::Unindent(const QString &sText, const QString &sInd) const
{
    return IndentTools::unindent(sText, sInd);
}

QString cTextMethods::Tab2space(QString &sText, int &lStartOffset, int lColWidth) const
{
    // A text without a tab skips the conversion; lStartOffset tells tab2space the column at which
    // the first line begins.
    if (sText.contains(u'\t'))
        sText = IndentTools::tab2space(sText, lStartOffset, lColWidth);
    // An empty text leaves lStartOffset as it was.
    if (!sText.isEmpty())
        lStartOffset = 0; // only the first line began at the offset
    return sText;
}

QString cTextMethods::Spaces2tab(QString &sText) const
{
    // The converted text replaces sText and is also returned.
    sText = IndentTools::spaces2tab(sText);
    return sText;
}

QString cTextMethods::number(const QString &sText, int lStart, int lType, int lPunctuationStyle, bool flgTab,
                             int nNumPadChars) const
{
    return ListTools::number(sText, lStart, lType, lPunctuationStyle, flgTab, nNumPadChars);
}

QString cTextMethods::LineNumber(const QString &sText, int lStart, int lStep, int lEvery, bool flgNumberBlanks,
                                 bool flgPad, bool flgRightRange) const
{
    return ListTools::lineNumber(sText, lStart, lStep, lEvery, flgNumberBlanks, flgPad, flgRightRange);
}

QString cTextMethods::removeNumbers(const QString &sText) const
{
    return EngineTrap::run(QStringLiteral("removeNumbers"), sText, [&] { return ListTools::removeNumbers(sText); });
}

QString cTextMethods::RemoveLineNumbers(const QString &sText) const
{
    return EngineTrap::run(QStringLiteral("RemoveLineNumbers"), sText,
                           [&] { return ListTools::removeLineNumbers(sText); });
}

QString cTextMethods::removeBullets(const QString &sText) const
{
    return EngineTrap::run(QStringLiteral("removeBullets"), sText, [&] { return ListTools::removeBullets(sText); });
}

QString cTextMethods::checkPunctuation(const QString &sText, bool flgSilent) const
{
    return Punctuation::checkPunctuation(sText, flgSilent);
}

// (end of word wrap, indentation, lists, punctuation)

void cTextMethods::showStatistics(const QString &sFullText, const QString &sSelText) const
{
    // Both texts are measured the same way, and rows pairs the two measurements row by row.
    const auto rows = TextStatistics::rows(TextStatistics::measure(sFullText), TextStatistics::measure(sSelText));
    // An empty selection makes the presenter hide the selection's values; the presenter installed
    // by the statistics window shows it modally.
    TextStatistics::present(rows, sSelText.isEmpty());
}

void cTextMethods::getColRow(const QString &sText, int lCursorPos, int &lRow, int &lCol) const
{
    // The queries below forward to WordQueries unchanged, without trapping or status text.
    WordQueries::getColRow(sText, lCursorPos, lRow, lCol);
}

bool cTextMethods::atStartOfWord(const QString &sText, int lPos) const
{
    return WordQueries::atStartOfWord(sText, lPos);
}

bool cTextMethods::atEndOfWord(const QString &sText, int lPos) const
{
    return WordQueries::atEndOfWord(sText, lPos);
}

bool cTextMethods::IsInList(const QString &sSearchFor, const QString &sList) const
{
    return WordQueries::IsInList(sSearchFor, sList);
}

QString cTextMethods::smartMatch(const QString &sSrchText, const QString &sReplaceText) const
{
    return WordQueries::smartMatch(sSrchText, sReplaceText);
}
