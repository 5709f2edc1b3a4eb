#pragma once

#include <QString>
#include <memory>

// One entry of the quick list of check languages: a Word language (identified by its
// language identifier, no locale) or a Hunspell language (a locale and a running number).
class CSpellLanguage {
public:
    void Constructor_Hun(const QString &psLocale, const QString &psLangLocal, const QString &psDesc, qint32 plID);
    void Constructor_Word(const QString &psLangLocal, const QString &psDesc, qint32 plLangID);

    qint32 ID() const { return m_id; }
    const QString &Locale() const { return m_locale; }
    const QString &Description() const { return m_description; }
    const QString &LangLocal() const { return m_langLocal; }

private:
    QString m_langLocal;
    QString m_description;
    QString m_locale;
    qint32 m_id = 0;
};
using CSpellLanguagePtr = std::shared_ptr<CSpellLanguage>;
