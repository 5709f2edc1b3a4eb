/*
 * Builds and feeds the read-only sample boxes of the option dialogs. make stores the requested
 * line count as a widget property, and setFont reads it back to size the box to that many lines of
 * its font. make calls setFont itself, so a new box is sized from the start. show and text convert
 * between the caller's CR LF line ends and the LF the box holds.
 */
#include "texttools/dialogs/previewbox.h"

#include "core/gen_procs.h"
#include "core/platform/text/tabstops.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace PreviewBox {

namespace {
// Property name under which make keeps the line count for setFont.
const char *const kLines = "previewLines";
} // namespace

QPlainTextEdit *make(QWidget *parent, const QString &name, int lines)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setProperty(kLines, lines);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    TabStops::keepEveryEightCharacters(box);
    setFont(box, box->font());
    return box;
}

void show(QPlainTextEdit *box, const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Replacing an unchanged text is skipped, so the document is only rewritten when the shown
    // text differs.
    if (box->toPlainText() != shown)
        box->setPlainText(shown);
}

QString text(const QPlainTextEdit *box)
{
    QString shown = box->toPlainText();
    shown.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return shown;
}

QFont previewFont(const QFont &font)
{
    QFont copy = Gen_Procs::cloneFont(font);
    copy.setPointSize(10);
    return copy;
}

void setFont(QPlainTextEdit *box, const QFont &font)
{
    box->setFont(font);
    const QFontMetricsF metrics(font);
    const int lines = box->property(kLines).toInt();
    // Frame and document margin count on both sides, plus 2; e.g. frame 1 and margin 4 give
    // 2*(1+4)+2 = 12, so 5 lines at spacing 15.2 give int(76+12+0.5) = 88.
    const double margins = 2 * (box->frameWidth() + box->document()->documentMargin()) + 2;
    box->setFixedHeight(int(lines * metrics.lineSpacing() + margins + 0.5));
}

} // namespace PreviewBox
