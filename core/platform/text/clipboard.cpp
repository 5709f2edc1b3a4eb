/*
 * Reads and writes the system clipboard's text through QClipboard, converting between the system's
 * line ends and the program's CR LF. Services supply rawText, setRawText and ownsClipboard, and
 * text, copiedText and setText build on the first two. Without a QGuiApplication, the system
 * service reads empty text and writes nothing.
 */
#include "core/platform/text/clipboard.h"

#include "core/platform/serviceslot.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class SystemClipboard : public Clipboard {
public:
    bool ownsClipboard() const override
    {
        QClipboard *cb = clipboard();
        return cb && cb->ownsClipboard();
    }

protected:
    QString rawText() const override
    {
        QClipboard *cb = clipboard();
        return cb ? cb->text() : QString();
    }
    void setRawText(const QString &text) override
    {
        if (QClipboard *cb = clipboard())
            cb->setText(text);
    }

private:
    static QClipboard *clipboard()
    {
        // A plain QCoreApplication has no clipboard, so the cast is checked before
        // QGuiApplication::clipboard is called.
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                              : nullptr;
    }
};

ServiceSlot<Clipboard> g_slot;

} // namespace

Clipboard &Clipboard::current()
{
    return g_slot.get<SystemClipboard>();
}

void Clipboard::install(Clipboard *clipboard)
{
    g_slot.install(clipboard);
}

QString Clipboard::text() const
{
    return fromSystemText(rawText());
}

QString Clipboard::copiedText(qsizetype *lostAfterNul) const
{
    QString raw = rawText();
    qsizetype lost = 0;
    const qsizetype nul = raw.indexOf(QChar(0));
    if (nul >= 0) {
        // Characters after the NUL count as lost only when one of them is not a NUL: "ab\0\0"
        // reports 0, "ab\0\0c" reports 3.
        for (qsizetype i = nul + 1; i < raw.size(); ++i) {
            if (!raw.at(i).isNull()) {
                lost = raw.size() - nul - 1;
                break;
            }
        }
        raw.truncate(nul);
    }
    if (lostAfterNul)
        *lostAfterNul = lost;
    return raw;
}

void Clipboard::setText(const QString &text)
{
    setRawText(toSystemText(text));
}

QString Clipboard::fromSystemText(const QString &raw)
{
    qsizetype end = raw.indexOf(QChar(0));
    if (end < 0)
        end = raw.size();
    QString out;
    out.reserve(end + end / 16);
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\r')) {
            out += QLatin1String("\r\n");
            // A CR followed by LF is one line end, and the LF is skipped: "a\r\nb" stays as it is,
            // while "a\rb" and "a\nb" both become "a\r\nb".
            if (i + 1 < end && raw.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString Clipboard::toSystemText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return out;
}

QString Clipboard::truncated(const QString &text, int limit)
{
    if (limit < 0)
        limit = 0;
    if (text.size() <= limit)
        return text;
    qsizetype n = limit;
    // With limit 3, "ab\r\nc" gives "ab", which keeps the pair whole; a cut inside a surrogate
    // pair backs off the same way.
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    else if (n > 0 && text.at(n - 1) == QLatin1Char('\r') && text.at(n) == QLatin1Char('\n'))
        --n;
    return text.left(n);
}
