#pragma once

#include <QString>

// The fourth web provider and the reader of its service's JSONP reply. This build has no
// connection to the service: no request is made, so no reply comes.
namespace GingerReply {

// The service's reply: always empty, as no request is made.
QString getGinger();
// Why there is no reply: "this build has no connection to the Ginger service".
extern const QString NoServiceReason;

// Reads the members of the reply's object and returns their number. Raises 5011
// ("CSpelling::parseGinger") when the reply's content holds "exception".
int parseGinger(const QString &reply);

// Cuts the leading bracketed group ("(", "[" or "{" to its partner, nested groups and quoted
// strings passed over) off the text and returns it. A text that does not start with an
// opening bracket is reported ("CSpelling", "getChunk") and handed back whole, as is a group
// that never closes; either way the text is used up, so a reader looping over it ends.
QString getChunk(QString &text);

// The text between the first two double quotes, "" when there are fewer than two.
QString getQuotedString(const QString &text);

} // namespace GingerReply
