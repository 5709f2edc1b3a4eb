/*
 * Fills one quick-list entry of check languages. Constructor_Hun sets a locale and a running
 * number; Constructor_Word leaves the locale empty and stores the LangID as its ID.
 */
#include "spelling/engine/languages/cspelllanguage.h"

void CSpellLanguage::Constructor_Hun(const QString &psLocale, const QString &psLangLocal, const QString &psDesc,
                                     qint32 plID)
{
    m_locale = psLocale;
    m_langLocal = psLangLocal;
    m_description = psDesc;
    m_id = plID;
}

void CSpellLanguage::Constructor_Word(const QString &psLangLocal, const QString &psDesc, qint32 plLangID)
{
    m_langLocal = psLangLocal;
    m_description = psDesc;
    m_id = plLangID;
}
