#include "spelling/engine/providers/wordlistfile.h"

#include "core/platform/apppaths.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/files/folderlock.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/settingsflush.h"
#include "spelling/engine/providers/wordlistencoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>

namespace WordListFile {

namespace {

// Each list's words of this run that are not written yet.
QHash<QString, QStringList> &unwritten()
{
    static QHash<QString, QStringList> words;
    return words;
}

// The line end a list uses: that of its first line, CR LF for a list without one.
QString lineEndOf(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('\n'));
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr >= 0 && (at < 0 || cr < at))
        return text.mid(cr, 2) == QLatin1String("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\r");
    return at >= 0 ? QStringLiteral("\n") : QStringLiteral("\r\n");
}

// Why a list that is not there cannot be written: when its folder is missing and cannot be
// made, the first missing folder of its path and the system's reason.
QString missingReason(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return QStringLiteral("it does not exist");
    QString first = folder;
    for (QString above = QFileInfo(first).absolutePath(); above != first && !QFileInfo::exists(above);
         above = QFileInfo(first).absolutePath())
        first = above;
    if (::mkdir(QFile::encodeName(first).constData(), 0777) == 0)
        return QStringLiteral("it does not exist");
    const int failed = errno;
    return QStringLiteral("the folder \"%1\" could not be made: %2").arg(first, qt_error_string(failed));
}

// The list with the words at its end; false, with the reason, when it cannot be written.
// The words go in the list's own encoding and line end (WordListEncoding).
bool appendWords(const QString &path, const QStringList &words, QString &reason)
{
    // Another program adding a word at the same time waits for this one (and this one for
    // it), so that neither rewrites the list without the other's word.
    const FolderLock lock(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        reason = missingReason(path);
        return false;
    }
    if (!lock.held()) {
        reason = lock.reason();
        return false;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        reason = info.isFile() ? file.errorString() : QStringLiteral("it is not a file");
        return false;
    }
    const WordListEncoding list(file.readAll());
    file.close();
    const QString &text = list.text();
    const QString lineEnd = lineEndOf(text);
    QString added;
    // A last line without its line end (a hand-edited list) is ended first, so the new
    // word does not join it.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
        added += lineEnd;
    for (const QString &word : words)
        added += word + lineEnd;
    return AtomicFile::replace(path, list.appended(added), &reason);
}

} // namespace

QString personalWordListPath()
{
    return AppPaths::dataDir() + QStringLiteral("/persdict.dat");
}

bool ensureExists(const QString &path)
{
    return QFile::exists(path) || AtomicFile::replace(path, QByteArray());
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Vb::raise(Vb::errFileNotFound, QStringLiteral("CSpelling::initHunspell"));
    const QString text = WordListEncoding(file.readAll()).text();
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        lines.removeLast();
    return lines;
}

QStringList unwrittenWords(const QString &path)
{
    return unwritten().value(path);
}

QStringList engineWords(const QString &path)
{
    QStringList words;
    if (ensureExists(path)) {
        try {
            words = readLines(path);
        } catch (const VbError &) {
            // Unreadable: checked without it.
        }
    }
    return words + unwrittenWords(path);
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
    QStringList &words = unwritten()[path];
    words.append(line);
    QString reason;
    if (appendWords(path, words, reason)) {
        unwritten().remove(path);
        return true;
    }
    SettingsFlush::reportUnwritten(path, QStringLiteral("the word"), QStringLiteral("CSpelling"),
                                   QStringLiteral("AddWordToDict"), reason);
    return false;
}

bool writeUnwrittenAtEnd(const QString &module, const QString &procedure)
{
    bool written = true;
    for (auto it = unwritten().begin(); it != unwritten().end();) {
        QString reason;
        if (appendWords(it.key(), it.value(), reason)) {
            it = unwritten().erase(it);
            continue;
        }
        QStringList quoted;
        for (const QString &word : std::as_const(it.value()))
            quoted.append(QLatin1Char('"') + word + QLatin1Char('"'));
        const QString what = (quoted.size() == 1 ? QStringLiteral("the word ") : QStringLiteral("the words "))
                             + quoted.join(QStringLiteral(", "));
        SettingsFlush::reportUnwritten(it.key(), what, module, procedure, reason, SettingsFlush::Say::Always);
        written = false;
        ++it;
    }
    return written;
}

} // namespace WordListFile
