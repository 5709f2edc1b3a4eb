/*
 * Works out how a word-list file is encoded from its bytes and decodes it, then appends new words
 * in that same encoding so the existing bytes are kept as they are. UTF-16 is recognised by its
 * byte order mark; otherwise Letters::decodeTextFile chooses between UTF-8 and Windows-1252.
 */
#include "spelling/engine/providers/wordlistencoding.h"

#include "core/platform/text/letters.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray kUtf8Mark("\xef\xbb\xbf");

// The text with each half of a surrogate pair that has no other half as U+FFFD.
QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

WordListEncoding::WordListEncoding(const QByteArray &bytes)
{
    const bool le = bytes.startsWith("\xff\xfe");
    if (le || bytes.startsWith("\xfe\xff")) {
        m_encoding = le ? Encoding::Utf16LE : Encoding::Utf16BE;
        // An odd trailing byte is dropped so that appended UTF-16 units stay aligned. The mark
        // stays in m_kept but is skipped for decoding.
        m_kept = bytes.first(bytes.size() - bytes.size() % 2);
        QStringDecoder decoder(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        m_text = withoutLoneSurrogates(decoder(m_kept.sliced(2)));
        return;
    }
    m_utf8Mark = bytes.startsWith(kUtf8Mark);
    const QByteArray body = m_utf8Mark ? bytes.sliced(kUtf8Mark.size()) : bytes;
    bool cp1252 = false;
    m_text = Letters::decodeTextFile(body, &cp1252);
    m_encoding = cp1252 ? Encoding::Cp1252 : Encoding::Utf8;
    // For Windows-1252 the kept bytes exclude a leading UTF-8 mark, while for UTF-8 the whole
    // input, mark included, is kept.
    m_kept = cp1252 ? body : bytes;
}

QByteArray WordListEncoding::appended(const QString &added) const
{
    switch (m_encoding) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QStringEncoder encoder(m_encoding == Encoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        return m_kept + QByteArray(encoder(added));
    }
    case Encoding::Cp1252: {
        QByteArray encoded;
        if (Letters::encodeCp1252(added, encoded))
            return m_kept + encoded;
        // When an added word holds a character that Windows-1252 lacks, the whole text is
        // rewritten as UTF-8, with the UTF-8 mark put back if the file began with one.
        return (m_utf8Mark ? kUtf8Mark : QByteArray()) + (m_text + added).toUtf8();
    }
    case Encoding::Utf8:
        break;
    }
    return m_kept + added.toUtf8();
}
