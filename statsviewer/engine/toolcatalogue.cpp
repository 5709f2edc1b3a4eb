/*
 * Reads the tool catalogue line by line into a collection keyed by token. Each line is split at
 * semicolons into token, name and flags, and the rest of the line goes to the tool factory. Lines
 * starting with "#" and entries whose token is ">" are read but not kept.
 */
#include "statsviewer/engine/toolcatalogue.h"

#include "core/gen_procs.h"
#include "core/modfactory.h"
#include "core/platform/apppaths.h"
#include "core/platform/text/letters.h"
#include "core/platform/vb/vbconvert.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

namespace {

// The number at the start of the flags field, rounded halves to even; 0 when there is none.
qint64 readFlags(const QString &field)
{
    const double v = std::nearbyint(Vb::Val(field));
    // Values that are not finite, or beyond ±9e15, read as 0, so the conversion to qint64 stays in
    // range.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return 0;
    return qint64(v);
}

} // namespace

namespace ToolCatalogue {

ToolCollection loadTools(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Vb::raise(Vb::errFileNotFound, QString(),
                  Vb::errorText(Vb::errFileNotFound) + QStringLiteral(": \"") + path + QLatin1Char('"'));
    QString text = Letters::decodeTextFile(file.readAll());
    QTextStream stream(&text, QIODevice::ReadOnly);

    ToolCollection tools;
    const QString sep = QStringLiteral(";");
    for (;;) {
        // Reading stops at the first line that reads as empty, so no entry after it is loaded.
        QString line = Gen_Procs::fnReadLine(stream);
        if (line.isEmpty())
            break;
        if (!line.startsWith(QLatin1Char('#'))) {
            const QString token = Gen_Procs::parse(line, sep);
            const QString name = Gen_Procs::parse(line, sep);
            // Only the lowest bit of the flags is passed on, as the tool's last argument.
            const qint64 flags = readFlags(Gen_Procs::parse(line, sep));
            if (token != QLatin1String(">")) {
                // Add raises 457 when the token is already present, and that aborts the whole
                // load.
                tools.Add(modFactory::NewTool(name, token, line, (flags & 1) != 0), token);
            }
        }
        // The end test comes after the line is handled, so a last line without a line break is
        // still read.
        if (stream.atEnd())
            break;
    }
    return tools;
}

ToolCollection loadTools()
{
    return loadTools(AppPaths::programFile(QStringLiteral("Tools.dat")));
}

} // namespace ToolCatalogue
