#pragma once

#include <QString>
#include <memory>

// One row of "Locales.txt": a language's name, its Windows language identifier and the
// locale name under which its dictionaries are named ("en-gb").
class CLocale {
public:
    const QString &LCID() const { return m_lcid; }
    qint32 LangID() const { return m_langId; }
    const QString &LocalName() const { return m_localName; }
    void init(const QString &psLocaleName, qint32 plLangID, const QString &psLCID)
    {
        m_localName = psLocaleName;
        m_langId = plLangID;
        m_lcid = psLCID;
    }

private:
    QString m_localName;
    qint32 m_langId = 0;
    QString m_lcid;
};
using CLocalePtr = std::shared_ptr<CLocale>;
