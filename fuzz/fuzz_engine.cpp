// Every member of the text-tool engine on arbitrary text, with its options from the bytes.
// Properties: the case tools keep the length of their text; Tab2space leaves no tab;
// RegularEOL leaves only CR LF line breaks; TrimTrail leaves no line ending in white space;
// SortReverse twice gives the text back; Sort and Numsort keep every line that is not empty;
// no member raises anything but the program's run-time errors.

#include "fuzzsupport.h"

#include "core/mainwindowhost.h"
#include "core/platform/vb/vberror.h"
#include "texttools/engine/ctextmethods.h"
#include "texttools/engine/textlines.h"

#include <QStringList>

#include <algorithm>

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

QStringList nonEmptyLines(const QString &text, bool trimSpaces)
{
    QStringList out;
    for (QString line : text.split(QStringLiteral("\r\n"))) {
        if (trimSpaces)
            line = TextLines::trimSpaces(line).toString();
        if (!line.isEmpty())
            out << line;
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    static RecordingMainWindowHost host;
    MainWindowHost::install(&host);
    FuzzSupport::Input in(data, size);
    const int member = in.number(0, 40);
    const int a = in.number(-3, 200);
    const int b = in.number(-3, 200);
    const int c = in.number(-2, 6);
    const bool f1 = in.flag(), f2 = in.flag(), f3 = in.flag();
    const QString option = in.text(12);
    const QString text = in.text();
    const cTextMethods tm;
    try {
        switch (member) {
        case 0: FUZZ_CHECK(tm.ReverseCase(text).size() == text.size()); break;
        case 1: FUZZ_CHECK(tm.SentenceCase(text).size() == text.size()); break;
        case 2: FUZZ_CHECK(tm.Capitalise(text, f1).size() == text.size()); break;
        case 3: {
            QString t = text;
            tm.InitialCaps(t, a, b); // changes the range in place
            FUZZ_CHECK(t.size() == text.size());
            break;
        }
        case 4:
            tm.TitleCase(text, a, b); // the converted range alone
            FUZZ_CHECK(tm.TitleCase(text, 0, int(text.size())).size() == text.size());
            break;
        case 5: FUZZ_CHECK(TextLines::toUpper(text).size() == text.size() && TextLines::toLower(text).size() == text.size()); break;
        case 6: {
            QString t = text;
            int offset = a;
            const QString out = tm.Tab2space(t, offset, b);
            FUZZ_CHECK(!out.contains(u'\t'));
            break;
        }
        case 7: FUZZ_CHECK(onlyCrLfBreaks(tm.RegularEOL(text))); break;
        case 8: {
            for (const QString &line : tm.TrimTrail(text).split(QStringLiteral("\r\n")))
                FUZZ_CHECK(line.isEmpty() || !TextLines::isWhiteSpace(line.back()));
            break;
        }
        case 9: {
            const QString once = tm.SortReverse(text);
            if (once != SORT_ERROR)
                FUZZ_CHECK(tm.SortReverse(once) == text);
            break;
        }
        case 10: {
            const QString out = tm.Sort(text);
            if (out != SORT_ERROR)
                FUZZ_CHECK(nonEmptyLines(out, false) == nonEmptyLines(text, false));
            break;
        }
        case 11: {
            const QString out = tm.Numsort(text);
            if (out != SORT_ERROR)
                FUZZ_CHECK(nonEmptyLines(out, false) == nonEmptyLines(text, true));
            break;
        }
        case 12: tm.KeywordSort(text); break;
        case 13: tm.TrimWhiteSpace(text); tm.LTrimWhiteSpace(text); break;
        case 14: {
            QString t = text;
            tm.TrimStopChars(t);
            QString q = text;
            tm.TrimQuotes(q);
            break;
        }
        case 15: tm.SingleSpace(text); break;
        case 16: tm.PlainChars(text); tm.CurlyQuotes(text); break;
        case 17: tm.URLdecode(text); break;
        case 18: tm.HTMLdecode(text); break;
        case 19: tm.Stripmail(text); break;
        case 20: tm.WordWrap(text, a, f1, f2, f3); break;
        case 21: tm.removeExtraLines(text, f1, f2); break;
        case 22: tm.Paragraph(text); break;
        case 23: tm.Indent(text, option); tm.Unindent(text, option); break;
        case 24: {
            QString t = text;
            tm.Spaces2tab(t);
            FUZZ_CHECK(t.size() <= text.size());
            break;
        }
        case 25: tm.number(text, a, c, b % 5, f1, b); break;
        case 26: tm.LineNumber(text, a, b, c, f1, f2, f3); break;
        case 27: tm.removeNumbers(text); tm.RemoveLineNumbers(text); tm.removeBullets(text); break;
        case 28: tm.checkPunctuation(text, true); break;
        case 29: {
            int row = 0, col = 0;
            tm.getColRow(text, a, row, col);
            tm.atStartOfWord(text, a);
            tm.atEndOfWord(text, b);
            break;
        }
        case 30: tm.IsInList(option, text); break;
        case 31: tm.smartMatch(option, text); break;
        case 32: tm.Count(text, option, f1 ? Qt::CaseSensitive : Qt::CaseInsensitive); break;
        default: {
            // A member applied to its own result: the engine's results are its inputs again.
            const QString once = tm.WordWrap(tm.SingleSpace(tm.TrimTrail(text)), qMax(a, 1), f1, false, f2);
            FUZZ_CHECK(onlyCrLfBreaks(tm.RegularEOL(once)));
            break;
        }
        }
    } catch (const VbError &) {
        // A member without a trap passes its run-time error to the command procedure.
    }
    MainWindowHost::install(nullptr);
    return 0;
}
