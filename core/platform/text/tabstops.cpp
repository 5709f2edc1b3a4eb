/*
 * Keeps a text box's tab stops eight blank widths apart by attaching a Keeper child object that
 * applies the distance again after each font change.
 */
#include "core/platform/text/tabstops.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>

namespace TabStops {

namespace {

const QString kKeeperName = QStringLiteral("tabStopKeeper");

// Sets the box's tab stops from its font now and after each change of the font.
class Keeper final : public QObject {
public:
    explicit Keeper(QPlainTextEdit *edit) : QObject(edit), m_edit(edit)
    {
        setObjectName(kKeeperName);
        edit->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit && event->type() == QEvent::FontChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        m_edit->setTabStopDistance(QFontMetricsF(m_edit->font()).horizontalAdvance(QLatin1Char(' ')) * kColumns);
    }

    QPlainTextEdit *m_edit;
};

} // namespace

void keepEveryEightCharacters(QPlainTextEdit *edit)
{
    // The named child marks a keeper that is already installed, so a repeated call adds no second
    // filter; as a child of the box, it is deleted with the box.
    if (!edit->findChild<QObject *>(kKeeperName, Qt::FindDirectChildrenOnly))
        new Keeper(edit);
}

} // namespace TabStops
