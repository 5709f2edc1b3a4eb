/*
 * Sends a text to the grammar service and brings back its answer. The service address and key
 * prefix come from the settings, with a loopback default. requestUrl builds the checkDocument
 * request, and get refuses plain http to any host but loopback. It then waits for the reply in a
 * local event loop under a timeout and a size cap, and sorts the outcome into Refused, NoReply or
 * Answered.
 */
#include "spelling/engine/grammarservice.h"

#include "core/platform/settingsstore.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace GrammarService {

namespace {
// Shared by every later get as both the transfer timeout and the overall deadline; setTimeoutMs
// changes it for the calls that follow.
int g_timeoutMs = 30000;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host name other than "localhost" gives a null address and therefore counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

QString serviceAddress()
{
    return Settings::get(QStringLiteral("Spelling"), QStringLiteral("AtDService"), QStringLiteral("http://127.0.0.1:1049"));
}

QString keyPrefix()
{
    return Settings::get(QStringLiteral("Spelling"), QStringLiteral("AtDKey"), QStringLiteral("TEMBU"));
}

QUrl requestUrl(const QString &service, const QString &key, const QString &data)
{
    QString base = service.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/checkDocument"), QUrl::StrictMode);
    // Key and text are percent-encoded, so an "&" or "=" in the text cannot split the query.
    const QString query = QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(key))
        + QStringLiteral("&data=") + QString::fromLatin1(QUrl::toPercentEncoding(data));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

QString refusalReason(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("the grammar service address is not valid");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return QString();
    if (scheme == QLatin1String("http") && isLoopbackHost(url.host()))
        return QString();
    return QStringLiteral("https is required for a remote grammar service");
}

Reply get(const QUrl &url)
{
    Reply result;
    result.reason = refusalReason(url);
    if (!result.reason.isEmpty()) {
        result.kind = Reply::Refused;
        return result;
    }

    QNetworkAccessManager manager;
    // Loopback requests bypass any configured proxy.
    if (isLoopbackHost(url.host()))
        manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    // Redirects are not followed; a redirect comes back as an answered status other than 200.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(g_timeoutMs);
    QNetworkReply *reply = manager.get(request);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool tooLarge = false;
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        if (received > maxReplyBytes()) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(g_timeoutMs);
    // The loop is entered only when the reply is still pending, because a reply that has already
    // finished would never send the quit signal. User input is held back while it runs.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Failures of the connection itself (refused, timed out, aborted) leave no reply; an
    // HTTP answer with an error status is a reply.
    const int error = int(reply->error());
    // Qt's error codes 1 to 199 are connection and proxy failures. Code 0 or a content or protocol
    // error (200 and up) with an HTTP status means the server did answer.
    if (!tooLarge && status.isValid() && (error == 0 || error >= 200)) {
        result.kind = Reply::Answered;
        result.status = status.toInt();
        result.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.body = reply->readAll();
        // The size is checked again on the body that was read, because a reply can end before any
        // progress signal has exceeded the cap.
        if (result.body.size() > maxReplyBytes()) {
            result.kind = Reply::NoReply;
            result.body.clear();
        }
    }
    delete reply;
    return result;
}

int timeoutMs()
{
    return g_timeoutMs;
}

void setTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

qint64 maxReplyBytes()
{
    return 4 * 1024 * 1024;
}

} // namespace GrammarService
