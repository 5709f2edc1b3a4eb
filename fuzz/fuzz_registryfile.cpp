// The registry files that a settings import reads (".reg", ".pref"), which come from other
// machines. The first byte picks what is checked, the others are the file's bytes (the seeds
// start with "r" or "i").
// Always: what the file's bytes read as, written back and read again, gives the same keys
// with the same text values (the writer writes text values only, and no key deletions).
// With the first byte odd ("i"), also: the file imported into an empty settings store and the
// settings then exported, the export reads back whole and holds every value imported.

#include "fuzzsupport.h"

#include "core/globals.h"
#include "core/platform/settings/registryfile.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/settingstransfer.h"

#include <QFile>
#include <QMap>
#include <QPair>

namespace {

using Kind = RegistryFile::Value::Kind;

// What the writer writes of the keys read: the keys that are not deletions, with their text
// values.
QVector<RegistryFile::Key> writable(const QVector<RegistryFile::Key> &keys)
{
    QVector<RegistryFile::Key> out;
    for (const RegistryFile::Key &key : keys) {
        if (key.remove)
            continue;
        RegistryFile::Key k;
        k.path = key.path;
        for (const RegistryFile::Value &value : key.values) {
            if (value.kind == Kind::Text)
                k.values.append(value);
        }
        out.append(k);
    }
    return out;
}

// A file as the writer writes it: read whole, without problems.
bool readWhole(const QByteArray &bytes, RegistryFile::Document &document)
{
    return RegistryFile::read(bytes, document) && !document.regedit4 && document.problems.isEmpty()
           && !document.endsInsideLine && document.endsWithEmptyLine;
}

void checkRoundTrip(const RegistryFile::Document &first)
{
    const QVector<RegistryFile::Key> keys = writable(first.keys);
    RegistryFile::Document second;
    FUZZ_CHECK(readWhole(RegistryFile::write(keys), second));
    FUZZ_CHECK(second.keys.size() == keys.size());
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const RegistryFile::Key &want = keys.at(k);
        const RegistryFile::Key &got = second.keys.at(k);
        FUZZ_CHECK(!got.remove && got.path == want.path);
        FUZZ_CHECK(got.values.size() == want.values.size());
        for (qsizetype v = 0; v < want.values.size(); ++v) {
            const RegistryFile::Value &a = want.values.at(v);
            const RegistryFile::Value &b = got.values.at(v);
            FUZZ_CHECK(b.kind == Kind::Text && b.unnamed == a.unnamed && b.name == a.name && b.text == a.text);
        }
    }
}

using Values = QMap<QPair<QString, QString>, QString>;

void checkImportAndExport(const RegistryFile::Document &document)
{
    // An empty store each time: its file gone and the store's view of it forgotten.
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    QFile::remove(store.fileName(app));
    store.reload();
    FUZZ_CHECK(!store.hasValues(app));

    const SettingsTransfer::ImportPlan plan = SettingsTransfer::planImport(document);
    QString reason;
    if (!plan.refusal.isEmpty()) {
        FUZZ_CHECK(!SettingsTransfer::applyImport(plan, &reason) && reason == plan.refusal);
        FUZZ_CHECK(!store.hasValues(app));
        return;
    }
    FUZZ_CHECK(SettingsTransfer::applyImport(plan, &reason));
    // A value the file names twice holds what it names last.
    Values imported;
    for (const SettingsTransfer::ImportPlan::Entry &e : plan.entries)
        imported.insert({e.section, e.name}, e.value);

    RegistryFile::Document exported;
    FUZZ_CHECK(readWhole(SettingsTransfer::exportBytes(false), exported));
    const QString own = SettingsTransfer::settingsKeyFull();
    Values held;
    for (const RegistryFile::Key &key : exported.keys) {
        FUZZ_CHECK(!key.remove && (key.path == own || key.path.startsWith(own + QLatin1Char('\\'))));
        const QString section = key.path.mid(own.size() + 1);
        for (const RegistryFile::Value &value : key.values) {
            FUZZ_CHECK(value.kind == Kind::Text && !value.unnamed);
            FUZZ_CHECK(!held.contains({section, value.name}));
            held.insert({section, value.name}, value.text);
        }
    }
    for (auto it = imported.cbegin(); it != imported.cend(); ++it)
        FUZZ_CHECK(held.value(it.key(), QStringLiteral("\x01 not exported")) == it.value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::setUp();
        Globals::buildConstants();
        return true;
    }();
    (void)ready;
    FuzzSupport::Input in(data, size);
    const bool import = in.flag();
    const QByteArray bytes =
        size > 1 ? QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)) : QByteArray();

    RegistryFile::Document document;
    if (!RegistryFile::read(bytes, document))
        return 0;
    checkRoundTrip(document);
    if (import)
        checkImportAndExport(document);
    return 0;
}
