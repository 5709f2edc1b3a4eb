/*
 * Reads the tab-separated locale table into rows, each holding a CLocale, and answers lookups by
 * locale or by language identifier. Every lookup reads the file again. read raises when the file
 * cannot be opened, while the name lookups catch that and fall back to the locale itself or to a
 * generated name. localeKey puts locale spellings into one form so that the table's names and the
 * dictionaries' names compare equal.
 */
#include "spelling/engine/languages/localetable.h"

#include "core/platform/apppaths.h"
#include "core/platform/text/letters.h"
#include "core/platform/vb/vbconvert.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace LocaleTable {

QString filePath()
{
    return AppPaths::programFile(QStringLiteral("Locales.txt"));
}

QVector<Row> read(const QString &path)
{
    QFile file(path);
    // The error carries this procedure name even when read is called from elsewhere.
    if (!file.open(QIODevice::ReadOnly))
        Vb::raise(Vb::errFileNotFound, QStringLiteral("CSpelling::localeFromLangID"));
    const QString text = Letters::decodeTextFile(file.readAll());
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);

    QVector<Row> rows;
    QSet<QString> seen;
    // Starting at index 2 skips the two header lines.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        // Duplicates are judged on the raw text of the fourth field, so "1033" and "01033" count
        // as two different keys.
        if (fields.size() < 4 || fields.at(3).isEmpty() || seen.contains(fields.at(3)))
            continue;
        seen.insert(fields.at(3));
        auto locale = std::make_shared<CLocale>();
        const double id = Vb::Val(fields.at(3));
        // Val gives a double; a value outside the qint32 range becomes 0 instead of an
        // out-of-range cast (for example "5000000000" gives 0).
        locale->init(fields.at(0), (id >= -2147483648.0 && id <= 2147483647.0) ? qint32(id) : 0, fields.at(2));
        rows << Row{locale, fields.at(1), fields.at(3)};
    }
    return rows;
}

QString localeFromLangID(qint32 langId, const QString &path)
{
    const QString key = QString::number(langId);
    for (const Row &row : read(path)) {
        // The comparison is on text: a key written "01033" never equals QString::number(1033).
        if (row.key == key)
            return row.locale->LCID();
    }
    return QString();
}

QString localeKey(const QString &locale)
{
    QString key = locale.toLower();
    key.replace(QLatin1Char('_'), QLatin1Char('-'));
    return key;
}

bool sameLocale(const QString &a, const QString &b)
{
    return localeKey(a) == localeKey(b);
}

namespace {

// The table's rows, or none when it cannot be read.
QVector<Row> readableRows()
{
    try {
        return read();
    } catch (const VbError &) {
        return {};
    }
}

} // namespace

QString nameOfLocale(const QString &locale)
{
    for (const Row &row : readableRows()) {
        if (sameLocale(row.locale->LCID(), locale))
            return row.locale->LocalName();
    }
    return locale;
}

QString nameOfLangID(qint32 langId)
{
    const QString key = QString::number(langId);
    for (const Row &row : readableRows()) {
        if (row.key == key)
            return row.locale->LocalName();
    }
    return langId == -1 ? QStringLiteral("the default language") : QStringLiteral("the language ") + key;
}

} // namespace LocaleTable
