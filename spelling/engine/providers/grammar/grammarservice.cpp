/*
 * Builds the grammar check request URL from the stored service address and key, and refuses plain
 * http unless the host is a loopback address. Allowed requests go to a network module loaded at
 * run time, together with the process-wide timeout and a fixed size cap. get reports, through
 * Reply, a refusal, a missing module or an oversized reply.
 */
#include "spelling/engine/providers/grammar/grammarservice.h"

#include "core/platform/settings/settingsstore.h"

#include "core/platform/apppaths.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/settingnames.h"
#include "spelling/engine/providers/grammar/httpexchange.h"

#include <QLibrary>

#include <arpa/inet.h>

#include <memory>

namespace GrammarService {

namespace {
// The timeout is shared by every request and changed through setTimeoutMs.
int g_timeoutMs = 30000;

const SettingNames::Section kSpelling(QStringLiteral("Spelling"));
const QString kAtDService = kSpelling.value(QStringLiteral("AtDService"));
const QString kAtDKey = kSpelling.value(QStringLiteral("AtDKey"));

// localhost, 127.0.0.0/8, ::1 and ::ffff:127.x.x.x.
bool isLoopbackHost(const QString &host)
{
    // Only the exact name "localhost", in any letter case, counts; other names are not resolved.
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray text = host.toLatin1();
    in_addr v4 {};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    if (inet_pton(AF_INET6, text.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

// The network module, loaded from the program folder once; nullptr when it cannot be loaded.
HttpExchange *httpExchange()
{
    static std::unique_ptr<HttpExchange> exchange;
    static bool tried = false;
    // Only the first call tries to load the module; a failure is remembered for the rest of the
    // process.
    if (!tried) {
        tried = true;
        // QLibrary does not unload when its object is destroyed, so the created exchange stays
        // usable.
        QLibrary module(AppPaths::programDir() + QStringLiteral("/murvane-http"));
        if (const auto create = reinterpret_cast<CreateHttpExchange>(module.resolve(MURVANE_HTTP_EXCHANGE_ENTRY)))
            exchange.reset(create());
    }
    return exchange.get();
}
} // namespace

QString serviceAddress()
{
    return Settings::get(kSpelling, kAtDService, QStringLiteral("http://127.0.0.1:1049"));
}

QString keyPrefix()
{
    return Settings::get(kSpelling, kAtDKey, QStringLiteral("TEMBU"));
}

QUrl requestUrl(const QString &service, const QString &key, const QString &data)
{
    QString base = service.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/checkDocument"), QUrl::StrictMode);
    // Both values are percent-encoded, so an "&" or "=" in the text cannot split the query.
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
    // Plain http is accepted only for loopback hosts.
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

    HttpExchange *exchange = httpExchange();
    // The reason is set here, but the kind is left at its default.
    if (!exchange) {
        result.reason = QStringLiteral("the network module could not be loaded");
        return result;
    }
    // The exchange fills result, including tooLarge when the reply passes the cap.
    exchange->get(url, isLoopbackHost(url.host()), g_timeoutMs, maxReplyBytes(), result);
    if (result.tooLarge)
        result.reason = QStringLiteral("the reply is larger than %1 bytes").arg(Vb::formatThousands(double(maxReplyBytes())));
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
    // The cap is 4,194,304 bytes.
    return 4 * 1024 * 1024;
}

} // namespace GrammarService
