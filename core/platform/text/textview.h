#pragma once

#include <QObject>
#include <QString>

// The working text as the program's tools see it: the text with CR LF line ends, and a
// selection counted in characters from 0 with CR LF as two characters.
//
// Rules every view keeps: setting the text puts the caret at 0; setting the selected text
// replaces the selection and leaves the caret after the inserted text with nothing
// selected; setSelStart clamps and drops the selection; setSelLength clamps; an offset that
// falls between CR and LF moves forward past the LF; a lone CR or LF written into the view
// becomes a line break and reads back as CR LF.
class TextView : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual int selStart() const = 0;
    virtual void setSelStart(int start) = 0;
    virtual int selLength() const = 0;
    virtual void setSelLength(int length) = 0;
    virtual QString selText() const;
    virtual void setSelText(const QString &text) = 0;

    int length() const { return int(text().size()); }
    // setSelStart then setSelLength.
    void select(int start, int length);

    // Turns lone CR and lone LF into CR LF.
    static QString normalizeLineEnds(const QString &text);

signals:
    // Any change of the text, by the user or from code.
    void changed();
};

// A text view held in memory, for tests and for work without a window.
class MemoryTextView : public TextView {
    Q_OBJECT
public:
    using TextView::TextView;

    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    int selStart() const override { return m_start; }
    void setSelStart(int start) override;
    int selLength() const override { return m_length; }
    void setSelLength(int length) override;
    void setSelText(const QString &text) override;

private:
    int fixOffset(int offset) const;

    QString m_text;
    int m_start = 0;
    int m_length = 0;
};
