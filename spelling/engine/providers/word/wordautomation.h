#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

// What the program asks of a word processor reached through automation: the Word
// provider's check, the proofing entry's document dialog and the reader of installed
// dictionaries. Failures are VbErrors with automation's numbers (429 when no instance can be
// created, 462 when the instance has gone away).
namespace WordAutomation {

enum ErrorNumber { errCannotCreate = 429, errServerUnavailable = 462, errNoSuchMember = 5941 };

// A misspelt range of the document; offsets from 0, end exclusive. repeated: the range is
// a word written a second time in a row, an error without suggestions.
struct Range {
    QString text;
    qint32 start = 0;
    qint32 end = 0;
    bool repeated = false;
};

struct Language {
    qint32 id = 0;
    QString name;      // English name
    QString nameLocal; // the language's own name
    bool hasSpellingDictionary = false;
};

class Document {
public:
    virtual ~Document() = default;
    virtual void setContentText(const QString &text) = 0;
    virtual QString contentText() const = 0;
    // Selects the whole story, sets its LanguageID and clears NoProofing.
    virtual void markLanguage(qint32 langId) = 0;
    // The LanguageID of the content: the one marked, else the word processor's default.
    virtual qint32 languageId() const = 0;
    // The misspelt ranges in text order, repeated words among them.
    virtual QVector<Range> spellingErrors() = 0;
    virtual QStringList spellingSuggestions(const Range &range) = 0;
    // Runs the word processor's own modal spelling (or spelling and grammar) dialog on the
    // document; returns when the user closes it.
    virtual void runCheckDialog(bool grammar) = 0;
    virtual void close(bool saveChanges) = 0;
};
using DocumentPtr = std::shared_ptr<Document>;

class Application {
public:
    virtual ~Application() = default;
    virtual DocumentPtr addDocument(bool visible) = 0;
    virtual void setCheckLanguage(bool detect) = 0;
    // The active custom dictionary: folder, file name, and the character joining them.
    virtual QString customDictionaryPath() = 0;
    virtual QString customDictionaryName() = 0;
    virtual QString pathSeparator() = 0;
    // Every language the word processor knows, and one of them by identifier (errNoSuchMember
    // for one it does not know).
    virtual QVector<qint32> languageIds() = 0;
    virtual Language language(qint32 id) = 0;
    // Lets the word processor bring its window to the front.
    virtual void allowSetForeground() = 0;
    virtual void quit(bool saveChanges) = 0;
};
using ApplicationPtr = std::shared_ptr<Application>;

using Factory = std::function<ApplicationPtr()>;

// A new, private instance; raises 429 when none can be created.
ApplicationPtr createApplication();
// Replaces the factory (tests install failing fakes); an empty one restores the stand-in.
void setFactory(Factory factory);

// The document dialog of the stand-in: our own spelling dialog run over the text with the
// stand-in as its provider, registered by the dialogs library. Returns the corrected text.
using CheckDialogRunner = std::function<QString(const QString &text, qint32 langId, bool grammar)>;
void setCheckDialogRunner(CheckDialogRunner runner);
const CheckDialogRunner &checkDialogRunner();

} // namespace WordAutomation
