#pragma once

#include "search/engine/searchhost.h"

#include "core/platform/regex/mappedpattern.h"

#include <QString>

class VbRegExp;

// A regular expression as the engine searches with it: the pattern, mapped to what the user
// typed (the regular expression itself, or the wildcard pattern it translates) and, for a
// wildcard that begins with the word or number symbol, the run that the search may pass over
// after a start without a match (VbRegExp::setSkipRun); empty in the regular-expression mode.
struct SearchExpression {
    MappedPattern pattern;
    QString skipRun;
};

// The search engine: finds, lists and replaces text in the main window's text view in three
// modes: simple, wildcard and regular expression. It reaches the text view, the search
// dialog's direction choice and the results window through its SearchHost. Every operation
// traps its errors, reports them (module "CSearch", the operation's name) and returns; the
// text view is written once per operation, so an operation that fails leaves it as it was.
class CSearch {
public:
    // host nullptr: the installed host (SearchHost::current()) at each call.
    explicit CSearch(SearchHost *host = nullptr) : m_host(host) {}

    // Character classes: letters of the codes 65 to 255 of Windows-1252, digits and so on.
    QString SEARCH_CHARS_UPPER() const;
    QString SEARCH_CHARS_LOWER() const;
    QString SEARCH_CHARS_DIGIT() const;
    QString SEARCH_CHARS_ALPHA() const;
    QString SEARCH_CHARS_ALPHANUM() const;
    QString SEARCH_CHARS_WORD() const;
    QString SEARCH_CHARS_PUNCTUATION() const;

    // Simple mode.
    bool SimpleSearch(const QString &sSearch, bool flgSpecialChars, bool flgSrchUp, bool flgSrchDown,
                      bool flgSrchFromStart, bool flgMatchCase, bool flgWholeWord);
    void SimpleFindAll(const QString &sSearch, bool flgSpecialChars, bool flgMatchCase, bool flgWholeWord);
    void SimpleReplace(const QString &sSearch, const QString &sReplace, bool flgSpecialChars, bool flgSrchUp,
                       bool flgSrchDown, bool flgSrchFromStart, bool flgMatchCase, bool flgWholeWord,
                       bool flgSmartReplace, bool flgReplaceNow = false);
    void SimpleReplaceAll(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                          bool flgMatchCase, bool flgWholeWord, bool flgSmartReplace, bool flgSilent);

    // Wildcard mode: the pattern is translated and run through the regular-expression mode.
    // The translation is empty when the pattern has an unclosed "[" (after a message).
    QString translateWildcardsToRegExp(const QString &sText, bool flgSpecialChars, bool flgWholeWords,
                                       int anchorOptions, const QString &sThouSeparator,
                                       const QString &sDecSeparator);
    // The translation as the wildcard operations search with it: translateWildcardsToRegExp's
    // expression, with a skip run when the pattern begins with "@" or "#" (the same matches,
    // in time in proportion to a long word or digit run rather than to its square).
    SearchExpression wildcardSearchExpression(const QString &sText, bool flgSpecialChars, bool flgWholeWords,
                                              int anchorOptions, const QString &sThouSeparator,
                                              const QString &sDecSeparator);
    void WildcardSearch(const QString &sSearch, bool flgSpecialChars, bool flgSrchUp, bool flgSrchFromStart,
                        bool flgMatchCase, bool flgWholeWords, int anchorOptions, const QString &sDecSep,
                        const QString &sThousSep);
    int WildcardFindAll(const QString &sSearch, bool flgSpecialChars, bool flgMatchCase, bool flgWholeWords,
                        int anchorOptions, const QString &sDecSep, const QString &sThousSep);
    void WildcardReplace(const QString &sSearch, const QString &sReplace, bool flgSpecialChars, bool flgSrchUp,
                         bool flgSrchFromStart, bool flgMatchCase, bool flgWholeWords, bool flgSmartReplace,
                         int anchorOptions, const QString &sDecSep, const QString &sThousSep, bool flgSilent);
    void WildcardReplaceAll(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                            bool flgMatchCase, bool flgWholeWords, bool flgSmartReplace, int anchorOptions,
                            const QString &sDecSep, const QString &sThousSep, bool flgSilent);

