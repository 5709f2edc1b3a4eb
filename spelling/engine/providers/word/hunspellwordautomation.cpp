/*
 * Implements the word-processor automation interface on Hunspell. The application hands out
 * documents that keep their text and language in memory, and each document asks the application
 * for the engine of its language, which is built once per language and seeded with the words of
 * the custom dictionary file. Every call first checks that the application has not quit and that
 * the document is not closed, and raises the automation error otherwise. The check dialog is
 * delegated to a runner registered elsewhere, whose returned text replaces the document's.
 */
#include "spelling/engine/providers/word/hunspellwordautomation.h"

#include "core/platform/apppaths.h"
#include "core/platform/vb/vbconvert.h"
#include "spelling/engine/languages/localetable.h"
#include "spelling/engine/providers/wordlistfile.h"
#include "spelling/engine/wordwalk.h"


namespace {

class HunspellWordDocument : public WordAutomation::Document {
public:
    // The shared pointer keeps the application, and its engines, reachable while the document
    // lives, even after the caller drops its own pointer.
    explicit HunspellWordDocument(std::shared_ptr<HunspellWordApplication> app) : m_app(std::move(app)) {}

    void setContentText(const QString &text) override
    {
        check();
        m_text = text;
    }
    QString contentText() const override
    {
        check();
        // The document ends with a paragraph mark.
        return m_text + QLatin1Char('\r');
    }
    void markLanguage(qint32 langId) override
    {
        check();
        m_langId = langId;
    }
    qint32 languageId() const override
    {
        check();
        return m_langId;
    }
    QVector<WordAutomation::Range> spellingErrors() override
    {
        check();
        // The engine is built on the first check in this language. A language without a dictionary
        // pair gets an unloaded engine, which accepts every word, so only repeated words are
        // reported.
        HunspellEngine &engine = m_app->engineFor(m_langId);
        QVector<WordAutomation::Range> ranges;
        // getNextWord takes a 1-based position and leaves it one past the word, so position - 1 is
        // the 0-based exclusive end. For example, with "the the", the first call leaves 4, giving
        // end 3 and start 0; the second leaves 8, giving end 7 and start 4, and onlySpaces(3, 4)
        // sees a space, so the second word counts as repeated.
        qsizetype position = 1;
        QString previous;
        qint32 previousEnd = -1;
        while (position <= m_text.size()) {
            const QString word = WordWalk::getNextWord(m_text, position);
            if (word.isEmpty())
                break;
            const qint32 end = qint32(position - 1);
            const qint32 start = end - qint32(word.size());
            // start > previousEnd requires at least one character between the words, and
            // onlySpaces requires all of them to be spaces, so a comma, tab or line break ends the
            // repeat. The comparison ignores case, so "The the" is reported at the second word.
            const bool repeated = previousEnd >= 0 && start > previousEnd
                && word.compare(previous, Qt::CaseInsensitive) == 0 && onlySpaces(previousEnd, start);
            // A repeated word is reported even when spelt correctly, and because of the short
            // circuit it is not passed to Spell.
            if (repeated || !engine.Spell(word))
                ranges.append({word, start, end, repeated});
            // Each word becomes the new previous one, so "the the the" reports both the second and
            // the third.
            previous = word;
            previousEnd = end;
        }
        return ranges;
    }
    QStringList spellingSuggestions(const WordAutomation::Range &range) override
    {
        check();
        if (range.repeated)
            return {};
        return m_app->engineFor(m_langId).suggest(range.text);
    }
    void runCheckDialog(bool grammar) override
    {
        check();
        const auto &runner = WordAutomation::checkDialogRunner();
        // Without a registered runner this raises errInvalidCall.
        if (!runner)
            Vb::raise(Vb::errInvalidCall, QStringLiteral("Word.Document"),
                      QStringLiteral("The spelling dialog is unavailable"));
        // The runner's corrected text replaces the document's, and contentText then returns it
        // with the closing paragraph mark.
        m_text = runner(m_text, m_langId, grammar);
    }
    void close(bool) override
    {
        check();
        // The save flag is not used; afterwards every call on this document raises
        // errServerUnavailable through check.
        m_closed = true;
    }

private:
    // from and to are 0-based; from is the previous word's exclusive end and to is the next word's
    // start.
    bool onlySpaces(qint32 from, qint32 to) const
    {
        for (qint32 i = from; i < to; ++i) {
            if (m_text.at(i) != QLatin1Char(' '))
                return false;
        }
        return true;
    }
    void check() const
    {
        // The application is tested before the document, so after quit every document reports the
        // error under "Word.Application".
        m_app->ensureRunning();
        if (m_closed)
            Vb::raise(WordAutomation::errServerUnavailable, QStringLiteral("Word.Document"));
    }

