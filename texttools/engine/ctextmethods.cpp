#include "texttools/engine/ctextmethods.h"

#include "texttools/engine/wordqueries.h"

cTextMethods gTextMethods;

QString cTextMethods::Count(const QString &sText, const QString &sMatch, Qt::CaseSensitivity compareMethod) const
{
    return QString::number(WordQueries::count(sText, sMatch, compareMethod));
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
// (end of word wrap, indentation, lists, punctuation)

void cTextMethods::getColRow(const QString &sText, int lCursorPos, int &lRow, int &lCol) const
{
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
