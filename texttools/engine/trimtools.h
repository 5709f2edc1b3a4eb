#pragma once

#include <QString>
#include <QStringView>

// Removing surplus white space, line by line.
namespace TrimTools {

// Trailing white space of every line.
QString trimTrail(QStringView text);
// White space at both ends of every line.
QString trimWhiteSpace(QStringView text);
// Leading white space of the whole text (line breaks included).
QString lTrimWhiteSpace(QString text);
// One space between words, indentation kept, no-break spaces turned into spaces.
QString singleSpace(QStringView text);

} // namespace TrimTools
