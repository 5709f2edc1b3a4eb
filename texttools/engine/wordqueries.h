#pragma once

#include <QString>
#include <QStringView>

// Word-level questions about a text that the tools, search and spelling share. Positions count
// from 1 unless a routine says otherwise.
namespace WordQueries {

// The character has no lower-case form of its own (characters without case count as upper).
inline bool isUpper(QChar c) { return c == c.toUpper(); }

// The white-space-delimited word containing position pos, trimmed of white space.
QString getWordAt(QStringView text, int pos);

// Removes trailing ".,?!;:" and ")]}" characters; writes back and returns the result.
QString TrimStopChars(QString &text);
// Removes leading, then trailing quote characters (" ' and the four curly quotes).
QString TrimQuotes(QString &text);
// Removes leading "([{", then trailing ")]}".
QString TrimBrackets(QString &text);

// A word whose dot ends no sentence: "e.g.", "U.S.A.", "etc...".
bool isAbbreviation(QStringView word);
// A web address, path, e-mail address, file name or domain name.
bool isWebAddress(QStringView word);
// For a single quote at pos - 1: a quotation mark (true) or an apostrophe (false).
bool isQuoteMark(QStringView text, int pos);

// Whether ",<searchFor>," occurs in the list, without regard to case.
bool IsInList(QStringView searchFor, const QString &list);
// Occurrences of match in text, overlapping ones included.
int count(QStringView text, QStringView match, Qt::CaseSensitivity cs);
// Occurrences of match in text, not overlapping.
int countOf(QStringView text, QStringView match, Qt::CaseSensitivity cs);

// Line and column (both from 1) of a 0-based cursor offset; row and col stay as they are when
// the offset lies beyond the text.
void getColRow(QStringView text, int cursorPos, int &row, int &col);
bool atStartOfWord(QStringView text, int pos);
bool atEndOfWord(QStringView text, int pos);
// The replacement given the capitalisation of the text it replaces.
QString smartMatch(QStringView found, QStringView replacement);

// Answers getWordAt and the tests made on its result once per word, for walks that ask at
// many positions of the same word. The text must outlive the cache.
class WordAtCache {
public:
    explicit WordAtCache(QStringView text) : m_text(text) {}

    QStringView word(int pos);
    bool isAbbreviation(int pos);
    bool isWebAddress(int pos);

private:
    void locate(int pos);

    QStringView m_text;
    int m_start = 0;   // span of the cached word (1-based, as getWordAt scans it)
    int m_end = -1;
    bool m_valid = false;
    QStringView m_word;
    int m_abbreviation = -1; // -1 not yet asked
    int m_webAddress = -1;
};

} // namespace WordQueries
