#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;
class QStringDecoder;
class QStringEncoder;

// The Hunspell engine of one check: one dictionary pair plus the words added at run time.
// Without a loaded pair it accepts every word and suggests nothing.
class HunspellEngine {
public:
    HunspellEngine();
    ~HunspellEngine();
    HunspellEngine(const HunspellEngine &) = delete;
    HunspellEngine &operator=(const HunspellEngine &) = delete;

    // Loads the pair; true only when both files open for reading.
    bool init(const QString &affPath, const QString &dicPath);
    bool loaded() const { return m_hunspell != nullptr; }

    // The words go to the library with a typographic apostrophe (U+2019) written as "'".
    // The word counts as correct from now on.
    void Add(const QString &word);
    // True when the word is correct; an empty word is correct.
    bool Spell(const QString &word);
    // The suggestions, best first (with U+2019 for "'" when the word has U+2019).
    QStringList suggest(const QString &word);

    // How often suggest has asked the library (tests and benchmarks).
    int suggestCalls() const { return m_suggestCalls; }

    // The paths of a locale's pair ("en-gb" gives en_gb.aff and en_gb.dic): the program
    // folder's Dictionaries/ first, then /usr/share/hunspell, file names compared without
    // regard to case. Empty when either file is in neither place.
    static QString findDictionaryFile(const QString &locale, const QString &extension);
    // The locales whose pair findDictionaryFile finds, in lower case with "-" ("en-gb" for
    // en_GB.aff and en_GB.dic): the dictionaries installed.
    static QSet<QString> installedLocales();
    // The system's folder of dictionaries, /usr/share/hunspell; tests give a folder of their own
    // (an empty text restores it).
    static QString systemFolder();
    static void setSystemFolder(const QString &folder);

private:
    std::string encode(const QString &word) const;
    QString decode(const std::string &word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<QStringEncoder> m_encoder;
    std::unique_ptr<QStringDecoder> m_decoder;
    bool m_utf8 = true;
    int m_suggestCalls = 0;
    // Answers of Spell, cleared by Add: a text repeats most of its words.
    QHash<QString, bool> m_known;
};
using HunspellEnginePtr = std::shared_ptr<HunspellEngine>;
