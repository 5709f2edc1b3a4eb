#pragma once

#include <QString>

// The system clipboard's text. Text read from it is cut at its first NUL and its lone LF
// and lone CR become CR LF (the program's line end); text written to it has its CR LF
// turned into LF. The real service is QClipboard; tests install a MemoryClipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's text in the program's form; empty when it holds no text.
    QString text() const;
    // The clipboard's text as the user copied it (its own line breaks), up to its first NUL,
    // which ends a text. lostAfterNul (when given) receives how many characters stood after
    // the NUL, or 0 when nothing but NULs did.
    QString copiedText(qsizetype *lostAfterNul = nullptr) const;
    // Puts the text (CR LF as LF) on the clipboard.
    void setText(const QString &text);
    // Whether this program currently holds the clipboard's contents.
    virtual bool ownsClipboard() const = 0;

    static Clipboard &current();
    // Installs a service (not owned); nullptr puts back the real one.
    static void install(Clipboard *clipboard);

    // The conversions applied by text() and setText().
    static QString fromSystemText(const QString &raw);
    static QString toSystemText(const QString &text);
    // The first `limit` characters of the text, one fewer when the cut would split a
    // surrogate pair or a CR from its LF. The text itself when it is not longer.
    static QString truncated(const QString &text, int limit);

protected:
    virtual QString rawText() const = 0;
    virtual void setRawText(const QString &text) = 0;
};

// A clipboard of its own, for tests; rawText/setRawText show what a system clipboard holds.
class MemoryClipboard : public Clipboard {
public:
    bool ownsClipboard() const override { return m_owned; }
    QString systemText() const { return m_raw; }
    // Puts text on it as another program would.
    void setSystemText(const QString &raw) { m_raw = raw; m_owned = false; }

protected:
    QString rawText() const override { return m_raw; }
    void setRawText(const QString &text) override { m_raw = text; m_owned = true; }

private:
    QString m_raw;
    bool m_owned = false;
};

// Installs a MemoryClipboard for the lifetime of the object.
class ScopedMemoryClipboard : public MemoryClipboard {
public:
    ScopedMemoryClipboard() { Clipboard::install(this); }
    ~ScopedMemoryClipboard() override { Clipboard::install(nullptr); }
};
