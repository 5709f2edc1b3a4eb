#include "texttools/dialogs/previewbox.h"

#include "core/gen_procs.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>

namespace PreviewBox {

QPlainTextEdit *make(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    return box;
}

void show(QPlainTextEdit *box, const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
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
    box->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
}

} // namespace PreviewBox
