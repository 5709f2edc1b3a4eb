#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Typographic and plain quotes, dashes and ellipses, and mail quotation marks.
namespace QuoteTools {

// Curly quotes, low quotes, the ellipsis, the acute accent and the en and em dashes to their
// plain forms.
QString plainChars(QStringView text);

struct CurlyResult {
    QString text;
    // The lines of the warning about a missing closing quote (empty when balanced).
    QStringList messages;
};
// Straight quotes to opening and closing curly ones, "---" to an em dash, "--" to an en dash,
// "..." to an ellipsis.
CurlyResult curlyQuotes(QStringView text);

// Mail quotation marks (">" and "|" with the spaces behind them) removed from line starts.
QString stripMail(QStringView text);

} // namespace QuoteTools
