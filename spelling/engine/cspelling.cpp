/*
 * Runs one text check through the chosen engine. init picks the provider and starts it: the word
 * processor by automation (falling back to Hunspell when it cannot start), or Hunspell for itself
 * and for the grammar service. Spell then sends the text to that provider and stores a fresh error
 * list in m_errors. The grammar service's errors are placed in the text, filtered through Hunspell
 * and merged with Hunspell's own misspellings in text order. Each Spell first clears m_failed and
 * m_incomplete, which the provider paths set when the check could not cover the text. init must
 * run before Spell, and the destructor closes the word processor's document and then the
 * application.
 */
#include "spelling/engine/cspelling.h"

#include "core/gen_procs.h"
#include "core/platform/vb/vbconvert.h"
#include "spelling/engine/providers/grammar/atdplacement.h"
#include "spelling/engine/providers/grammar/atdreply.h"
#include "spelling/engine/providers/ginger/gingerreply.h"
#include "spelling/engine/providers/grammar/grammarhooks.h"
#include "spelling/engine/providers/grammar/grammarservice.h"
#include "spelling/engine/languages/localetable.h"
#include "spelling/engine/suggestionsources.h"
#include "spelling/engine/providers/wordlistfile.h"
#include "spelling/engine/wordwalk.h"

#include <algorithm>

namespace {

const QString kModule = QStringLiteral("CSpelling");
const QString kDefaultLocale = QStringLiteral("en-gb");

// Builds n uppercase hexadecimal digits, each drawn separately, so randomHex(32) gives a
// 32-character string; atdCheck appends it to the configured key prefix.
QString randomHex(int n)
{
    static const QString digits = QStringLiteral("0123456789ABCDEF");
    QString hex;
    hex.reserve(n);
    for (int i = 0; i < n; ++i)
        hex += digits.at(Gen_Procs::randomInt(0, 15));
    return hex;
}

// The locale of a check: the one given, else that of the language chosen, else "en-gb".
QString localeOf(qint32 langId, const QString &locale)
{
    if (!locale.isEmpty())
        return locale;
    // Both -1 and 0 mean that no language was chosen, so an empty locale with LangID 0 gives
    // "en-gb".
    if (langId == -1 || langId == 0)
        return kDefaultLocale;
    return LocaleTable::localeFromLangID(langId);
}

// Why a language cannot be checked, for the reports.
QString noDictionaryFor(const QString &language)
{
    return QStringLiteral(" (no dictionary is installed for ") + language
        + QStringLiteral(", so that language cannot be checked)");
}

} // namespace

// The list starts empty, so SpellingErrors never returns null before the first Spell.
CSpelling::CSpelling() : m_errors(std::make_shared<CSpellingErrors>()) {}

CSpelling::~CSpelling()
{
    // Word may already have gone; nothing may leave a destructor.
    try {
        if (m_wordDoc)
            m_wordDoc->close(false);
    } catch (const VbError &) {
    } catch (const std::bad_alloc &) {
    }
    try {
        if (m_wordApp)
            m_wordApp->quit(false);
    } catch (const VbError &) {
    } catch (const std::bad_alloc &) {
    }
}

void CSpelling::init(qint32 provider, qint32 lLangID, const QString &sLocale)
{
    m_providerType = provider;
    switch (provider) {
    case Word:
        // m_langId is set before the start is tried, so the Hunspell fallback takes its locale
        // from the same LangID (0 becomes 2057); any given locale is ignored on this path.
        m_langId = lLangID == 0 ? 2057 : lLangID;
        if (!instantiateWord()) {
            // After the fallback ProviderType reports Hunspell, and Spell, AddToCustomDic and
            // languageName take the Hunspell paths.
            m_providerType = Hunspell;
            m_locale = LocaleTable::localeFromLangID(m_langId);
            initHunspell(m_locale);
        }
        break;
    case Hunspell:
    case AfterTheDeadline:
        m_langId = lLangID;
        m_locale = localeOf(lLangID, sLocale);
        initHunspell(m_locale);
        break;
    case Ginger:
        m_langId = lLangID;
        m_locale = localeOf(lLangID, sLocale);
        break;
    default:
        Gen_Procs::reportError(kModule, QStringLiteral("init"), QStringLiteral("Unrecognised spelling provider"), 5002);
        break;
    }
}

