// VbRegExp on an arbitrary pattern and text. Properties: the matches lie inside the text, in
// order, one after the other; Test agrees with Execute; Replace with "$&" gives the text back;
// the length of an expansion is known before it is built. A pattern that does not compile
// fails with 5017 at a position inside the pattern, a runaway one with 28, nothing else.

#include "fuzzsupport.h"

#include "core/platform/vb/vberror.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    FuzzSupport::Input in(data, size);
    const bool ignoreCase = in.flag(), global = in.flag(), multiline = in.flag();
    const QString pattern = in.text(60);
    const QString replacement = in.text(20);
    const QString text = in.text(3000);
    const VbRegExp re(pattern, ignoreCase, global, multiline);
    try {
        const VbMatches matches = re.execute(text);
        FUZZ_CHECK(re.test(text) == !matches.isEmpty());
        FUZZ_CHECK(global || matches.size() <= 1);
        qsizetype end = 0;
        for (const VbMatch &m : matches) {
            FUZZ_CHECK(m.firstIndex() >= end && m.length() >= 0);
            FUZZ_CHECK(qint64(m.firstIndex()) + m.length() <= text.size());
            end = m.firstIndex() + m.length();
            for (int g = 1; g <= m.groupCount(); ++g) {
                if (m.capturedStart(g) >= 0)
                    FUZZ_CHECK(qint64(m.capturedStart(g)) + m.capturedLength(g) <= text.size());
            }
        }
        FUZZ_CHECK(re.replace(text, QStringLiteral("$&")) == VbRegExp::sanitized(text) || text != VbRegExp::sanitized(text));
        const VbReplacement expander(replacement, re.groupCount());
        for (const VbMatch &m : matches)
            FUZZ_CHECK(expander.expand(m, text).size() == expander.expandedLength(m, text.size()));
        VbMatch at;
        re.matchAt(text, int(in.number(0, 100)), at);
    } catch (const VbError &e) {
        FUZZ_CHECK(e.number == VbRegExp::errSyntax || e.number == VbRegExp::errTooComplex);
        if (e.number == VbRegExp::errSyntax) {
            const qsizetype at = e.description.lastIndexOf(QLatin1String(" at position "));
            FUZZ_CHECK(at >= 0);
            bool ok = false;
            const qsizetype position = e.description.mid(at + 13).toLongLong(&ok);
            FUZZ_CHECK(ok && position >= 0 && position <= pattern.size());
        }
    }
    return 0;
}
