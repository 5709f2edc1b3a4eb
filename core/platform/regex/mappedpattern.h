#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A pattern made from a source (what the user typed, or a pattern made from it) with, for
// each of its units, the offset in the source that the unit stands for, so that a place in
// the pattern (where it fails to compile) can be told as the source has it. A pattern made
// from a mapped pattern maps to the same source, so that offsets lead back through every step
// to what the user typed.
class MappedPattern {
public:
    MappedPattern() = default;
    // The source itself, each unit standing for itself; kind names what the source is in
    // messages.
    explicit MappedPattern(const QString &source, const QString &kind = regularExpression());
    // An empty pattern, to be built from a source of that length and kind.
    static MappedPattern builtFrom(qsizetype sourceLength, const QString &kind = regularExpression());
    static QString regularExpression();

    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    const QString &kind() const { return m_kind; }

    void reserve(qsizetype size);
    // Appends a piece that stands as a whole for the source's unit at origin.
    template <typename T>
    MappedPattern &append(const T &piece, qsizetype origin)
    {
        ownOrigins();
        const qsizetype before = m_text.size();
        m_text += piece;
        m_origins.insert(m_origins.size(), m_text.size() - before, origin);
        return *this;
    }
    // Appends up to length units of the source from from, each standing for itself.
    MappedPattern &appendSource(const QString &source, qsizetype from, qsizetype length);
    // Puts a piece in front that stands as a whole for the source's unit at origin.
    void prepend(QStringView piece, qsizetype origin);

    // The offset in the source that an offset of the pattern stands for: the source's start
    // before the pattern's, the source's end from the pattern's end on.
    qsizetype sourceOffset(qsizetype offset) const;

private:
    // Gives each unit of a pattern that is its own source its origin.
    void ownOrigins();

    QString m_text;
    QList<qsizetype> m_origins; // one for each unit, unless the pattern is its own source
    bool m_isSource = false;
    qsizetype m_sourceLength = 0;
    QString m_kind = regularExpression();
};