bool CSpelling::Spell(const QString &sText, bool)
{
    m_failed = false;
    m_incomplete = false;
    switch (m_providerType) {
    case Word:
        m_errors = wordCheck(sText);
        break;
    case Hunspell:
        // Without its dictionary (5003 was reported) the engine accepts every word.
        m_failed = !m_hunspell || !m_hunspell->loaded();
        m_errors = hunspellCheck(sText);
        break;
    case AfterTheDeadline:
        // Without its dictionary the service's grammar and style errors still count; the
        // spelling is not checked.
        m_incomplete = !m_hunspell || !m_hunspell->loaded();
        if (!atdCheck(sText))
            return false;
        break;
    case Ginger:
        // The Ginger path returns directly, so m_errors is whatever gingerCheck leaves there.
        return gingerCheck();
    default:
        // No engine was started (5002 was reported): nothing can be found.
        m_failed = true;
        m_errors = std::make_shared<CSpellingErrors>();
        return false;
    }
    // For every provider that reaches here, the result is simply whether the new list holds at
    // least one error.
    return m_errors->Count() > 0;
}

void CSpelling::AddToCustomDic(const QString &sNewWord)
{
    // The custom dictionary's file is located through the running application, so this path needs
    // the word processor to have started. Other providers write nothing.
    if (m_providerType == Word && m_wordApp) {
        const QString file =
            m_wordApp->customDictionaryPath() + m_wordApp->pathSeparator() + m_wordApp->customDictionaryName();
        WordListFile::AddWordToDict(file, sNewWord);
    } else if (m_providerType == Hunspell) {
        WordListFile::AddWordToDict(WordListFile::personalWordListPath(), sNewWord);
    }
}

QString CSpelling::languageName() const
{
    // A locale, when set, names the language more precisely than the LangID; the LangID is used
    // only when no locale was stored.
    if (m_providerType != Word)
        return m_locale.isEmpty() ? LocaleTable::nameOfLangID(m_langId) : LocaleTable::nameOfLocale(m_locale);
    // wordLanguage may ask the live document for its language, and that call can fail once the
    // application is gone.
    try {
        return LocaleTable::nameOfLangID(wordLanguage());
    } catch (const VbError &) {
        return QString(); // the word processor has gone: the check will say so
    }
}

CSpellingSuggestionsPtr CSpelling::hunspellSuggest(const QString &sWord)
{
    if (!m_hunspellSuggestions)
        return std::make_shared<CSpellingSuggestions>();
    return m_hunspellSuggestions->suggest(sWord);
}

// ---- Hunspell -------------------------------------------------------------------------

void CSpelling::initHunspell(const QString &locale)
{
    // The suggestion source is made before the dictionary is loaded, so it exists even when
    // loading fails and hunspellSuggest can still call it.
    m_hunspell = std::make_shared<HunspellEngine>();
    m_hunspellSuggestions = std::make_shared<HunspellSuggestionSource>(m_hunspell);
    const bool loaded = m_hunspell->init(HunspellEngine::findDictionaryFile(locale, QStringLiteral("aff")),
                                         HunspellEngine::findDictionaryFile(locale, QStringLiteral("dic")));
    if (!loaded) {
        Gen_Procs::reportError(kModule, QStringLiteral("init"),
                               QStringLiteral("Unable to initialise Hunspell provider") + noDictionaryFor(languageName()),
                               5003);
        return;
    }
    // Personal words are added only after a successful load; with no dictionary the function has
    // already returned.
    for (const QString &word : WordListFile::engineWords(WordListFile::personalWordListPath()))
        m_hunspell->Add(word);
}

