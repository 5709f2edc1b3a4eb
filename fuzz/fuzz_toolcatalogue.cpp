// The reader of the tool catalogue "Tools.dat" on arbitrary text. Properties: it reads or
// fails with a run-time error; every tool it keeps is found again under its key.

#include "fuzzsupport.h"

#include "core/platform/vb/vberror.h"
#include "core/toolcollection.h"
#include "mainwindow/toolbox/ctoolbox.h"

#include <QTextStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    FuzzSupport::Input in(data, size);
    QString text = in.text();
    QTextStream stream(&text, QIODevice::ReadOnly);
    ToolCollection tools;
    QVector<ToolboxEntry> display;
    try {
        cToolbox::readFlags(text.left(20));
        cToolbox::readCatalogue(stream, tools, display);
    } catch (const VbError &) {
        return 0; // a bad flags number, a duplicate key, no listed entry: the caller's to report
    }
    FUZZ_CHECK(tools.keys().size() == tools.items().size());
    for (const QString &key : tools.keys())
        FUZZ_CHECK(tools.contains(key) && tools.Item(key));
    return 0;
}
