/*
 * Builds the language list dialog. init parses the stored Hunspell language list into rows of
 * locale, language and territory, and ticks each row whose locale the quick list offers. It then
 * keeps those ticks in m_shownTicks. The two buttons only change the ticks of the selected rows,
 * and nothing is stored until OK. OK compares tickedLocales with m_shownTicks and saves the quick
 * list only when they differ, so init must run before OK for that comparison to mean anything.
 */
#include "spelling/dialogs/dlghunspelllanguage.h"

#include "core/dialogs/controls/listrows.h"
#include "core/dialogs/keys/tabchain.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "spelling/engine/languages/hunspelllanguages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

dlgHunspellLanguage::dlgHunspellLanguage()
    : DialogBase(QStringLiteral("dlgHunspellLanguage"), QStringLiteral("Select Language"))
{
    lvwHunspellLangs = new QTreeWidget(this);
    lvwHunspellLangs->setObjectName(QStringLiteral("lvwHunspellLangs"));
    lvwHunspellLangs->setRootIsDecorated(false);
    lvwHunspellLangs->setUniformRowHeights(true);
    lvwHunspellLangs->setHeaderLabels({QStringLiteral("Locale"), QStringLiteral("Language"), QStringLiteral("Territory")});
    // Widths are in pixels: 70 for the locale and 150 for the language; the territory column takes
    // what is left.
    lvwHunspellLangs->header()->resizeSection(0, 70);
    lvwHunspellLangs->header()->resizeSection(1, 150);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdGetLangPack = new QPushButton(QStringLiteral("Add Language..."), this);
    cmdGetLangPack->setObjectName(QStringLiteral("cmdGetLangPack"));
    Command1 = new QPushButton(QStringLiteral("Remove"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdGetLangPack);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwHunspellLangs);
    layout->addLayout(buttons);
    setTabChain({lvwHunspellLangs, cmdGetLangPack, Command1, cmdOK});
    resize(420, 300);

    // Add and Remove share tickSelected: true ticks the selected rows, false unticks them.
    connect(cmdOK, &QPushButton::clicked, this, [this] { guarded("cmdOK_Click", [this] { onOK(); }); });
    connect(cmdGetLangPack, &QPushButton::clicked, this,
            [this] { guarded("cmdGetLangPack_Click", [this] { tickSelected(true); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guarded("Command1_Click", [this] { tickSelected(false); }); });
}

void dlgHunspellLanguage::Form_Load()
{
    init();
}

void dlgHunspellLanguage::init()
{
    // What init reads is the dialog's, whoever opens it.
    const SettingsStore::Reader reader(this);
    // Cleared first, so a repeated init rebuilds the rows rather than adding them a second time.
    lvwHunspellLangs->clear();
    QString bad;
    // parse reports a broken entry through bad, and entries holds what could be read.
    const auto entries = HunspellLanguages::parse(HunspellLanguages::languageList(), &bad);
    const QStringList offered = HunspellLanguages::quickList(entries);
    for (const HunspellLanguages::Entry &e : entries) {
        QTreeWidgetItem *row = Gen_Procs::addListRow(lvwHunspellLangs, false, {e.locale, e.language, e.territory});
        // A row is ticked only when the quick list holds exactly its locale text.
        row->setCheckState(0, offered.contains(e.locale) ? Qt::Checked : Qt::Unchecked);
    }
    // The snapshot is taken after the rows are filled, so OK can tell whether the user changed any
    // tick.
    m_shownTicks = tickedLocales();
    // The rows before a broken entry stay; the entry is said once a run.
    if (!bad.isEmpty())
        RememberedValues::reportOnce(QStringLiteral("Spelling\\HunLangList") + QChar(0) + bad, objectName(),
                                     QStringLiteral("Form_Load"),
                                     QStringLiteral("%1 (the entry \"%2\" of Spelling\\HunLangList has fewer than three parts)")
                                         .arg(Vb::errorText(Vb::errSubscript), bad),
                                     Vb::errSubscript);
}

void dlgHunspellLanguage::tickSelected(bool offered)
{
    // Only selected rows change; with nothing selected, the click has no effect.
    for (QTreeWidgetItem *row : lvwHunspellLangs->selectedItems())
        row->setCheckState(0, offered ? Qt::Checked : Qt::Unchecked);
}

QStringList dlgHunspellLanguage::tickedLocales() const
{
    QStringList ticked;
    // The walk goes through the top-level rows in list order, so the stored quick list follows the
    // list's order, not the order of ticking.
    for (int i = 0; i < lvwHunspellLangs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lvwHunspellLangs->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            ticked << row->text(0);
    }
    return ticked;
}

void dlgHunspellLanguage::onOK()
{
    // Ticks as shown keep the stored list as it is (its order, languages not installed
    // here, or none stored: every language), and whatever another program stored.
    const QStringList ticked = tickedLocales();
    // Both lists come from the same rows in the same order, so they differ only when some tick
    // changed.
    if (ticked != m_shownTicks) {
        HunspellLanguages::saveQuickList(ticked);
        // Updated so that a second OK without further changes stores nothing again.
        m_shownTicks = ticked;
    }
    DialogBase::onOK();
}
