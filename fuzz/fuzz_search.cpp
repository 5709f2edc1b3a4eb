// The search engine in its three modes, and the wildcard translator, on a text view in memory.
// Properties: every Find All hit lies inside the text; a search selects inside the text, and
// a wildcard or regular-expression search from the start selects the first hit of Find All;
// Replace All and Replace leave a text whose line breaks are all CR LF; the translation of a
// wildcard is empty or an expression the pattern compiler takes, unless it holds a bracket
// expression (whose contents are taken as written); the form a wildcard is searched with (its
// translation with a skip run) has the translation's matches.

#include "fuzzsupport.h"

#include "core/platform/vb/vberror.h"
#include "core/platform/regex/vbregexp.h"
#include "search/engine/csearch.h"

namespace {

bool onlyCrLfBreaks(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))
            return false;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
    }
    return true;
}

// "offset:length" of every match and its groups; empty when the matching stops with an error.
QStringList matchesOf(const QString &pattern, const QString &skipRun, bool ignoreCase, const QString &text, bool &ok)
{
    QStringList out;
    VbRegExp re(pattern, ignoreCase, true, true);
    re.setSkipRun(skipRun);
    try {
        re.forEachMatch(text, [&](const VbMatch &m) {
            QString hit = QString::number(m.firstIndex()) + QLatin1Char(':') + QString::number(m.length());
            for (int k = 1; k <= m.groupCount(); ++k)
                hit += QLatin1Char('/') + QString::number(m.capturedStart(k)) + QLatin1Char(':')
                    + QString::number(m.capturedLength(k));
            out << hit;
            return true;
        });
    } catch (const VbError &) {
        ok = false;
    }
    return out;
}

void checkHits(const FindAllResults &results, const QString &text)
{
    for (const FindAllEntry &e : results)
        FUZZ_CHECK(e.offset >= 0 && e.length >= 0 && qint64(e.offset) + e.length <= text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    FuzzSupport::Input in(data, size);
    const int mode = in.number(0, 2);
    const int operation = in.number(0, 4);
    const bool special = in.flag(), up = in.flag(), fromStart = in.flag(), matchCase = in.flag();
    const bool whole = in.flag(), smart = in.flag();
    const int anchor = in.number(0, 5);
    const int selStart = in.number(0, 300), selLength = in.number(0, 40);
    const QString thousands = in.flag() ? QStringLiteral(",") : in.text(3);
    const QString decimal = in.flag() ? QStringLiteral(".") : in.text(3);
    const QString search = in.text(40);
    const QString replacement = in.text(20);
    const QString text = FuzzSupport::asView(in.text(2000));

    RecordingSearchHost host;
    host.view().setText(text);
    host.view().select(selStart, selLength);
    CSearch engine(&host);

    if (mode == 1) {
        const QString translation = engine.translateWildcardsToRegExp(search, special, whole, anchor, thousands, decimal);
        if (!translation.isEmpty() && !search.contains(u'[')) {
            try {
                VbRegExp(translation, false, true, true).groupCount();
            } catch (const VbError &) {
                FUZZ_CHECK(!"a wildcard without brackets translates to an expression that compiles");
            }
        }
        const SearchExpression searched
            = engine.wildcardSearchExpression(search, special, whole, anchor, thousands, decimal);
        FUZZ_CHECK(searched.pattern.text() == translation);
        if (!searched.skipRun.isEmpty()) {
            bool ok = true;
            const QStringList plain = matchesOf(translation, QString(), !matchCase, text, ok);
            const QStringList skipping = matchesOf(translation, searched.skipRun, !matchCase, text, ok);
            FUZZ_CHECK(!ok || plain == skipping);
        }
    }
    switch (operation) {
    case 0: {
        // What Find All finds first, for a search down from the start.
        FindAllEntry first {QString(), -1, 0};
        if (mode != 0 && !up && fromStart) {
            CSearch lister(&host);
            const int count = mode == 1
                ? lister.WildcardFindAll(search, special, matchCase, whole, anchor, decimal, thousands)
                : lister.RegExpFindAll(text, search, matchCase);
            if (count > 0 && !lister.findAllFailed())
                first = lister.results().first();
        }
        const int selStartBefore = host.view().selStart(), selLengthBefore = host.view().selLength();
        if (mode == 0)
            engine.SimpleSearch(search, special, up, !up, fromStart, matchCase, whole);
        else if (mode == 1)
            engine.WildcardSearch(search, special, up, fromStart, matchCase, whole, anchor, decimal, thousands);
        else
            engine.RegExpSearch(text, search, up, fromStart, matchCase);
        FUZZ_CHECK(host.view().selStart() + host.view().selLength() <= text.size());
        // A search that ran past its budget selects nothing new.
        const bool moved = host.view().selStart() != selStartBefore || host.view().selLength() != selLengthBefore;
        if (first.offset >= 0 && moved)
            FUZZ_CHECK(host.view().selStart() == first.offset && host.view().selLength() == first.length);
        break;
    }
    case 1:
        if (mode == 0) {
            engine.SimpleFindAll(search, special, matchCase, whole);
            checkHits(host.results(), text);
        } else if (mode == 1) {
            engine.WildcardFindAll(search, special, matchCase, whole, anchor, decimal, thousands);
            checkHits(engine.results(), text);
        } else {
            engine.RegExpFindAll(text, search, matchCase);
            checkHits(engine.results(), text);
        }
        break;
    case 2:
    case 3:
        if (mode == 0)
            engine.SimpleReplace(search, replacement, special, up, !up, fromStart, matchCase, whole, smart, operation == 3);
        else if (mode == 1)
            engine.WildcardReplace(search, replacement, special, up, fromStart, matchCase, whole, smart, anchor, decimal,
                                   thousands, operation == 3);
        else
            engine.RegExpReplace(search, replacement, up, fromStart, matchCase, smart, operation == 3);
        FUZZ_CHECK(onlyCrLfBreaks(host.view().text()) || !onlyCrLfBreaks(replacement + search));
        break;
    default:
        if (mode == 0)
            engine.SimpleReplaceAll(search, replacement, special, matchCase, whole, smart, true);
        else if (mode == 1)
            engine.WildcardReplaceAll(search, replacement, special, matchCase, whole, smart, anchor, decimal, thousands, true);
        else
            engine.RegExpReplaceAll(search, replacement, matchCase, smart, true);
        if (mode != 0)
            FUZZ_CHECK(onlyCrLfBreaks(host.view().text()));
        break;
    }
    return 0;
}
