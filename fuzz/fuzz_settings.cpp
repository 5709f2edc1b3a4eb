// Settings strings ("Spaces=4, Text=>>") read by CParams, with separators from the bytes.
// Properties: every name is listed once, in the order first met; a name listed reads back
// its value and is contained; the count is the number of names.

#include "fuzzsupport.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/platform/vb/vberror.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    FuzzSupport::Input in(data, size);
    const bool ownSeparators = in.flag();
    const QString sep1 = in.text(3);
    const QString sep2 = in.text(3);
    const QString text = in.text();
    CParams params;
    try {
        if (ownSeparators)
            params.init(text, sep1, sep2);
        else
            params.init(text);
    } catch (const VbError &) {
        return 0;
    }
    FUZZ_CHECK(params.count() == params.names().size());
    QSet<QString> seen;
    for (const QString &name : params.names()) {
        FUZZ_CHECK(!seen.contains(name));
        seen.insert(name);
        FUZZ_CHECK(params.contains(name));
        params.arg(name);
    }
    FUZZ_CHECK(params.arg(QStringLiteral("\x01 no such name \x02")).isEmpty() || params.contains(QStringLiteral("\x01 no such name \x02")));
    return 0;
}
