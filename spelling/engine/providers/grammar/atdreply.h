#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The grammar service's XML reply, read into plain records in reply order. A "message"
// element is reported as error 5005 and ends the reading; an unknown element is reported as
// error 5006 and skipped (both procedure "Spell").
namespace AtdReply {

struct Error {
    QString string;
    QString type;
    QString description;
    QString precontext;
    QStringList options;
};

// The error-type code of a service type ("spelling" 1 ... "suggestion" 4, else -1).
qint32 typeCode(const QString &type);

// Reads the errors of the reply's document. Bytes that are not a well-formed XML document
// give, as the XML reader does, a document without a first node, which reads as no errors.
// False when the service refused the request with a message (reported).
bool parse(const QByteArray &body, QVector<Error> &errors);

} // namespace AtdReply
