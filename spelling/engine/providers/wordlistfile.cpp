#include "spelling/engine/providers/wordlistfile.h"

#include "core/gen_procs.h"
#include "core/platform/apppaths.h"
#include "core/platform/text/letters.h"
#include "core/platform/vb/vbconvert.h"

#include <QFile>
#include <QRegularExpression>

namespace WordListFile {

QString personalWordListPath()
{
    return AppPaths::dataDir() + QStringLiteral("/persdict.dat");
}

bool ensureExists(const QString &path)
{
    if (QFile::exists(path))
        return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Vb::raise(Vb::errFileNotFound, QStringLiteral("CSpelling::initHunspell"));
    const QString text = Letters::decodeTextFile(file.readAll());
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        lines.removeLast();
    return lines;
}

bool AddWordToDict(const QString &path, const QString &word)
{
    QString line = word;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    line.remove(QChar(0x2028));
    line.remove(QChar(0x2029));
    if (line.isEmpty())
        return false;
    int number = 0;
    QFile file(path);
    if (!QFile::exists(path))
        number = Vb::errFileNotFound;
    else if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        number = Vb::errPermissionDenied;
    else {
        // A last line without its line end (a hand-edited list) is ended first, so the new
        // word does not join it.
        if (file.size() > 0) {
            file.seek(file.size() - 1);
            const QByteArray last = file.read(1);
            if (last != "\n" && last != "\r")
                line.prepend(QStringLiteral("\r\n"));
        }
        if (file.write((line + QStringLiteral("\r\n")).toUtf8()) < 0 || !file.flush())
            number = 57; // Device I/O error
    }
    if (number != 0) {
        Gen_Procs::reportError(QStringLiteral("CSpelling"), QStringLiteral("AddWordToDict"), Vb::errorText(number),
                               number);
        return false;
    }
    return true;
}

} // namespace WordListFile
