#include "core/platform/regex/budgetedsearch.h"

#include "core/platform/vb/vberror.h"
#include "core/platform/regex/vbregexp.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

// Called by PCRE2 at every start it tries: a negative answer ends the search.
int atEachStart(pcre2_callout_block *, void *)
{
    return VbRegExp::Budget::spent() ? PCRE2_ERROR_CALLOUT : 0;
}

// The stack of compiled (JIT) searches: grown as needed up to 4 MB, one per thread.
pcre2_jit_stack *jitStack()
{
    struct Stack {
        pcre2_jit_stack *stack = pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr);
        ~Stack() { pcre2_jit_stack_free(stack); }
    };
    thread_local Stack s;
    return s.stack;
}

[[noreturn]] void raiseTooManySteps()
{
    throw VbError(VbRegExp::errTooComplex, QStringLiteral("VBScript_RegExp"),
                  QStringLiteral("The regular expression takes too many steps on this text"));
}

} // namespace

struct BudgetedSearch::Code {
    pcre2_code *code = nullptr;
    pcre2_match_data *data = nullptr;
    pcre2_match_context *context = nullptr;
};

BudgetedSearch::BudgetedSearch(const QString &pattern, bool caseless) : m_caseless(caseless)
{
    // The callout first in a group of its own, so that it comes before every alternative; the
    // options that must open a pattern ("(*NO_START_OPT)" and the like) stay in front of it.
    qsizetype body = 0;
    while (pattern.mid(body, 2) == QLatin1String("(*")) {
        const qsizetype close = pattern.indexOf(QLatin1Char(')'), body);
        if (close < 0)
            break;
        body = close + 1;
    }
    const QString wrapped = pattern.left(body) + QStringLiteral("(?C1)(?:") + pattern.mid(body) + QLatin1Char(')');
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(wrapped.utf16()), PCRE2_SIZE(wrapped.size()),
                                     PCRE2_UTF | (caseless ? PCRE2_CASELESS : 0u), &error, &offset, nullptr);
    if (!code)
        return;
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // without JIT the search runs interpreted
    m_code = new Code;
    m_code->code = code;
    m_code->data = pcre2_match_data_create_from_pattern(code, nullptr);
    m_code->context = pcre2_match_context_create(nullptr);
    pcre2_set_callout(m_code->context, atEachStart, nullptr);
}

BudgetedSearch::~BudgetedSearch()
{
    if (!m_code)
        return;
    pcre2_match_context_free(m_code->context);
    pcre2_match_data_free(m_code->data);
    pcre2_code_free(m_code->code);
    delete m_code;
}

bool BudgetedSearch::next(const QString &subject, qsizetype pos, QVarLengthArray<int, 8> &groups) const
{
    const auto text = reinterpret_cast<PCRE2_SPTR>(subject.utf16());
    pcre2_jit_stack_assign(m_code->context, nullptr, jitStack());
    int rc = pcre2_match(m_code->code, text, PCRE2_SIZE(subject.size()), PCRE2_SIZE(pos), PCRE2_NO_UTF_CHECK,
                         m_code->data, m_code->context);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
        // Deep backtracking (a long run of one repeated group): interpreted, its frames live
        // on the heap.
        rc = pcre2_match(m_code->code, text, PCRE2_SIZE(subject.size()), PCRE2_SIZE(pos),
                         PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT, m_code->data, m_code->context);
    }
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc < 0)
        raiseTooManySteps(); // the budget, the match limit or the heap limit
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(m_code->data);
    const int pairs = int(pcre2_get_ovector_count(m_code->data));
    groups.resize(2 * pairs);
    for (int k = 0; k < pairs; ++k) {
        const bool set = k < rc && ovector[2 * k] != PCRE2_UNSET;
        groups[2 * k] = set ? int(ovector[2 * k]) : -1;
        groups[2 * k + 1] = set ? int(ovector[2 * k + 1] - ovector[2 * k]) : 0;
    }
    return true;
}
