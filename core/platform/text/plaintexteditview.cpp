#include "core/platform/text/plaintexteditview.h"

#include "core/platform/text/tabstops.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

PlainTextEditView::PlainTextEditView(QPlainTextEdit *edit, QObject *parent)
    : TextView(parent), m_edit(edit)
{
    Q_ASSERT(edit);
    m_raw = document()->toRawText();
    connect(document(), &QTextDocument::contentsChange, this, &PlainTextEditView::onContentsChange);
    edit->installEventFilter(this);
    TabStops::keepEveryEightCharacters(edit);
    // The selection stays visible while a dialog (search, spelling) covers the window: the
    // inactive highlight is the active one.
    QPalette palette = edit->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    edit->setPalette(palette);
}

namespace {

// A character that QTextCursor::insertText turns into a new block.
bool isBlockBreak(QChar ch)
{
    return ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QChar::ParagraphSeparator
           || ch == QChar(0xFDD0) || ch == QChar(0xFDD1);
}

} // namespace

QTextDocument *PlainTextEditView::document() const
{
    return m_edit->document();
}

bool PlainTextEditView::isWidgetRedoKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Y && m == Qt::ControlModifier)
        return true;
    if (key == Qt::Key_Z && m == (Qt::ControlModifier | Qt::ShiftModifier))
        return true;
    return false;
}

bool PlainTextEditView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return false;
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isWidgetRedoKey(k->key(), k->modifiers())) {
            // Not for the widget. Left unaccepted as a shortcut override, so that a
            // shortcut of the window may still take it.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (k->modifiers() & Qt::ShiftModifier)) {
            // The widget would insert U+2028, a line break that is not one for the tools.
            QKeyEvent plain(QEvent::KeyPress, k->key(), k->modifiers() & ~Qt::ShiftModifier,
                            QStringLiteral("\r"), k->isAutoRepeat(), ushort(k->count()));
            QCoreApplication::sendEvent(m_edit, &plain);
            return true;
        }
    }
    return false;
}

void PlainTextEditView::onContentsChange(int, int, int)
{
    if (m_writing)
        return;
    QString raw = document()->toRawText();
    if (raw == m_raw)
        return; // formatting only
    m_raw = std::move(raw);
    m_cacheValid = false;
    emit changed();
}

void PlainTextEditView::ensureCache() const
{
    if (m_cacheValid)
        return;
    const QString &raw = m_raw;
    m_lineStarts.clear();
    m_lineStarts.append(0);
    m_text.clear();
    m_text.reserve(raw.size() + raw.size() / 16 + 2);
    const QChar *p = raw.constData();
    const qsizetype n = raw.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == QChar::ParagraphSeparator) {
            m_text.append(p + runStart, i - runStart);
            m_text.append(QLatin1String("\r\n"));
            runStart = i + 1;
            m_lineStarts.append(int(m_text.size()));
        }
    }
    m_text.append(p + runStart, n - runStart);
    m_cacheValid = true;
}

QString PlainTextEditView::text() const
{
    ensureCache();
    return m_text;
}

int PlainTextEditView::fixOffset(int offset) const
{
    ensureCache();
    offset = std::clamp(offset, 0, int(m_text.size()));
    if (offset > 0 && offset < m_text.size() && m_text.at(offset - 1) == QLatin1Char('\r')
        && m_text.at(offset) == QLatin1Char('\n'))
        ++offset;
    return offset;
}

int PlainTextEditView::toDocument(int offset) const
{
    offset = fixOffset(offset);
    // Line k starts at m_lineStarts[k]; each earlier line break counts two here, one there.
    const auto it = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    const int k = int(it - m_lineStarts.cbegin()) - 1;
    return offset - k;
}

int PlainTextEditView::fromDocument(int position) const
{
    ensureCache();
    // Document position of line k's start is m_lineStarts[k] - k.
    int lo = 0;
    int hi = int(m_lineStarts.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (m_lineStarts.at(mid) - mid <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    return std::min(position + lo, int(m_text.size()));
}

void PlainTextEditView::setText(const QString &text)
{
    const QString t = normalizeLineEnds(text);
    m_writing = true;
    if (std::any_of(t.cbegin(), t.cend(), isBlockBreak)) {
        m_edit->setPlainText(t);
        document()->clearUndoRedoStacks();
        QTextCursor c = m_edit->textCursor();
        c.setPosition(0);
        m_edit->setTextCursor(c);
    } else {
        setSingleLine(t);
    }
    m_writing = false;
    m_raw = document()->toRawText();
    m_cacheValid = false;
    emit changed();
}

void PlainTextEditView::setSingleLine(const QString &t)
{
    // A text without line breaks goes in as one replacement of the whole document: the
    // widget's setPlainText lays the one block out twice and shapes it twice more for the
    // caret, which for a long line costs many times the edit itself. Here the block is laid
    // out once, by the caret placed below, and keeps its glyphs for the caret and painting.
    QTextDocument *doc = document();
    // The whole view is repainted after the write anyway; with its updates off meanwhile, the
    // caret placed at 0 sets the top of the view without scrolling from the old lines, so
    // that the first line sits where a fresh text puts it.
    QWidget *viewport = m_edit->viewport();
    const bool updates = viewport->updatesEnabled();
    if (updates)
        viewport->setUpdatesEnabled(false);
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    c.beginEditBlock();
    c.setPosition(0);
    c.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
    c.insertText(t);
    // Placed inside the edit, the caret's column is worked out when it is first needed.
    c.setPosition(0);
    c.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    doc->firstBlock().layout()->setCacheEnabled(true);
    m_edit->setTextCursor(c);
    if (updates)
        viewport->setUpdatesEnabled(true);
}

int PlainTextEditView::selStart() const
{
    return fromDocument(m_edit->textCursor().selectionStart());
}

int PlainTextEditView::selLength() const
{
    const QTextCursor c = m_edit->textCursor();
    return fromDocument(c.selectionEnd()) - fromDocument(c.selectionStart());
}

QString PlainTextEditView::selText() const
{
    const QTextCursor c = m_edit->textCursor();
    if (!c.hasSelection())
        return QString();
    ensureCache();
    const int start = fromDocument(c.selectionStart());
    return m_text.mid(start, fromDocument(c.selectionEnd()) - start);
}

void PlainTextEditView::setSelStart(int start)
{
    QTextCursor c = m_edit->textCursor();
    c.setPosition(toDocument(start));
    m_edit->setTextCursor(c);
}

void PlainTextEditView::setSelLength(int length)
{
    const int start = selStart();
    const qint64 wanted = qint64(start) + std::max(0, length);
    const int end = fixOffset(int(std::min<qint64>(wanted, INT_MAX)));
    QTextCursor c = m_edit->textCursor();
    c.setPosition(toDocument(start));
    c.setPosition(toDocument(end), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(c);
}

void PlainTextEditView::setSelText(const QString &text)
{
    const QString t = normalizeLineEnds(text);
    QTextCursor c = m_edit->textCursor();
    m_writing = true;
    // One replacement of the selected range.
    c.insertText(t);
    document()->clearUndoRedoStacks();
    c.clearSelection();
    m_edit->setTextCursor(c);
    m_writing = false;
    m_raw = document()->toRawText();
    m_cacheValid = false;
    emit changed();
}
