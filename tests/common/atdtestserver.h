#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

// One "error" element of the service's reply.
inline QByteArray atdError(const QString &string, const QString &type, const QString &description, const QString &pre,
                           const QStringList &options)
{
    QString xml = QStringLiteral("<error><string>%1</string><description>%2</description><precontext>%3</precontext>")
                      .arg(string, description, pre);
    if (!options.isEmpty()) {
        xml += QStringLiteral("<suggestions>");
        for (const QString &o : options)
            xml += QStringLiteral("<option>%1</option>").arg(o);
        xml += QStringLiteral("</suggestions>");
    }
    return (xml + QStringLiteral("<type>%1</type></error>").arg(type)).toUtf8();
}

// A grammar service on 127.0.0.1 for the tests: it reads one GET request per connection and
// answers as told: with a body and status, or not at all (a reply slower than any time limit);
// bodies queued with inTurn() answer the next requests first, one each.
class AtdTestServer : public QObject {
public:
    enum Mode { Answer, Silent };

    AtdTestServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                held << socket;
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
            }
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    void answer(const QByteArray &body, int status = 200, const QByteArray &reason = "OK")
    {
        mode = Answer;
        replyBody = body;
        replyStatus = status;
        replyReason = reason;
    }
    void silent() { mode = Silent; }
    void inTurn(const QList<QByteArray> &bodies) { queued = bodies; }

    int requests = 0;
    QByteArray lastTarget; // path and query as sent

    // The decoded query values of the last request.
    QString lastValue(const QString &key) const
    {
        const QUrl url(QStringLiteral("http://h") + QString::fromLatin1(lastTarget));
        return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
    }

private:
    void onRead(QTcpSocket *socket)
    {
        QByteArray &buffer = buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        ++requests;
        const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
        lastTarget = line.split(' ').value(1);
        buffer.clear();
        if (mode == Silent)
            return;
        const QByteArray body = queued.isEmpty() ? replyBody : queued.takeFirst();
        QByteArray out = "HTTP/1.1 " + QByteArray::number(replyStatus) + ' ' + replyReason + "\r\n"
            + "Content-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QList<QPointer<QTcpSocket>> held;
    QHash<QTcpSocket *, QByteArray> buffers;
    Mode mode = Answer;
    QByteArray replyBody;
    QList<QByteArray> queued;
    int replyStatus = 200;
    QByteArray replyReason = "OK";
};