    std::shared_ptr<HunspellWordApplication> m_app;
    QString m_text;
    qint32 m_langId = HunspellWordApplication::defaultLanguage();
    bool m_closed = false;
};

} // namespace

HunspellWordApplication::HunspellWordApplication()
{
    // Constructing the application creates the custom dictionary file when it is missing. This
    // runs while m_running is true, so the path accessors do not raise.
    WordListFile::ensureExists(customDictionaryPath() + pathSeparator() + customDictionaryName());
}

void HunspellWordApplication::ensureRunning() const
{
    if (!m_running)
        Vb::raise(WordAutomation::errServerUnavailable, QStringLiteral("Word.Application"));
}

WordAutomation::DocumentPtr HunspellWordApplication::addDocument(bool)
{
    ensureRunning();
    // shared_from_this requires that the application is owned by a shared_ptr, as
    // createApplication's make_shared provides.
    return std::make_shared<HunspellWordDocument>(shared_from_this());
}

void HunspellWordApplication::setCheckLanguage(bool)
{
    ensureRunning();
}

QString HunspellWordApplication::customDictionaryPath()
{
    ensureRunning();
    return AppPaths::dataDir();
}

QString HunspellWordApplication::customDictionaryName()
{
    ensureRunning();
    return QStringLiteral("CUSTOM.DIC");
}

QString HunspellWordApplication::pathSeparator()
{
    ensureRunning();
    // Always "/", whatever the platform; it joins the data folder and "CUSTOM.DIC".
    return QStringLiteral("/");
}

QVector<qint32> HunspellWordApplication::languageIds()
{
    ensureRunning();
    QVector<qint32> ids;
    // Every row of the locale table is listed, whether or not its dictionary pair is installed;
    // language reports which ones have it.
    for (const LocaleTable::Row &row : LocaleTable::read())
        ids << row.locale->LangID();
    return ids;
}

WordAutomation::Language HunspellWordApplication::language(qint32 id)
{
    ensureRunning();
    for (const LocaleTable::Row &row : LocaleTable::read()) {
        if (row.locale->LangID() != id)
            continue;
        const QString locale = row.locale->LCID();
        // A language has a spelling dictionary only when both files of its pair are found.
        const bool found = !HunspellEngine::findDictionaryFile(locale, QStringLiteral("aff")).isEmpty()
            && !HunspellEngine::findDictionaryFile(locale, QStringLiteral("dic")).isEmpty();
        return {id, row.englishName, row.locale->LocalName(), found};
    }
    // Word's "The requested member of the collection does not exist".
    Vb::raise(WordAutomation::errNoSuchMember, QStringLiteral("Word.Languages"),
              QStringLiteral("The requested member of the collection does not exist."));
}

void HunspellWordApplication::allowSetForeground()
{
    ensureRunning();
}

void HunspellWordApplication::quit(bool)
{
    ensureRunning();
    // Dropping the engines frees the dictionaries; documents that still hold the application raise
    // on every later call.
    m_running = false;
    m_engines.clear();
}

HunspellEngine &HunspellWordApplication::engineFor(qint32 langId)
{
    // Engines stay cached per identifier until quit, and each one reads the custom dictionary file
    // only when it is built, so it keeps the word list as it was at that moment.
    auto it = m_engines.find(langId);
    if (it == m_engines.end()) {
        auto engine = std::make_shared<HunspellEngine>();
        const QString locale = LocaleTable::localeFromLangID(langId);
        // When the locale has no pair, init returns false and the engine stays unloaded, so it
        // accepts every word and the Add calls below do nothing.
        engine->init(HunspellEngine::findDictionaryFile(locale, QStringLiteral("aff")),
                     HunspellEngine::findDictionaryFile(locale, QStringLiteral("dic")));
        for (const QString &word : WordListFile::engineWords(customDictionaryPath() + pathSeparator() + customDictionaryName()))
            engine->Add(word);
        it = m_engines.insert(langId, engine);
    }
    // The reference stays valid while the hash holds the shared pointer, that is, until quit
    // clears it.
    return *it.value();
}
