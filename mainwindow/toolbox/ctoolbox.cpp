/*
 * Loads the tool catalogue Tools.dat from the program folder into gTools and into the toolbox
 * panel. init reads the file whole and decodes it. readCatalogue then turns each line that is not
 * a "#" comment into a tool, with fields in the order token, name, flags and tooltip, and into a
 * panel entry unless the tool is hidden. A "toolNULL" tool is added last for deleted tools. The
 * panel receives the visible entries, is laid out and finished.
 */
#include "mainwindow/toolbox/ctoolbox.h"

#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/apppaths.h"
#include "core/platform/text/letters.h"
#include "core/platform/vb/vbconvert.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

cToolbox gToolbox;

qint32 cToolbox::readFlags(const QString &field)
{
    // Val takes the number at the start of the field, so a field with no leading number gives 0.
    return Vb::CLng(Vb::Val(field));
}

void cToolbox::readCatalogue(QTextStream &stream, ToolCollection &tools, QVector<ToolboxEntry> &displayList)
{
    const QString separator = QStringLiteral(";");
    for (;;) {
        QString line = Gen_Procs::fnReadLine(stream);
        if (line.isEmpty())
            break; // only blank lines were left
        if (!line.startsWith(QLatin1Char('#'))) {
            // The fields are taken from the front of line in order.
            const QString token = Gen_Procs::parse(line, separator);
            const QString name = Gen_Procs::parse(line, separator);
            const qint32 flags = readFlags(Gen_Procs::parse(line, separator));
            const QString tooltip = line; // the rest, which may hold further ";"
            if (!(flags & FlagHidden))
                displayList.append(ToolboxEntry{name, token, tooltip});
            // Header rows, token ">", are keyed by ">" plus their name so that several headers do
            // not share one key; every other tool is keyed by its token.
            const bool header = token == QLatin1String(">");
            tools.Add(modFactory::NewTool(name, token, tooltip, flags & FlagDialog),
                      header ? QStringLiteral(">") + name : token);
        }
        // The check follows the line, so a last line without a line break is still read.
        if (stream.atEnd())
            break;
    }
}

void cToolbox::init()
{
    // Cleared first so that a repeated init does not add to the old tools.
    gTools.clear();
    const QString path = Gen_Procs::sAppPath(AppPaths::programDir()) + QStringLiteral("Tools.dat");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A failed open raises file not found when the file is missing, else permission denied.
        if (!QFileInfo::exists(path))
            Vb::raise(Vb::errFileNotFound, QStringLiteral("cToolbox"));
        Vb::raise(Vb::errPermissionDenied, QStringLiteral("cToolbox"));
    }
    // Our catalogue is UTF-8; an older one in the Windows code page reads as well.
    QString content = Letters::decodeTextFile(file.readAll());
    file.close();

    QTextStream stream(&content, QIODevice::ReadOnly);
    QVector<ToolboxEntry> displayList;
    readCatalogue(stream, gTools, displayList);
    gTools.Add(modFactory::NewTool(QStringLiteral("NULL"), QStringLiteral("toolNULL"),
                                   QStringLiteral("Deleted tool"), false),
               QStringLiteral("toolNULL"));

    // A catalogue with no visible tool raises a subscript error before the panel changes.
    if (displayList.isEmpty())
        Vb::raise(Vb::errSubscript, QStringLiteral("cToolbox"));
    m_panel.setEntries(displayList);
    delay_over = false;
    Layout(0);
    m_panel.finish(); // nothing to animate when every group starts closed
}

void cToolbox::Layout(int nLayout)
{
    m_panel.layout(nLayout);
}
