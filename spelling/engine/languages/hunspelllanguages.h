#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The Hunspell languages offered for checking, "Spelling"/"HunLangList": entries joined by
// "#", each a locale, a language and a territory joined by "|"; when none is stored, the
// dictionaries installed. The quick list offers those the user chose of them.
namespace HunspellLanguages {

// "en-gb|English (UK)|English (UK)": the list when nothing else is known.
QString fallbackList();

// The languages of "Locales.txt" whose dictionary pair is found (the program folder's
// Dictionaries/, then the system's), in the table's order: the locale, the English name
// before its bracket as the language and the text inside the bracket as the territory
// ("English (United Kingdom)" gives "English" and "United Kingdom"). The fallback list when
// the table cannot be read or no dictionary is found.
QString installedList();

// The stored "HunLangList", or the installed list when none is stored.
QString languageList();

struct Entry {
    QString locale;
    QString language;
    QString territory;
};

// The entries of a list up to the first one with fewer than three fields, which is put in
// *bad (left empty when every entry is whole). An empty list has no entries.
QVector<Entry> parse(const QString &list, QString *bad = nullptr);

// The locales the quick list offers, "Spelling"/"HunQuickList" (locales joined by "|"): the
// stored ones, or every language of the list given when the user has chosen none yet.
QStringList quickList(const QVector<Entry> &languages);
// Stores the user's choice (the Hunspell language dialog's OK).
void saveQuickList(const QStringList &locales);

} // namespace HunspellLanguages
