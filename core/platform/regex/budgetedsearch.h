#pragma once

#include <QVarLengthArray>
#include <QString>

#include <memory>

// The search for where the next match of a pattern begins, run on PCRE2 itself (the library
// under QRegularExpression) so that it keeps to the running matching budget of VbRegExp: a
// callout at every start the search tries ends it when the budget is spent. One search through
// QRegularExpression tries every start from its offset on, each within PCRE2's match limit,
// and cannot be stopped in between: a pattern that is slow at every start kept it busy for
// minutes.
class BudgetedSearch {
public:
    // pattern: in PCRE2's syntax (VbRegExp's translation); false from valid() when PCRE2 does
    // not take it this way (the caller then searches without the callout).
    BudgetedSearch(const QString &pattern, bool caseless);
    ~BudgetedSearch();
    BudgetedSearch(const BudgetedSearch &) = delete;
    BudgetedSearch &operator=(const BudgetedSearch &) = delete;

    bool valid() const { return m_code != nullptr; }
    bool caseless() const { return m_caseless; }
    // The first match at or after pos in subject (whole characters, no lone surrogates):
    // false when there is none, else groups holds where each group (0 the whole match)
    // begins and its length, -1 and 0 for a group that took no part. VbError 28 when the
    // budget is spent or one start runs into PCRE2's match limit.
    bool next(const QString &subject, qsizetype pos, QVarLengthArray<int, 8> &groups) const;

private:
    struct Code;
    Code *m_code = nullptr;
    bool m_caseless = false;
};
