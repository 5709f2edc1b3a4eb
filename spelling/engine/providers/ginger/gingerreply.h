#pragma once

#include <QString>

// The fourth web provider: it sends nothing, reads a fixed sample of the service's JSONP
// reply, and never finds an error.
namespace GingerReply {

// The fixed sample reply: callback(JSON object with "Corrections" and "Sentences");
QString getGinger();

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
