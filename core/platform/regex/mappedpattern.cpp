#include "core/platform/regex/mappedpattern.h"

MappedPattern::MappedPattern(const QString &source, const QString &kind)
    : m_text(source), m_isSource(true), m_sourceLength(source.size()), m_kind(kind)
{
}

MappedPattern MappedPattern::builtFrom(qsizetype sourceLength, const QString &kind)
{
    MappedPattern out;
    out.m_sourceLength = sourceLength;
    out.m_kind = kind;
    return out;
}

QString MappedPattern::regularExpression()
{
    return QStringLiteral("regular expression");
}

void MappedPattern::reserve(qsizetype size)
{
    m_text.reserve(size);
    if (!m_isSource)
        m_origins.reserve(size);
}

void MappedPattern::ownOrigins()
{
    if (!m_isSource)
        return;
    m_origins.resize(m_text.size());
    for (qsizetype k = 0; k < m_text.size(); ++k)
        m_origins[k] = k;
    m_isSource = false;
}

MappedPattern &MappedPattern::appendSource(const QString &source, qsizetype from, qsizetype length)
{
    ownOrigins();
    length = qBound<qsizetype>(0, length, source.size() - from);
    m_text += QStringView(source).mid(from, length);
    for (qsizetype k = 0; k < length; ++k)
        m_origins.append(from + k);
    return *this;
}

void MappedPattern::prepend(QStringView piece, qsizetype origin)
{
    ownOrigins();
    m_text.prepend(piece);
    m_origins.insert(0, piece.size(), origin);
}

void MappedPattern::appendPart(const MappedPattern &other, qsizetype from, qsizetype to)
{
    ownOrigins();
    m_text += QStringView(other.m_text).mid(from, to - from);
    for (qsizetype k = from; k < to; ++k)
        m_origins.append(other.sourceOffset(k));
}

MappedPattern MappedPattern::replaced(QStringView before, QStringView after) const
{
    if (before.isEmpty())
        return *this;
    MappedPattern out = builtFrom(m_sourceLength, m_kind);
    out.reserve(m_text.size());
    qsizetype from = 0;
    for (qsizetype at = m_text.indexOf(before); at >= 0; at = m_text.indexOf(before, from)) {
        out.appendPart(*this, from, at);
        out.append(after, sourceOffset(at));
        from = at + before.size();
    }
    out.appendPart(*this, from, m_text.size());
    return out;
}

qsizetype MappedPattern::sourceOffset(qsizetype offset) const
{
    if (offset < 0)
        return 0;
    if (offset >= m_text.size())
        return m_sourceLength;
    return m_isSource ? offset : m_origins.at(offset);
}
