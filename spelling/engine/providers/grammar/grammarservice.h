#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The grammar service's HTTP exchange: one GET of "/checkDocument" with the key and the
// text in the query, waited for synchronously (the window does not respond meanwhile) with a
// time limit. The address and key prefix are the settings "Spelling"/"AtDService" and
// "Spelling"/"AtDKey". The text leaves the machine only over https; plain http is allowed to
// a loopback address only.
namespace GrammarService {

struct Reply {
    enum Kind { Answered, NoReply, Refused };
    Kind kind = NoReply;
    int status = 0;       // the HTTP status when answered
    QString statusText;   // its reason phrase
    QByteArray body;
    bool tooLarge = false; // the reply was larger than maxReplyBytes()
    QString reason;        // why there is no reply: the address refused, the reply too large...
};

QString serviceAddress();
QString keyPrefix();

// The request address: service + "/checkDocument?key=" + key + "&data=" + data, both values
// percent-encoded as query components (UTF-8).
QUrl requestUrl(const QString &service, const QString &key, const QString &data);
// Empty when the text may be sent to the address, else the reason it may not.
QString refusalReason(const QUrl &url);

// Sends the request and waits for the reply, at most timeoutMs; a reply larger than
// maxReplyBytes is dropped, with the reason. Redirects are not followed.
Reply get(const QUrl &url);

int timeoutMs();
void setTimeoutMs(int ms);
qint64 maxReplyBytes();

} // namespace GrammarService
