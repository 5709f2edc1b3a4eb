#pragma once

#include "spelling/engine/languages/clocale.h"

#include <QString>
#include <QVector>

// The locale table "Locales.txt" of the program folder: two header lines, then one row per
// language with four TAB-separated fields: the language's own name, its English name, the
// locale name of its dictionaries ("en-gb") and its Windows language identifier.
namespace LocaleTable {

// The path of "Locales.txt" in the program folder.
QString filePath();

struct Row {
    CLocalePtr locale;
    QString englishName; // field 2
    QString key;         // field 4 as it stands
};

// Every usable row in file order: rows with fewer than four fields or an empty fourth field
// are skipped; the first row of a key wins. Raises 53 when the file cannot be read.
QVector<Row> read(const QString &path = filePath());

// The locale of a language identifier, read anew from the file; empty when the table lacks it.
QString localeFromLangID(qint32 langId, const QString &path = filePath());

// A locale name in one form, lower case with "-" between its parts: letter case and "-" or
// "_" do not count ("en_GB", as the dictionaries' file names write it, is "en-gb").
QString localeKey(const QString &locale);
bool sameLocale(const QString &a, const QString &b);

// A language's name for the user, from the table (the first name, "Deutsch (Deutschland)"):
// that of the row of the locale, else the locale itself; that of the row of a language
// identifier, else "the language " and the number ("the default language" for -1). A table
// that cannot be read names nothing.
QString nameOfLocale(const QString &locale);
QString nameOfLangID(qint32 langId);

} // namespace LocaleTable
