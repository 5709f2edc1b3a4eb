#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// A settings string ("Spaces=4, Text=>>, RadioButton=1") parsed into a table from name to
// value. Items are separated by ", ", a name ends at the first "="; names compare exactly
// and the first occurrence of a name holds.
class CParams {
public:
    // What separates the items (", ") and ends a name ("=").
    static QString itemSeparator() { return QStringLiteral(", "); }
    static QString nameSeparator() { return QStringLiteral("="); }

    // Discards the previous table and parses the text.
    void init(const QString &sParams, const QString &sSep1 = itemSeparator(),
              const QString &sSep2 = nameSeparator());
    // The value stored under the name, or the empty text.
    QString arg(const QString &sParamName) const;
    bool contains(const QString &sParamName) const { return m_values.contains(sParamName); }
    // The names in the order they were first met.
    const QStringList &names() const { return m_names; }
    int count() const { return int(m_names.size()); }

    // The parser's own error report: like Gen_Procs::reportError, ending with
    // "\r\n\r\nin " and the location ("CParams::init").
    static QString errorReportText(const QString &description, int number, const QString &location);

private:
    static void reportError(const QString &description, int number, const QString &location);
    void parse(const QString &item, const QString &sSep2);

    QHash<QString, QString> m_values;
    QStringList m_names;
};

using CParamsPtr = std::shared_ptr<CParams>;
