/*
 * Keeps a pattern's text together with the source offset that each unit stands for. A pattern that
 * is its own source stores no origins. The first append or prepend fills in the same offsets as an
 * explicit list, and from then on there is one origin for each unit. sourceOffset turns offsets
 * before or past the text into the source's start or end.
 */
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
    // A source pattern's origins are made later by ownOrigins.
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
    // Clamps to what is left after from; for example, a source of 5 units with from 3 and length
    // 10 copies 2.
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
    // Every unit of the piece gets that one origin.
    m_origins.insert(0, piece.size(), origin);
}

qsizetype MappedPattern::sourceOffset(qsizetype offset) const
{
    if (offset < 0)
        return 0;
    // For example, for a 4-unit source, any pattern offset at or past the text's end gives 4.
    if (offset >= m_text.size())
        return m_sourceLength;
    return m_isSource ? offset : m_origins.at(offset);
}
