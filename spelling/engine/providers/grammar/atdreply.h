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

// False when the bytes are not a well-formed XML document; a document without a root
// element reads as no errors.
bool parse(const QByteArray &body, QVector<Error> &errors);

} // namespace AtdReply
