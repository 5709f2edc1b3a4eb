#pragma once

#include <QLabel>

// A label that shows a text of any length kept in the store (a PowerButton action's settings,
// a search text) without growing its window: it shows as many lines as its height holds,
// wrapped at blanks (within a word that is longer than a line, anywhere), the last one cut
// with an ellipsis when the text goes on, and then the whole text in its tool tip, in lines
// that fit the screen (ToolTipText). Its size hints do not follow the text's length. text()
// is the whole text; line breaks in it show as blanks.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    // lines: the number of lines the label asks room for.
    explicit ElidedLabel(QWidget *parent = nullptr, int lines = 1);

    // Sets the whole text (hides QLabel::setText, which callers of this type use).
    void setText(const QString &text);
    void clear();

    // Whether the label shows less than the whole text (at its present size).
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The lines shown in the width, at most as many as the height holds; elided tells
    // whether the text goes on after them.
    QStringList shownLines(bool *elided) const;
    void updateToolTip();

    int m_lines;
};