CSpellingErrorsPtr CSpelling::hunspellCheck(const QString &sText)
{
    auto list = std::make_shared<CSpellingErrors>();
    if (!m_hunspell)
        return list;
    // The walk counts from 1. It leaves position just behind each word, so an error's 0-based end
    // is position - 1 and its start is that end less the word's length: after a five-letter word
    // with position 9, end is 8 and start 3.
    qsizetype position = 1;
    while (position < sText.size()) {
        const QString word = WordWalk::getNextWord(sText, position);
        if (m_hunspell->Spell(word))
            continue;
        const qint32 end = qint32(position - 1);
        const CSpellingErrorPtr error =
            list->Add(word, end - qint32(word.size()), end, SpellErrorType::Spelling);
        error->setSuggestionSource(m_hunspellSuggestions);
    }
    return list;
}

// ---- Word -----------------------------------------------------------------------------

bool CSpelling::instantiateWord()
{
    try {
        m_wordApp = WordAutomation::createApplication();
        m_wordDoc = m_wordApp->addDocument(true);
        return true;
    } catch (const VbError &e) {
        Gen_Procs::reportError(kModule, QStringLiteral("instantiateWord"), e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(kModule, QStringLiteral("instantiateWord"));
    }
    // Whatever was created before the failure is released, and a half-started application is told
    // to quit so that none stays running. Errors during that quit are swallowed because the start
    // has already been reported.
    m_wordDoc.reset();
    if (m_wordApp) {
        try {
            m_wordApp->quit(false);
        } catch (const VbError &) {
        } catch (const std::bad_alloc &) {
        }
    }
    m_wordApp.reset();
    return false;
}

qint32 CSpelling::wordLanguage() const
{
    // A LangID other than -1 always wins. Only -1 with an open document asks the document for its
    // own language.
    if (m_langId != -1 || !m_wordDoc)
        return m_langId;
    return m_wordDoc->languageId();
}

bool CSpelling::wordCanCheck(qint32 langId)
{
    bool can = false;
    try {
        // An unknown language raises errNoSuchMember, which counts as "no dictionary". Any other
        // automation error goes on to the caller.
        can = m_wordApp->language(langId).hasSpellingDictionary;
    } catch (const VbError &e) {
        // A language the word processor does not know has no dictionary either.
        if (e.number != WordAutomation::errNoSuchMember)
            throw;
    }
    // m_reportedWordLanguage limits the 5004 report to once per object, however many texts are
    // checked.
    if (!can && !m_reportedWordLanguage) {
        m_reportedWordLanguage = true;
        Gen_Procs::reportError(kModule, QStringLiteral("Spell"),
                               QStringLiteral("Microsoft Word cannot check spelling")
                                   + noDictionaryFor(LocaleTable::nameOfLangID(langId)),
                               5004);
    }
    return can;
}

CSpellingErrorsPtr CSpelling::wordCheck(const QString &sText)
{
    auto list = std::make_shared<CSpellingErrors>();
    // When a LangID is given, the text is marked with it before the dictionary test, so
    // wordLanguage and the errors found refer to that language.
    m_wordDoc->setContentText(sText);
    if (m_langId != -1) {
        m_wordDoc->markLanguage(m_langId);
        m_wordApp->setCheckLanguage(false);
    }
    // Without a dictionary of the text's language the word processor checks nothing (a word
    // written twice is no check of the language): the check says so and finds nothing.
    if (!wordCanCheck(wordLanguage())) {
        m_failed = true;
        return list;
    }
    // One suggestion source serves every error of this check and is given each range, so
    // suggestions are asked of the same document later.
    auto source = std::make_shared<WordSuggestionSource>(m_wordDoc);
    for (const WordAutomation::Range &range : m_wordDoc->spellingErrors()) {
        const CSpellingErrorPtr error = list->Add(range.text, range.start, range.end, SpellErrorType::Spelling);
        source->addRange(range);
        error->setSuggestionSource(source);
    }
    return list;
}

// ---- After the Deadline ---------------------------------------------------------------

bool CSpelling::errorExistsAt(qint32 position, const CSpellingErrors &list)
{
    // Only the start position is compared, so two errors of different length at the same place
    // count as one.
    for (const CSpellingErrorPtr &error : list) {
        if (error->TextStart() == position)
            return true;
    }
    return false;
}

CSpellingErrorsPtr CSpelling::orderedAndPlaced(const CSpellingErrors &list, const QString &text)
{
    QVector<CSpellingErrorPtr> errors;
    for (const CSpellingErrorPtr &error : list) {
        const qint32 start = error->TextStart();
        const qint32 end = error->TextEnd();
        // An error is kept only when its range lies inside the text and the text there equals its
        // word, ignoring case.
        if (start < 0 || end < start || end > text.size())
            continue;
        if (QStringView(text).mid(start, end - start).compare(error->ErrorText(), Qt::CaseInsensitive) != 0)
            continue;
        errors << error;
    }
    // stable_sort keeps the service's order for errors that start at the same place.
    std::stable_sort(errors.begin(), errors.end(),
                     [](const CSpellingErrorPtr &a, const CSpellingErrorPtr &b) { return a->TextStart() < b->TextStart(); });
    auto ordered = std::make_shared<CSpellingErrors>();
    for (const CSpellingErrorPtr &error : errors)
        ordered->AddItem(error);
    return ordered;
}

void CSpelling::reportNoReply(const QString &service, const QString &reason)
{
    m_failed = true;
    QString description = service + QStringLiteral(" did not respond");
    if (!reason.isEmpty())
        description += QStringLiteral(" (") + reason + QLatin1Char(')');
    Gen_Procs::reportError(kModule, QStringLiteral("Spell"), description + QStringLiteral(". Please try again later."),
                           5007);
}

bool CSpelling::atdCheck(const QString &sText)
{
    // The service sees a tidied copy on one line.
    QString data = GrammarHooks::tidyPunctuation(sText);
    // Carriage returns and tabs become spaces, so the positions in the copy still match those of
    // sText character for character.
    data.replace(QLatin1Char('\r'), QLatin1Char(' '));
    data.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QUrl url = GrammarService::requestUrl(GrammarService::serviceAddress(),
                                                GrammarService::keyPrefix() + randomHex(32), data);
    const GrammarService::Reply reply = GrammarService::get(url);
    // An HTTP answer with a status other than 200 is thrown as 5012 with its reason phrase instead
    // of being reported as no reply.
    if (reply.kind == GrammarService::Reply::Answered && reply.status != 200)
        throw VbError(5012, QStringLiteral("CSpelling::getAtD"), reply.statusText);

    // Without a reply there is no document; any reply is one, as the XML reader gives it.
    if (reply.kind != GrammarService::Reply::Answered) {
        m_errors = std::make_shared<CSpellingErrors>();
        reportNoReply(QStringLiteral("After the Deadline"), reply.reason);
        return false;
    }
    const CSpellingErrorsPtr serviceErrors = parseAtD(reply.body, sText);
    // With no service error, the result is Hunspell's own check of the whole text.
    if (serviceErrors->Count() == 0) {
        m_errors = hunspellCheck(sText);
        return true;
    }

    // Merge Hunspell's misspellings in front of the service error they precede; the words
    // behind the last service error are walked too.
    CSpellingErrorsPtr list = orderedAndPlaced(*serviceErrors, sText);
    QVector<CSpellingErrorPtr> service;
    for (const CSpellingErrorPtr &e : *list)
        service << e;
    qsizetype walk = 1;
    int insertAt = 0;
    auto walkUpTo = [&](qsizetype limit, qint32 serviceStart, bool append) {
        while (walk <= limit) {
            const QString word = WordWalk::getNextWord(sText, walk);
            // Empty words and words Hunspell accepts are skipped. A misspelling that starts where
            // the service error starts is skipped too, since the service already reports it.
            if (word.isEmpty() || m_hunspell->Spell(word))
                continue;
            const qint32 end = qint32(walk - 1);
            const qint32 start = end - qint32(word.size());
            if (start == serviceStart)
                continue;
            auto error = std::make_shared<CSpellingError>();
            error->init(word, start, end, SpellErrorType::Spelling);
            error->setSuggestionSource(m_hunspellSuggestions);
            if (append) {
                list->AddItem(error);
            } else {
                list->AddItem(error, insertAt);
                ++insertAt;
            }
        }
    };
    qint32 lastStart = -1;
    for (const CSpellingErrorPtr &e : service) {
        // Stepping past the previous service error before walking makes insertAt point at the
        // current one.
        ++insertAt;
        walkUpTo(e->TextStart(), e->TextStart(), false);
        lastStart = e->TextStart();
    }
    // The last walk runs to the end of the text and appends, skipping only a misspelling at the
    // last service error's start.
    walkUpTo(sText.size(), lastStart, true);
    m_errors = list;
    return true;
}

CSpellingErrorsPtr CSpelling::parseAtD(const QByteArray &body, const QString &sText)
{
    auto list = std::make_shared<CSpellingErrors>();
    QVector<AtdReply::Error> records;
    // A refused request still lets any records that were read be placed.
    if (!AtdReply::parse(body, records))
        m_failed = true; // the service refused the request (reported)
    for (const AtdReply::Error &record : records) {
        const QString &word = record.string;
        if (word.isEmpty())
            continue;
        const qint32 length = qint32(word.size());
        // findThePlace counts from 1 and the result is made 0-based, so a return of 0 gives -1 and
        // the record is dropped.
        qint32 start = AtdPlacement::findThePlace(1, sText, word, record.precontext) - 1;
        // Search on behind the place already taken; each search starts further on.
        while (start >= 0 && errorExistsAt(start, *list))
            start = AtdPlacement::findThePlace(start + length + 1, sText, word, record.precontext) - 1;
        if (start < 0)
            continue;

        const qint32 type = AtdReply::typeCode(record.type);
        // A spelling error is kept only when Hunspell also rejects the word.
        if (type == SpellErrorType::Spelling && hunspellCheck(word)->Count() == 0)
            continue;
        const CSpellingErrorPtr error = list->Add(word, start, start + length, type);
        error->setDescription(record.description);

        auto suggestions = std::make_shared<CSpellingSuggestions>();
        for (const QString &option : record.options) {
            // For grammar and style errors the service's "(omit)" option becomes a single "<Omit>"
            // suggestion. Other options are kept once each, and only when Hunspell accepts them.
            if (type != SpellErrorType::Spelling && option == QLatin1String("(omit)")) {
                if (!suggestions->Exists(QStringLiteral("<Omit>")))
                    suggestions->Add(word, QStringLiteral("<Omit>"), QStringLiteral("<Omit>"));
            } else if (!suggestions->Exists(option) && hunspellCheck(option)->Count() == 0) {
                suggestions->Add(word, option, option);
            }
        }
        error->setSpellingSuggestions(suggestions);
    }
    return list;
}

// ---- Ginger ---------------------------------------------------------------------------

bool CSpelling::gingerCheck()
{
    const QString reply = GingerReply::getGinger();
    // An empty reply counts as no reply and is reported with GingerReply::NoServiceReason.
    if (reply.isEmpty()) {
        m_errors = std::make_shared<CSpellingErrors>();
        reportNoReply(QStringLiteral("The Ginger server"), GingerReply::NoServiceReason);
        return false;
    }
    GingerReply::parseGinger(reply);
    m_errors = std::make_shared<CSpellingErrors>();
    return false;
}