    // Regular-expression mode.
    void RegExpSearch(const QString &sText, const QString &sSearch, bool flgSearchUp, bool flgSearchFromStart,
                      bool flgMatchCase);
    int RegExpFindAll(const QString &sText, const QString &sSearch, bool flgMatchCase);
    void RegExpReplace(const QString &sSearch, const QString &sReplace, bool flgSearchUp,
                       bool flgSearchFromStart, bool flgMatchCase, bool flgSmartReplace,
                       bool flgReplaceNow = false);
    void RegExpReplaceAll(const QString &sSearch, const QString &sReplace, bool flgMatchCase,
                          bool flgSmartReplace, bool flgSilent);

    // The entries of the last Find All, in text order (the wildcard and regular-expression
    // modes leave showing them to the caller).
    const FindAllResults &results() const { return m_results; }
    // Whether the last Find All ended on an error that it reported (a pattern that cannot be
    // searched for, a search past its budget): it has then no results to show.
    bool findAllFailed() const { return m_findAllFailed; }
    // "1 result found for x" or "n results found for x".
    static QString resultsHeading(int count, const QString &searchText);

    // The escapes "\n" (CR LF, or LF when crlf is false), "\t", "\xHH", "\uHHHH" and "\\".
    // An invalid hex escape, or a result that holds half of a character (a surrogate without
    // its other half), is reported (procedure "replaceHex"); the result is then empty and ok
    // false.
    static QString translateSpecialChars(const QString &text, bool crlf, bool *ok = nullptr);

private:
    // The first unit of the text that is half of a character (a surrogate without its other
    // half), or -1.
    static qsizetype loneSurrogateAt(const QString &text);
    SearchHost &host() const { return m_host ? *m_host : SearchHost::current(); }
    void buildLetterCaches() const;

    // The translation of a wildcard pattern as a search with or without case searches with it;
    // empty for an empty pattern, an unclosed "[" or a pattern too long for that search.
    SearchExpression wildcardPattern(const QString &sSearch, bool flgSpecialChars, bool flgWholeWords,
                                     int anchorOptions, const QString &sDecSep, const QString &sThousSep,
                                     bool flgMatchCase);
    // The translation, mapped to the wildcard pattern, and the skip run when skipRun is given;
    // "Pattern too long" when the pattern compiler cannot take it as a search that ignores case
    // (ignoreCase) or not compiles it.
    MappedPattern translateWildcards(const QString &sText, bool flgSpecialChars, bool flgWholeWords, int anchorOptions,
                                     const QString &sThouSeparator, const QString &sDecSeparator, QString *skipRun,
                                     bool ignoreCase);
    // The regular-expression operations on an expression with its skip run.
    void regExpSearch(const QString &text, const SearchExpression &search, bool up, bool fromStart, bool matchCase);
    int regExpFindAll(const QString &text, const SearchExpression &search, bool matchCase);
    void regExpReplace(const SearchExpression &search, const QString &sReplace, bool up, bool fromStart,
                       bool matchCase, bool smart, bool replaceNow);
    void regExpReplaceAll(const SearchExpression &search, const QString &sReplace, bool matchCase, bool smart,
                          bool silent);
    // Finds the next occurrence in the given direction and selects it; reports when none.
    bool simpleFind(const QString &search, bool up, bool down, bool fromStart, bool matchCase,
                    bool wholeWord);
    // The whole-word test of an occurrence at offset (from 0).
    static bool passesWholeWord(const QString &text, const QString &search, int offset);
    // Selects the next match; false when none was taken (after "Text not found", or after an
    // error that it reported, which is then said alone).
    bool regExpFind(const QString &text, const SearchExpression &search, bool up, bool fromStart, bool matchCase);
    // Replaces a selection that is a hit, one of the matches that Find Next and Find All take in
    // the whole text (CR LF reduced to LF), by that match's replacement, whose references read
    // the whole text around it; false when the selection is no hit (also when it is empty).
    bool replaceSelectedHit(const VbRegExp &re, const QString &replacement, bool smart);
    void reportCount(int count) const;

    SearchHost *m_host = nullptr;
    mutable QString m_upper;
    mutable QString m_lower;
    FindAllResults m_results;
    bool m_findAllFailed = false;
};

// The program's one search engine, created on first use.
CSearch &gSearch();
