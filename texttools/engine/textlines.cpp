#include "texttools/engine/textlines.h"

namespace TextLines {

QString toUpper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        o[i] = c < 0x80 ? QChar(char16_t((c >= u'a' && c <= u'z') ? c - 32 : c)) : text[i].toUpper();
    }
    return out;
}

QString toLower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        o[i] = c < 0x80 ? QChar(char16_t((c >= u'A' && c <= u'Z') ? c + 32 : c)) : text[i].toLower();
    }
    return out;
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line); });
    return lines;
}

QString joinLines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringView trimLeft(QStringView text)
{
    qsizetype a = 0;
    while (a < text.size() && isWhiteSpace(text[a]))
        ++a;
    return text.mid(a);
}

QStringView trimRight(QStringView text)
{
    qsizetype b = text.size();
    while (b > 0 && isWhiteSpace(text[b - 1]))
        --b;
    return text.left(b);
}

QStringView trimBoth(QStringView text)
{
    return trimRight(trimLeft(text));
}

QStringView trimSpaces(QStringView text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == u' ')
        ++a;
    while (b > a && text[b - 1] == u' ')
        --b;
    return text.mid(a, b - a);
}

} // namespace TextLines
