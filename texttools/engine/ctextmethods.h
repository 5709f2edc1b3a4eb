#pragma once

#include <QString>
#include <Qt>

// The text sorting members' answer when there is nothing to sort.
inline const QString SORT_ERROR = QStringLiteral("<ERROR>");

// The text-tool engine: members take a text (and the options of one tool run) and return the
// new text, or answer a question about a text. It keeps nothing between calls.
//
// Conventions shared by every member:
// - a line is what lies between CR LF pairs; a lone CR or LF stays inside its line; an empty
//   text has no lines; results are joined with CR LF (texttools/engine/textlines.h);
// - positions count from 1, except getColRow's cursor and TitleCase's range start, which are
//   a text box's 0-based selection start;
// - white space is space, tab, no-break space, CR and LF; a letter is QChar::isLetter; case
//   changes one UTF-16 unit at a time, so results keep the length of their input;
// - the status line, message boxes, the known file types and the domain list are reached
//   through EngineHost (texttools/engine/enginehost.h), so the engine needs no window;
// - members that trap their errors report them and give back the text they were handed
//   (texttools/engine/enginetrap.h).
// The word-level routines that several tools share (getWordAt, isAbbreviation, isWebAddress,
// isQuoteMark, TrimBrackets, countOf) live in texttools/engine/wordqueries.h.
class cTextMethods {
public:
    // Number of occurrences of sMatch in sText (overlapping ones count), as text.
    QString Count(const QString &sText, const QString &sMatch,
                  Qt::CaseSensitivity compareMethod = Qt::CaseSensitive) const;

    // Sorting (SORT_ERROR when there is nothing to sort).
    QString KeywordSort(const QString &sText) const;
    QString Sort(const QString &sText) const;
    QString Numsort(const QString &sText) const;
    QString SortReverse(const QString &sText) const;

    // Case.
    QString ReverseCase(const QString &sText) const;
    QString SentenceCase(const QString &sText) const;
    QString Capitalise(const QString &sText, bool pflgColon) const;
    // lStart from 1; changes the range inside sText and returns the changed range.
    QString InitialCaps(QString &sText, int lStart, int SelLen) const;
    // lStart is a 0-based offset; returns the converted range, sText is not changed.
    QString TitleCase(const QString &sText, int lStart, int lLen) const;

    // Trimming and single spacing.
    QString TrimTrail(const QString &sText) const;
    QString LTrimWhiteSpace(QString sText) const;
    QString TrimWhiteSpace(const QString &sText) const;
    QString TrimStopChars(QString &sText) const;
    QString TrimQuotes(QString &sText) const;
    QString SingleSpace(const QString &sText) const;

    // Quotes, decoding and line endings.
    QString PlainChars(const QString &sText) const;
    QString CurlyQuotes(const QString &sText) const;
    QString URLdecode(const QString &sText) const;
    QString HTMLdecode(const QString &sText) const;
    QString RegularEOL(const QString &sText) const;
    QString Stripmail(const QString &sText) const;

    // Word wrap, indentation, lists, punctuation
    // Word wrap at lineWidth, with a hanging indent (8 spaces or a tab) and justification.
    // A failure is reported and gives back sText.
    QString WordWrap(const QString &sText, int lineWidth, bool flgHang, bool flgHangTab, bool flgJustify) const;
    QString removeExtraLines(const QString &sText, bool flgSingle, bool flgMultiple) const;
    QString Paragraph(const QString &sText) const;
    QString Indent(const QString &sText, const QString &sInd) const;
    QString Unindent(const QString &sText, const QString &sInd) const;
    // Writes the result into sText and sets lStartOffset to 0; a width below 1 counts as 1.
    QString Tab2space(QString &sText, int &lStartOffset, int lColWidth) const;
    // Writes the result into sText.
    QString Spaces2tab(QString &sText) const;
    QString number(const QString &sText, int lStart, int lType, int lPunctuationStyle, bool flgTab,
                   int nNumPadChars = 4) const;
    QString LineNumber(const QString &sText, int lStart, int lStep, int lEvery, bool flgNumberBlanks, bool flgPad,
                       bool flgRightRange) const;
    // These three report a failure and give back sText.
    QString removeNumbers(const QString &sText) const;
    QString RemoveLineNumbers(const QString &sText) const;
    QString removeBullets(const QString &sText) const;
    // Repairs punctuation spacing; unless flgSilent, unmatched brackets and quotes are shown
    // (Punctuation::check in texttools/engine/punctuation.h gives them without a message box).
    QString checkPunctuation(const QString &sText, bool flgSilent) const;
    // (end of word wrap, indentation, lists, punctuation)

    // Text statistics of the whole text and the selection, shown in the statistics window.
    void showStatistics(const QString &sFullText, const QString &sSelText) const;

    // Text queries.
    void getColRow(const QString &sText, int lCursorPos, int &lRow, int &lCol) const;
    bool atStartOfWord(const QString &sText, int lPos) const;
    bool atEndOfWord(const QString &sText, int lPos) const;
    bool IsInList(const QString &sSearchFor, const QString &sList) const;
    QString smartMatch(const QString &sSrchText, const QString &sReplaceText) const;

    // How a spelling check ended.
    enum class CheckResult {
        // It ran to its end: sText holds the corrected text with CR LF line ends (as it was
        // when the dialog was cancelled or found nothing). The status says it is complete.
        Completed,
        // A failure kept it from checking all of the text (reported by the road, or, when
        // it ended the correcting, under "Proofing"): sText holds the corrections made
        // before it, with CR LF line ends.
        Incomplete,
        // An error stopped it, reported under "Proofing"; sText is not to be used.
        Failed,
    };

    // Spelling, and spelling and grammar, checks of a text through the roads of
    // texttools/engine/proofinghook.h. Unless the check completed, the status line says that
    // it did not.
    CheckResult CheckSpelling(QString &sText, qint32 plLangID) const;
    CheckResult CheckGrammar(QString &sText, qint32 plLangID) const;

    static const QString CheckCompleteStatus;   // "Spelling check complete"
    static const QString CheckIncompleteStatus; // "Spelling check did not complete"

private:
    CheckResult Proofing(QString &sText, qint32 plLangID, bool flgGrammar) const;
};

// The one engine of the run.
extern cTextMethods gTextMethods;
