/*
 * Wraps one Hunspell dictionary pair. init builds the library object and picks a converter from
 * the dictionary's declared encoding, and encode and decode carry every word across that boundary.
 * Spell answers from a per-word cache that Add empties, because an added word can change earlier
 * answers. The static functions locate .aff and .dic files, first in the program's Dictionaries
 * folder and then in a system folder that tests can replace through a function-local static.
 */
#include "spelling/engine/providers/hunspell/hunspellengine.h"

#include "core/platform/apppaths.h"
#include "spelling/engine/languages/localetable.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

HunspellEngine::HunspellEngine() = default;
HunspellEngine::~HunspellEngine() = default;

bool HunspellEngine::init(const QString &affPath, const QString &dicPath)
{
    // Resetting first means a failed init leaves the engine unloaded, so it accepts every word
    // instead of still using the previous pair, and it drops answers cached from that pair.
    m_hunspell.reset();
    m_known.clear();
    QFile aff(affPath), dic(dicPath);
    // The files are opened only to confirm that they are readable; Hunspell itself is given the
    // paths, encoded for the file system.
    if (affPath.isEmpty() || dicPath.isEmpty() || !aff.open(QIODevice::ReadOnly) || !dic.open(QIODevice::ReadOnly))
        return false;
    aff.close();
    dic.close();
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                            QFile::encodeName(dicPath).constData());
    const QByteArray encoding = QByteArray::fromStdString(m_hunspell->get_dict_encoding()).toUpper();
    // An empty encoding name counts as UTF-8, so words pass through toStdString and fromStdString
    // without a converter.
    m_utf8 = encoding.isEmpty() || encoding == "UTF-8" || encoding == "UTF8";
    m_encoder.reset();
    m_decoder.reset();
    if (!m_utf8) {
        // The "ISO8859-1" spelling is mapped to the hyphenated name, and any other name is passed
        // as it is; if no valid converter results, both directions fall back to Latin-1 below.
        const char *name = (encoding == "ISO8859-1" || encoding == "ISO-8859-1") ? "ISO-8859-1" : encoding.constData();
        m_encoder = std::make_unique<QStringEncoder>(name);
        m_decoder = std::make_unique<QStringDecoder>(name);
        if (!m_encoder->isValid() || !m_decoder->isValid()) {
            m_encoder = std::make_unique<QStringEncoder>(QStringConverter::Latin1);
            m_decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1);
        }
    }
    return true;
}

namespace {
constexpr QChar kTypographicApostrophe(u'\u2019');
} // namespace

std::string HunspellEngine::encode(const QString &word) const
{
    // The dictionaries write an apostrophe as "'".
    if (word.contains(kTypographicApostrophe)) {
        // Recurses once on the copy, which no longer holds U+2019, so "don’t" reaches the library
        // as "don't".
        QString plain = word;
        plain.replace(kTypographicApostrophe, QLatin1Char('\''));
        return encode(plain);
    }
    if (m_utf8)
        return word.toStdString();
    return QByteArray((*m_encoder)(word)).toStdString();
}

QString HunspellEngine::decode(const std::string &word) const
{
    if (m_utf8)
        return QString::fromStdString(word);
    return (*m_decoder)(QByteArray::fromStdString(word));
}

void HunspellEngine::Add(const QString &word)
{
    if (m_hunspell && !word.isEmpty()) {
        m_hunspell->add(encode(word));
        m_known.clear();
    }
}

bool HunspellEngine::Spell(const QString &word)
{
    if (!m_hunspell || word.isEmpty())
        return true;
    // The cache key is the word as passed, before apostrophe conversion, so "don’t" and "don't"
    // are cached separately.
    const auto it = m_known.constFind(word);
    if (it != m_known.constEnd())
        return it.value();
    const bool correct = m_hunspell->spell(encode(word));
    m_known.insert(word, correct);
    return correct;
}

QStringList HunspellEngine::suggest(const QString &word)
{
    QStringList list;
    if (!m_hunspell || word.isEmpty())
        return list;
    // Counted only when the library is actually asked; an empty word or an unloaded engine returns
    // before this point.
    ++m_suggestCalls;
    // A word written with the typographic apostrophe gets its suggestions written so too.
    const bool typographic = word.contains(kTypographicApostrophe);
    for (const std::string &s : m_hunspell->suggest(encode(word))) {
        list << decode(s);
        // Every "'" in each suggestion is turned back, not only the one that matches the input;
        // for example, "dont’" can get "don’t".
        if (typographic)
            list.last().replace(QLatin1Char('\''), kTypographicApostrophe);
    }
    return list;
}

namespace {
QString &systemFolderSetting()
{
    // Empty means "use the default"; systemFolder substitutes /usr/share/hunspell.
    static QString folder;
    return folder;
}

QString findIn(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (!dir.exists())
        return QString();
    // Listing the folder and comparing names without regard to case lets a request for "en_gb.aff"
    // find "en_GB.aff" on a case-sensitive file system. Only readable files are listed.
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Readable)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}
} // namespace

QString HunspellEngine::findDictionaryFile(const QString &locale, const QString &extension)
{
    QString name = locale;
    // For example, "en-gb" with "aff" becomes "en_gb.aff". A name holding a path separator is
    // refused, so the lookup stays a bare file name within the two folders.
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    name += QLatin1Char('.') + extension;
    // The program folder is searched first, so its copy wins over a system dictionary of the same
    // name.
    QString path = findIn(AppPaths::programFile(QStringLiteral("Dictionaries")), name);
    if (path.isEmpty())
        path = findIn(systemFolder(), name);
    return path;
}

QSet<QString> HunspellEngine::installedLocales()
{
    QSet<QString> affixes, dictionaries;
    for (const QString &folder : {AppPaths::programFile(QStringLiteral("Dictionaries")), systemFolder()}) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        for (const QString &entry : dir.entryList(QDir::Files | QDir::Readable)) {
            // A name with no dot, or one whose only dot is first (".aff"), is skipped. For
            // example, "en_GB.dic" gives dot 5, base "en_GB" passed to LocaleTable::localeKey, and
            // extension "dic".
            const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
            if (dot <= 0)
                continue;
            const QString locale = LocaleTable::localeKey(entry.left(dot));
            const QString extension = entry.mid(dot + 1).toLower();
            if (extension == QLatin1String("aff"))
                affixes.insert(locale);
            else if (extension == QLatin1String("dic"))
                dictionaries.insert(locale);
        }
    }
    // A locale counts only when both an affix file and a dictionary file exist. They may lie in
    // different folders, as findDictionaryFile also allows, because it searches for each extension
    // separately.
    return affixes.intersect(dictionaries);
}

QString HunspellEngine::systemFolder()
{
    const QString &folder = systemFolderSetting();
    return folder.isEmpty() ? QStringLiteral("/usr/share/hunspell") : folder;
}

void HunspellEngine::setSystemFolder(const QString &folder)
{
    systemFolderSetting() = folder;
}
