#pragma once

#include "core/platform/text/textview.h"

#include <QVector>

class QPlainTextEdit;
class QTextDocument;

// The working text of a QPlainTextEdit as the program's tools see it (see TextView).
//
// The document keeps one block per line; here every block separator reads as CR LF and
// counts as two characters in offsets. U+00A0 stays (the raw text is read, never the
// "plain" text, which turns it into a blank). Writes from code are one replacement each and
// clear the widget's own undo stack afterwards, so Ctrl+Z in the widget never reaches back
// into a tool's work. Ctrl+Y and Ctrl+Shift+Z never reach the widget: redo is the program's
// own command. Shift+Return makes an ordinary line break, never a hidden line separator.
//
// The text with CR LF, and the table that maps offsets, are built once and kept until the
// document changes. The selection is drawn alike whether the window is active or not.
class PlainTextEditView : public TextView {
    Q_OBJECT
public:
    explicit PlainTextEditView(QPlainTextEdit *edit, QObject *parent = nullptr);

    QPlainTextEdit *widget() const { return m_edit; }

    QString text() const override;
    void setText(const QString &text) override;
    int selStart() const override;
    void setSelStart(int start) override;
    int selLength() const override;
    void setSelLength(int length) override;
    QString selText() const override;
    void setSelText(const QString &text) override;

    // Whether a key combination is the widget's own redo, which the view keeps from it.
    static bool isWidgetRedoKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onContentsChange(int position, int removed, int added);
    void ensureCache() const;
    // setText for a text that is one block (no line break).
    void setSingleLine(const QString &t);
    // An offset of the CR LF text (clamped; between CR and LF moves past the LF) as a
    // document position, and back.
    int toDocument(int offset) const;
    int fromDocument(int position) const;
    int fixOffset(int offset) const;
    QTextDocument *document() const;

    QPlainTextEdit *m_edit;
    bool m_writing = false;

    // The document's raw text as last seen, to tell a change of the text from a change of
    // formatting only.
    QString m_raw;
    mutable bool m_cacheValid = false;
    mutable QString m_text;              // with CR LF
    mutable QVector<int> m_lineStarts;   // offsets in m_text where each block begins
};
