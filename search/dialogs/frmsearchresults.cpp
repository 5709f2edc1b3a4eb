#include "search/dialogs/frmsearchresults.h"

#include "core/dialogs/keys/altkeys.h"
#include "core/dialogs/longtext/elidedlabel.h"
#include "core/dialogs/base/modalscript.h"
#include "core/platform/windows/windowplacer.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

frmSearchResults::frmSearchResults(TextView &view, const QFont &font, QWidget *parent)
    : QDialog(parent), m_view(&view)
{
    setObjectName(QStringLiteral("frmSearchResults"));
    setWindowTitle(QStringLiteral("Search Results"));
    setModal(true);

    // The heading holds the search text, of any length: it shows what the width holds.
    m_labResults = new ElidedLabel(this);
    m_labResults->setObjectName(QStringLiteral("labResults"));
    // Across the whole width, its text clear of the window's edge.
    m_labResults->setContentsMargins(4, 2, 4, 0);

    m_lstResults = new QListWidget(this);
    m_lstResults->setObjectName(QStringLiteral("lstResults"));
    m_lstResults->setFont(font);
    m_lstResults->setUniformItemSizes(true);
    m_lstResults->setSelectionMode(QAbstractItemView::SingleSelection);

    // The heading across the top, the list filling the rest of the window.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_labResults);
    layout->addWidget(m_lstResults, 1);
    resize(450, 300);

    // A change of the selected entry (by mouse or keys) and a click on the entry already
    // selected both select the hit.
    connect(m_lstResults, &QListWidget::itemSelectionChanged, this, &frmSearchResults::lstResults_Click);
    connect(m_lstResults, &QListWidget::itemClicked, this, [this] { lstResults_Click(); });
    AltKeys::guard(this);
}

QLabel *frmSearchResults::labResults() const
{
    return m_labResults;
}

void frmSearchResults::setVisible(bool visible)
{
    if (visible)
        WindowPlacer::place(this, parentWidget());
    QDialog::setVisible(visible);
}

void frmSearchResults::setHeading(const QString &heading)
{
    m_labResults->setText(heading);
}

void frmSearchResults::setResults(const FindAllResults &results)
{
    m_lstResults->clear();
    m_results = results;
    QStringList texts;
    texts.reserve(results.size());
    for (const FindAllEntry &e : results)
        texts << e.text;
    m_lstResults->addItems(texts);
}

void frmSearchResults::lstResults_Click()
{
    const QList<QListWidgetItem *> selected = m_lstResults->selectedItems();
    if (selected.isEmpty() || !m_view)
        return;
    const int row = m_lstResults->row(selected.first());
    if (row < 0 || row >= m_results.size())
        return;
    const FindAllEntry &e = m_results.at(row);
    m_view->select(e.offset, e.length);
}

void frmSearchResults::showResults(TextView &view, const QString &heading, const FindAllResults &results,
                                   const QFont &font, QWidget *parent)
{
    frmSearchResults window(view, font, parent);
    window.setHeading(heading);
    window.setResults(results);
    // Under a test script the showing runs the step queued for the window (none: the window
    // is not shown); a step that leaves it open closes it.
    if (ModalScript::active()) {
        const ModalScript::Step step = ModalScript::take(window.objectName());
        if (!step)
            return ModalScript::noteUnscripted(window.objectName());
        QTimer::singleShot(0, &window, [&window, step] {
            step(window);
            if (window.isVisible()) {
                ModalScript::noteLeftOpen(window.objectName());
                window.reject();
            }
        });
    }
    window.exec();
}
