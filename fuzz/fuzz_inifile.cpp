// The settings files' reader and writer against QSettings itself: the bytes of a file read
// give the keys QSettings lists and, for each key it can name, the value QSettings reads; and
// with one value set, the file written is byte for byte the one QSettings writes.

#include "fuzzsupport.h"

#include "core/platform/settings/inifile.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The key as QSettings looks it up: its parts joined by single slashes (none for an empty
// key, which it does not look up).
QString lookedUp(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The same value: of one type and equal, or (a NaN, say) of the same serialized form.
bool same(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a == b)
        return true;
    const auto serialized = [](const QVariant &v) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << v;
        return bytes;
    };
    return serialized(a) == serialized(b);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A "@Variant(...)" value may be of a kind of the window system (a pixmap, a cursor),
    // which only an application of windows can make.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static QTemporaryDir dir;
    // QSettings keeps the files it read by name: each input gets a name of its own.
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("in%1.ini").arg(++n));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    IniFile::Values ours = IniFile::read(bytes);
    {
        QSettings theirs(path, QSettings::IniFormat);
        const QStringList keys = theirs.allKeys();
        FUZZ_CHECK(keys == ours.keys());
        for (const QString &key : keys) {
            if (!key.isEmpty() && lookedUp(key) == key)
                FUZZ_CHECK(same(theirs.value(key), ours.value(key)));
        }
        theirs.setValue(QStringLiteral("Fuzz/Set"), QStringLiteral("1"));
        theirs.sync();
    }
    ours.insert(QStringLiteral("Fuzz/Set"), QStringLiteral("1"));
    FUZZ_CHECK(IniFile::write(ours) == fileBytes(path));
    QFile::remove(path);
    return 0;
}
