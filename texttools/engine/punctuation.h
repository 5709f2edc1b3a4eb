#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The punctuation check: spacing around punctuation, brackets and quotation marks repaired in
// one pass, with the brackets and quotation marks left unmatched.
namespace Punctuation {

struct Report {
    QString text;          // the repaired text
    QStringList problems;  // one line per problem found, empty when none
};

// Repairs the text and lists the problems without showing anything; the grammar service
// tidies a text with this before sending it.
Report check(QStringView text);

// The tool: repairs the text and, unless flgSilent, shows the problems in a message box
// titled "Punctuation check".
QString checkPunctuation(QStringView text, bool flgSilent);

} // namespace Punctuation
