// The network module: the grammar service's HTTP GET over QNetworkAccessManager. Built as a
// module of its own and loaded by the grammar service when it is first asked.
#include "spelling/engine/providers/grammar/httpexchange.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

class NetworkExchange : public HttpExchange {
public:
    void get(const QUrl &url, bool loopback, int timeoutMs, qint64 maxBytes, GrammarService::Reply &result) override
    {
        QNetworkAccessManager manager;
        if (loopback)
            manager.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(timeoutMs);
        QNetworkReply *reply = manager.get(request);

        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        bool tooLarge = false;
        QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
            if (received > maxBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(timeoutMs);
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();

        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Failures of the connection itself (refused, timed out, aborted) leave no reply; an
        // HTTP answer with an error status is a reply.
        const int error = int(reply->error());
        if (!tooLarge && status.isValid() && (error == 0 || error >= 200)) {
            result.kind = GrammarService::Reply::Answered;
            result.status = status.toInt();
            result.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            result.body = reply->readAll();
            if (result.body.size() > maxBytes) {
                tooLarge = true;
                result.kind = GrammarService::Reply::NoReply;
                result.body.clear();
            }
        }
        result.tooLarge = tooLarge;
        delete reply;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT HttpExchange *murvane_create_http_exchange()
{
    return new NetworkExchange;
}
