/*
 * Provides the single search dialog, which runs simple, wildcard and regular-expression finds and
 * replaces through the global CSearch engine, and also serves as the settings editor for a search
 * action. buildControls creates every widget once. arrangeControls then sizes the window and shows
 * or hides the lower part from the tab and the More/Less caption. Form_Load and Form_Unload read
 * and store the options and both history lists. noteBox records which text box the user was in and
 * its caret or selection, so that restoreFocus and insertAtCaret can return there after a button
 * takes the focus. The settings overrides swap Find Next, Replace and Replace All for OK, Cancel
 * and a Replace All check box while DialogBase::getSettings runs.
 */
#include "search/dialogs/frmsearch.h"

#include "search/dialogs/optiongroup.h"
#include "search/dialogs/searchpictures.h"
#include "search/engine/csearch.h"
#include "search/engine/searchactionsettings.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/dialogs/keys/tabchain.h"
#include "core/platform/appinfo.h"
#include "core/platform/windows/keytranslation.h"
#include "core/platform/windows/twips.h"
#include "core/platform/vb/vberror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

namespace {

// The More button's caption is its state: isExpanded and cmdMore_Click read only its first four
// characters, so the trailing spaces do not matter to them.
const QString kMore = QStringLiteral("More     ");
const QString kLess = QStringLiteral("Less     ");
// The Replace All button's caption also chooses what it does: cmdReplaceAll_Click runs a find-all
// when the caption equals kFindAll.
const QString kFindAll = QStringLiteral("Find &All");
const QString kReplaceAll = QStringLiteral("Replace &All");

// The window sizes of the layout, in twips, include the window's frame (its borders and
// title bar); the frame's own share is taken off to give the inner size.
constexpr int kFrameTwipsWidth = 90;
// The whole-window sizes below go through arrangeControls. The regular-expression tab keeps kWidth
// and kCollapsedHeight even when expanded; only the wildcard tab, when expanded, takes kWideWidth.
constexpr int kFrameTwipsHeight = 435;
constexpr int kWidth = 7080;
constexpr int kWideWidth = 9660;
constexpr int kCollapsedHeight = 3555;
constexpr int kSimpleHeight = 4635;
constexpr int kWildcardHeight = 6435;

// Places inside the panel under the tab strip, in pixels.
constexpr int kPanelWidth = 454;
// The chart starts to the right of the panel, which ends at 6 + 454 = 460 pixels, so it is only in
// view in the wide window.
constexpr int kChartLeft = 472;

// The position options in the order the dialog lists them (by their access key).
constexpr int kPositionOrder[] = {4, 2, 3, 0, 1};
// These captions are indexed by option index, with 0 and 1 as the word anchors that the whole-word
// rule tests. kPositionOrder puts index 4 ("&1 Anywhere") in the first row, then 2, 3, 0 and 1, so
// the rows read in access-key order 1 to 5.
const char *const kPositionCaptions[] = {"&4 At start of word", "&5 At end of word", "&2 At start of line",
                                         "&3 At end of line", "&1 Anywhere"};

// Sets the object name and the geometry in pixels and returns the same widget, so that creation,
// naming and placing fit in one expression.
template <class W>
W *named(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// NoInsert keeps Enter from adding the typed text to the list; updateMRU alone orders the history
// entries.
QComboBox *historyBox(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *box = named(new QComboBox(parent), name, left, top, width, 24);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(MaxTextChars);
    return box;
}

// The box stays editable so that a separator not in the list can be typed; the first item starts
// as the choice.
QComboBox *separatorBox(QWidget *parent, const char *name, int left, int top, const QStringList &items)
{
    auto *box = named(new QComboBox(parent), name, left, top, 66, 24);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(0);
    return box;
}

bool checked(const QCheckBox *box)
{
    return box->isChecked();
}

} // namespace

frmSearch::frmSearch() : DialogBase(QStringLiteral("frmSearch"), AppInfo::title() + QStringLiteral(" Search"))
{
    buildControls();
}

frmSearch::~frmSearch() = default;

frmSearch &frmSearch::instance()
{
    return single<frmSearch>();
}

void frmSearch::buildControls()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(QStringLiteral("Simple Search"));
    m_tabs->addTab(QStringLiteral("Wildcard Search"));
    m_tabs->addTab(QStringLiteral("Regular Expression"));
    m_tabs->move(6, 6);
    m_tabs->resize(m_tabs->sizeHint());

    // One panel serves the three tabs; the layout routine sizes it.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("picPanel"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setAutoFillBackground(true);
    // The panel starts one pixel above the tab strip's bottom edge, and the strip is raised so
    // that it is drawn over the panel's top border.
    m_panel->move(6, 6 + m_tabs->height() - 1);
    m_tabs->raise();
    QWidget *p = m_panel;

    m_label1 = named(new QLabel(QStringLiteral("Find:"), p), "Label1", 8, 12, 88, 20);
    m_cmbSearchText = historyBox(p, "cmbSearchText", 98, 10, 222);
    m_labReplace = named(new QLabel(QStringLiteral("Replace with:"), p), "labReplace", 8, 42, 88, 20);
    m_cmbReplaceText = historyBox(p, "cmbReplaceText", 98, 40, 222);
    m_label1->setBuddy(m_cmbSearchText);
    m_labReplace->setBuddy(m_cmbReplaceText);
    // A picture, not a button: eventFilter turns a left press on it into imgSwop_Click while it is
    // enabled.
    m_imgSwop = named(new QLabel(p), "imgSwop", 324, 23, 16, 28);
    m_imgSwop->setPixmap(SearchPictures::swop());
    m_imgSwop->setToolTip(QStringLiteral("Swop find and replace strings"));
    m_imgSwop->installEventFilter(this);

    m_frame1 = named(new QGroupBox(QStringLiteral("Direction "), p), "Frame1", 8, 70, 110, 86);
    // The option indexes follow the order of adding: Down 0, Up 1, From Start 2. The direction
    // code and startOperation read them by these numbers.
    m_direction = new OptionGroup(this);
    m_direction->add(named(new QRadioButton(QStringLiteral("&Down"), m_frame1), "optSrchDown", 10, 18, 92, 20));
    m_direction->add(named(new QRadioButton(QStringLiteral("&Up"), m_frame1), "optSrchUp", 10, 40, 92, 20));
    m_direction->add(
        named(new QRadioButton(QStringLiteral("&From Start"), m_frame1), "optSrchFromStart", 10, 62, 92, 20));

    m_frame2 = named(new QGroupBox(QStringLiteral("Case "), p), "Frame2", 126, 70, 194, 62);
    m_chkMatchCase = named(new QCheckBox(QStringLiteral("&Match Case (Search)"), m_frame2), "chkMatchCase", 10, 18,
                           178, 20);
    m_chkSmart = named(new QCheckBox(QStringLiteral("&Smart Replace"), m_frame2), "chkSmart", 10, 40, 178, 20);
    m_chkWholeWord = named(new QCheckBox(QStringLiteral("&Whole words"), p), "chkWholeWord", 136, 136, 180, 20);

    m_cmdSearch = named(new QPushButton(QStringLiteral("Find &Next"), p), "cmdSearch", 346, 10, 100, 26);
    m_cmdReplace = named(new QPushButton(QStringLiteral("&Replace"), p), "cmdReplace", 346, 40, 100, 26);
    m_cmdReplaceAll = named(new QPushButton(kReplaceAll, p), "cmdReplaceAll", 346, 70, 100, 26);
    m_cmdSearchHelp = named(new QPushButton(QStringLiteral("&Help"), p), "cmdSearchHelp", 346, 100, 100, 26);
    m_cmdMore = named(new QPushButton(QStringLiteral("&More     "), p), "cmdMore", 346, 130, 84, 26);
    // The two arrows share one place; arrangeControls shows the down arrow when the dialog is
    // collapsed and the up arrow when it is expanded.
    m_picMoreArrowDown = named(new QLabel(p), "picMoreArrowDown", 434, 137, 12, 12);
    m_picMoreArrowDown->setPixmap(SearchPictures::moreArrow(true));
    m_picMoreArrowDown->installEventFilter(this);
    m_picMoreArrowUp = named(new QLabel(p), "picMoreArrowUp", 434, 137, 12, 12);
    m_picMoreArrowUp->setPixmap(SearchPictures::moreArrow(false));
    m_picMoreArrowUp->installEventFilter(this);
    m_picMoreArrowUp->hide();

    // The settings editor's controls, hidden until getSettings.
    m_cmdOK = named(new QPushButton(QStringLiteral("OK"), p), "cmdOK", 346, 10, 100, 26);
    m_cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), p), "cmdCancel", 346, 40, 100, 26);
    // Shown only in the editor layout for a replace action, where it records whether the action
    // replaces all.
    m_chkReplaceAll = named(new QCheckBox(QStringLiteral("Replace A&ll"), p), "chkReplaceAll", 346, 72, 104, 20);
    m_cmdOK->hide();
    m_cmdCancel->hide();
    m_chkReplaceAll->hide();

    // The lower part.
    m_frame3 = named(new QGroupBox(p), "Frame3", 4, 168, 446, 64);
    m_chkSpecialChars = named(new QCheckBox(QStringLiteral("Allow special &characters"), m_frame3),
                              "chkSpecialChars", 10, 12, 200, 20);
    struct Escape {
        const char *name;
        const char *caption;
        const char *inserted;
    };
    const Escape escapes[] = {
        {"cmdTab", "&Tab  \\t", "\\t"},
        {"cmdNewline", "New&Line  \\n", "\\n"},
        {"cmdHex", "He&x  \\x..", "\\x"},
        {"cmdBackslash", "&Backslash  \\\\", "\\\\"},
        {"cmdUnicode", "&Unicode  \\u....", "\\u"},
    };
    // Each escape button inserts its text at the caret last noted in the find or replace box. The
    // buttons start disabled; arrangeControls and the special-characters box enable them.
    for (int i = 0; i < 5; ++i) {
        QPushButton *b = named(new QPushButton(QString::fromLatin1(escapes[i].caption), m_frame3),
                               escapes[i].name, 6 + i * 87, 34, 85, 24);
        b->setEnabled(false);
        const QString inserted = QString::fromLatin1(escapes[i].inserted);
        // The inserted text is captured by value because the lambda runs long after this loop has
        // ended.
        connect(b, &QPushButton::clicked, this,
                [this, inserted] { guarded("insertAtCaret", [&] { insertAtCaret(inserted); }); });
        m_escapes[size_t(i)] = b;
    }
    // Each escape button as wide as its caption needs, the row's width shared out over the
    // rest, so that no caption is cut.
    {
        constexpr int left = 6;
        constexpr int gap = 2;
        constexpr int rowWidth = 434;
        constexpr int padding = 16;
        std::array<int, 5> widths {};
        int needed = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            const QPushButton *b = m_escapes[i];
            // The caption is measured without its '&', since the access-key marker is not drawn,
            // and then 16 pixels of padding are added.
            widths[i] = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + padding;
            needed += widths[i];
        }
        // Whatever is left of the row after the captions and the four 2-pixel gaps is shared out.
        // For example, if the captions need 400, the spare is 434 - 400 - 8 = 26, so each button
        // gets 5 more and the first one gets 1 more again (26 % 5 = 1).
        const int spare = std::max(0, rowWidth - needed - 4 * gap);
        int x = left;
        for (size_t i = 0; i < widths.size(); ++i) {
            const int w = widths[i] + spare / 5 + (int(i) < spare % 5 ? 1 : 0);
            m_escapes[i]->setGeometry(x, 34, w, 24);
            x += w + gap;
        }
    }

    m_fraWildcardPosition = named(new QGroupBox(QStringLiteral("Position "), p), "fraWildcardPosition", 4, 246, 216,
                                  108);
    m_position = new OptionGroup(this);
    std::array<QRadioButton *, 5> positions {};
    // The buttons are created in index order so that captions and indexes match. The next loop
    // then places each one in its listed row and names it by its index.
    for (int i = 0; i < 5; ++i)
        positions[size_t(i)] = new QRadioButton(QString::fromLatin1(kPositionCaptions[i]), m_fraWildcardPosition);
    for (int row = 0; row < 5; ++row) {
        const int index = kPositionOrder[row];
        QRadioButton *b = positions[size_t(index)];
        b->setObjectName(QStringLiteral("optWildcardOptions(%1)").arg(index));
        b->setGeometry(10, 16 + row * 18, 196, 20);
    }
    // Added in index order, so an OptionGroup index equals the caption's index, whatever row the
    // button is in.
    for (QRadioButton *b : positions)
        m_position->add(b);

    m_frame4 = named(new QGroupBox(QStringLiteral("Number Format "), p), "Frame4", 228, 246, 222, 108);
    named(new QLabel(QStringLiteral("Thousands separator:"), m_frame4), "Label3", 8, 20, 136, 20);
    m_cmbThousandsSep = separatorBox(m_frame4, "cmbThousandsSep", 146, 18,
                                     {QStringLiteral(","), QStringLiteral("."), QStringLiteral("'"),
                                      QStringLiteral("space")});
    named(new QLabel(QStringLiteral("Decimal separator:"), m_frame4), "Label2", 8, 56, 136, 20);
    m_cmbDecimalSep = separatorBox(m_frame4, "cmbDecimalSep", 146, 54, {QStringLiteral("."), QStringLiteral(",")});
    // The wildcard controls start disabled; arrangeControls enables them again when the dialog is
    // expanded.
    for (QWidget *w : m_fraWildcardPosition->findChildren<QWidget *>())
        w->setEnabled(false);
    m_cmbThousandsSep->setEnabled(false);
    m_cmbDecimalSep->setEnabled(false);

    // The reference chart beside the panel, seen in the widened wildcard layout; drawn when
    // first needed.
    m_image1 = named(new QLabel(this), "Image1", kChartLeft, 6, 150, 360);

    // Enter runs Find Next; setEditorLayout hands the default over to OK and back again.
    m_cmdSearch->setDefault(true);

    // Tab in reading order: the tabs, the boxes and options, the column of buttons (the
    // settings editor's OK, Cancel and Replace All where Find Next, Replace and Replace All
    // stand), then the lower part, the positions as they are listed.
    QList<QWidget *> chain {m_tabs, m_cmbSearchText, m_cmbReplaceText};
    for (int i = 0; i < m_direction->count(); ++i)
        chain.append(m_direction->button(i));
    chain += {m_chkMatchCase, m_chkSmart, m_chkWholeWord, m_cmdSearch, m_cmdReplace, m_cmdReplaceAll, m_cmdOK,
              m_cmdCancel, m_chkReplaceAll, m_cmdSearchHelp, m_cmdMore, m_chkSpecialChars};
    chain += {m_escapes.begin(), m_escapes.end()};
    for (const int index : kPositionOrder)
        chain.append(positions[size_t(index)]);
    chain += {m_cmbThousandsSep, m_cmbDecimalSep};
    // The chain follows the column and row order here rather than the order in which the widgets
    // were created.
    setTabChain(chain);

    // Handlers. Assignments from code run them as the user's changes do.
    connect(m_cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(m_cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(m_cmdReplaceAll, &QPushButton::clicked, this, [this] { cmdReplaceAll_Click(); });
    connect(m_cmdSearchHelp, &QPushButton::clicked, this,
            [this] { guarded("cmdSearchHelp_Click", [] { Gen_Procs::showHelpNotImplemented(); }); });
    connect(m_cmdMore, &QPushButton::clicked, this, [this] { guarded("cmdMore_Click", [this] { cmdMore_Click(); }); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { guarded("cmdOK_Click", [this] { clickOK(); }); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { guarded("cmdCancel_Click", [this] { onCancel(); }); });
    // A change of tab changes the size and the visible parts, so the layout is rebuilt before the
    // focus goes back to the text box.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        guarded("TabStrip1_Click", [this] {
            arrangeControls();
            restoreFocus();
        });
    });
    for (int i = 0; i < 3; ++i) {
        connect(m_direction->button(i), &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                restoreFocus();
        });
    }
    for (int i = 0; i < 5; ++i) {
        // Unchecking the whole-word box here emits its toggled(false), which the handler below
        // ignores, so the two handlers never call each other in a loop.
        connect(m_position->button(i), &QAbstractButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            // At the start or end of a word is a word test of its own.
            if (i == 0 || i == 1)
                m_chkWholeWord->setChecked(false);
            restoreFocus();
        });
    }
    // Whole words and a word anchor exclude each other. For example, turning on whole words while
    // "At start of word" (index 0) is chosen moves the choice to Anywhere (index 4).
    connect(m_chkWholeWord, &QCheckBox::toggled, this, [this](bool on) {
        const int anchor = m_position->checkedIndex();
        if (on && (anchor == 0 || anchor == 1))
            m_position->setCheckedIndex(4);
    });
    connect(m_chkSpecialChars, &QCheckBox::toggled, this, [this](bool on) {
        for (QPushButton *b : m_escapes)
            b->setEnabled(on);
    });
    // A choice in a separator's list (the list opened, or the arrow keys), even of the item
    // already chosen, gives the focus back for the typing to go on; typing a separator and
    // moving on to another box does not.
    for (QComboBox *sep : {m_cmbThousandsSep, m_cmbDecimalSep})
        connect(sep, &QComboBox::activated, this, [this] { restoreFocus(); });
    // The filter notes the caret when the focus enters or leaves either box.
    m_cmbSearchText->installEventFilter(this);
    m_cmbReplaceText->installEventFilter(this);

    // Gives the new window its collapsed size before Form_Load sets the real state.
    arrangeControls();
}

// ---------------------------------------------------------------------------------------------
// Loading and unloading

void frmSearch::Form_Load()
{
    // An empty history leaves the edit text blank; otherwise the newest entry, at index 0, is
    // shown.
    const auto fill = [](QComboBox *box, const QStringList &entries) {
        box->clear();
        box->addItems(entries);
        if (entries.isEmpty())
            box->setEditText(QString());
        else
            box->setCurrentIndex(0);
    };
    fill(m_cmbSearchText, SearchSettings::loadHistory(SearchSettings::SearchHistory));
    fill(m_cmbReplaceText, SearchSettings::loadHistory(SearchSettings::ReplaceHistory));

    // The stored flags are integers, and only the value 1 turns a box on.
    const SearchSettings s = SearchSettings::load(objectName());
    m_chkWholeWord->setChecked(s.wholeWords == 1);
    m_chkMatchCase->setChecked(s.matchCase == 1);
    m_chkSmart->setChecked(s.smartReplace == 1);
    m_chkSpecialChars->setChecked(s.allowSpecial == 1);
    chooseDirection(s.direction);
    // The click on More below turns the caption over and lays the dialog out.
    m_cmdMore->setText(s.more || m_chkSpecialChars->isChecked() ? kMore : kLess);
    m_position->setCheckedIndex(s.anchor);
    m_cmbDecimalSep->setEditText(s.decimalSep);
    m_cmbThousandsSep->setEditText(s.groupingSep);
    m_tabs->setCurrentIndex(s.tab);
    // For example, with more false and special characters on, the caption becomes "More" and this
    // click makes it "Less", so the dialog opens expanded and the escape buttons can be seen.
    cmdMore_Click();
    gSearch();
}

void frmSearch::Form_Unload()
{
    // The newest entries; the lists themselves keep every entry while the dialog lives.
    const auto keep = [](const QComboBox *box, const QString &section) {
        QStringList entries;
        // Only the first HistoryLength entries are stored. updateMRU puts the newest entry at
        // index 0, so these are the newest.
        for (int i = 0; i < box->count() && i < SearchSettings::HistoryLength; ++i)
            entries << box->itemText(i);
        SearchSettings::saveHistory(section, entries);
    };
    keep(m_cmbSearchText, SearchSettings::SearchHistory);
    keep(m_cmbReplaceText, SearchSettings::ReplaceHistory);

    SearchSettings s;
    s.wholeWords = checked(m_chkWholeWord) ? 1 : 0;
    s.matchCase = checked(m_chkMatchCase) ? 1 : 0;
    s.smartReplace = checked(m_chkSmart) ? 1 : 0;
    s.allowSpecial = checked(m_chkSpecialChars) ? 1 : 0;
    s.direction = direction();
    // Read from the caption, so the stored value is whatever More/Less state is shown at
    // unloading.
    s.more = isExpanded();
    s.tab = m_tabs->currentIndex();
    s.anchor = m_position->checkedIndex();
    s.groupingSep = m_cmbThousandsSep->currentText();
    s.decimalSep = m_cmbDecimalSep->currentText();
    s.save();
}

// ---------------------------------------------------------------------------------------------
// Showing

void frmSearch::showDialog(bool flgReplace)
{
    // Loading first runs Form_Load, which fills the boxes before they are set up for find or
    // replace.
    ensureLoaded();
    m_labReplace->setEnabled(flgReplace);
    m_cmbReplaceText->setEnabled(flgReplace);
    m_cmdReplace->setEnabled(flgReplace);
    m_chkSmart->setEnabled(flgReplace);
    // In a plain search the swap picture is hidden and disabled, so eventFilter ignores presses on
    // it.
    m_imgSwop->setVisible(flgReplace);
    m_imgSwop->setEnabled(flgReplace);
    setWindowTitle(AppInfo::title() + (flgReplace ? QStringLiteral(" Search & Replace") : QStringLiteral(" Search")));
    // The caption set here chooses between find-all and replace-all when the button is clicked.
    m_cmdReplaceAll->setText(flgReplace ? kReplaceAll : kFindAll);
    showModal();
}

void frmSearch::expandDialog()
{
    // Clicks only when the dialog is collapsed; if it is already expanded, nothing happens.
    if (m_cmdMore->text().left(4) == QLatin1String("More"))
        cmdMore_Click();
}

void frmSearch::Form_Activate()
{
    // Each activation starts in the search box. noteBox sets m_replaceBoxLast to false, so
    // restoreFocus returns there and not to the replace box.
    m_cmbSearchText->setFocus(Qt::OtherFocusReason);
    noteBox(m_cmbSearchText);
    restoreFocus();
}

// ---------------------------------------------------------------------------------------------
// The operations

frmSearch::Options frmSearch::startOperation()
{
    // An empty search text adds nothing to the histories and confirms nothing, but the options are
    // still gathered and passed on.
    if (!searchText().isEmpty()) {
        updateMRU();
        // The dialog has no OK: an operation from its buttons confirms the texts and
        // options it runs with.
        if (isVisible())
            confirmRemembered(QStringLiteral("startOperation"));
    }
    Options o;
    o.search = searchText();
    o.replacement = replaceText();
    o.special = checked(m_chkSpecialChars);
    // The three flags come straight from the radio buttons; all three may be false, since
    // chooseDirection can clear the group.
    o.down = m_direction->button(0)->isChecked();
    o.up = m_direction->button(1)->isChecked();
    o.fromStart = m_direction->button(2)->isChecked();
    o.matchCase = checked(m_chkMatchCase);
    o.whole = checked(m_chkWholeWord);
    o.smart = checked(m_chkSmart);
    o.anchor = getAnchor();
    o.decimal = m_cmbDecimalSep->currentText();
    o.thousands = m_cmbThousandsSep->currentText();
    return o;
}

void frmSearch::cmdSearch_Click()
{
    guarded("cmdSearch_Click", [this] {
        ensureLoaded();
        const Options o = startOperation();
        CSearch &engine = gSearch();
        // Tab 0 gives mode 1 (simple) and tab 1 gives mode 2 (wildcard); any other mode is a
        // regular expression, which is searched in the current view's whole text.
        switch (mode()) {
        case 1: engine.SimpleSearch(o.search, o.special, o.up, o.down, o.fromStart, o.matchCase, o.whole); break;
        case 2:
            engine.WildcardSearch(o.search, o.special, o.up, o.fromStart, o.matchCase, o.whole, o.anchor, o.decimal,
                                  o.thousands);
            break;
        default:
            engine.RegExpSearch(SearchHost::current().textView().text(), o.search, o.up, o.fromStart, o.matchCase);
            break;
        }
        restoreFocus();
    });
}

void frmSearch::cmdReplace_Click()
{
    guarded("cmdReplace_Click", [this] {
        const Options o = startOperation();
        CSearch &engine = gSearch();
        switch (mode()) {
        case 1:
            engine.SimpleReplace(o.search, o.replacement, o.special, o.up, o.down, o.fromStart, o.matchCase, o.whole,
                                 o.smart, false);
            break;
        case 2:
            engine.WildcardReplace(o.search, o.replacement, o.special, o.up, o.fromStart, o.matchCase, o.whole, o.smart,
                                   o.anchor, o.decimal, o.thousands, false);
            break;
        default: engine.RegExpReplace(o.search, o.replacement, o.up, o.fromStart, o.matchCase, o.smart, false); break;
        }
        restoreFocus();
    });
}

void frmSearch::cmdReplaceAll_Click()
{
    guarded("cmdReplaceAll_Click", [this] {
        const Options o = startOperation();
        CSearch &engine = gSearch();
        if (m_cmdReplaceAll->text() == kFindAll) {
            // The results window is modal over the dialog; back from it, the search box has
            // the focus again.
            activateOnReturn();
            // Only the wildcard and regular-expression find-alls return a count and are listed
            // afterwards; the simple one's results are not shown from here.
            int count = 0;
            switch (mode()) {
            case 1: engine.SimpleFindAll(o.search, o.special, o.matchCase, o.whole); break;
            case 2:
                count = engine.WildcardFindAll(o.search, o.special, o.matchCase, o.whole, o.anchor, o.decimal,
                                               o.thousands);
                break;
            default:
                count = engine.RegExpFindAll(SearchHost::current().textView().text(), o.search, o.matchCase);
                break;
            }
            // A pattern that cannot be searched for was reported; there is nothing to list.
            if (mode() != 1 && !engine.findAllFailed())
                SearchHost::current().showResults(CSearch::resultsHeading(count, o.search), engine.results());
        } else {
            switch (mode()) {
            case 1:
                engine.SimpleReplaceAll(o.search, o.replacement, o.special, o.matchCase, o.whole, o.smart, false);
                break;
            case 2:
                engine.WildcardReplaceAll(o.search, o.replacement, o.special, o.matchCase, o.whole, o.smart, o.anchor,
                                          o.decimal, o.thousands, false);
                break;
            default: engine.RegExpReplaceAll(o.search, o.replacement, o.matchCase, o.smart, false); break;
            }
        }
        restoreFocus();
    });
}

// Moves each box's current text to the top of its list, removing an exact, case-sensitive
// duplicate first. For example, the list ["b", "a"] with "a" typed becomes ["a", "b"].
void frmSearch::updateMRU()
{
    // The box used last keeps the selection it has now.
    QComboBox *focused = noteFocusedBox();
    // The caret was noted before this loop, because setEditText below moves the caret to the end
    // of the text.
    for (QComboBox *box : {m_cmbReplaceText, m_cmbSearchText}) {
        const QString text = box->currentText();
        const int found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            box->removeItem(found);
        box->insertItem(0, text);
        box->setCurrentIndex(0);
        box->setEditText(text);
    }
    // Setting the text again put the caret at its end.
    if (focused)
        selectIn(focused, m_replaceBoxLast ? m_replaceCaret : m_searchCaret);
}

// ---------------------------------------------------------------------------------------------
// Layout

bool frmSearch::isExpanded() const
{
    // True only when the caption starts with "Less"; any other caption counts as collapsed.
    return m_cmdMore->text().left(4) == QLatin1String("Less");
}

int frmSearch::mode() const
{
    // Turns the tab index 0 to 2 into the engine's mode 1 to 3.
    return m_tabs->currentIndex() + 1;
}

void frmSearch::cmdMore_Click()
{
    m_cmdMore->setText(m_cmdMore->text().left(4) == QLatin1String("More") ? kLess : kMore);
    arrangeControls();
    restoreFocus();
}

// Works out the window's size from the tab and the More/Less state, then shows, hides, enables and
// disables the parts so that a hidden control never takes the focus.
void frmSearch::arrangeControls()
{
    const int tab = m_tabs->currentIndex();
    const bool regExp = tab == 2;
    int width = kWidth;
    int height = kCollapsedHeight;
    const bool expanded = isExpanded();
    if (expanded) {
        if (tab == 0) {
            height = kSimpleHeight;
        } else if (tab == 1) {
            height = kWildcardHeight;
            width = kWideWidth;
        }
        m_chkWholeWord->setEnabled(!regExp);
        m_chkSpecialChars->setVisible(!regExp);
        m_chkSpecialChars->setEnabled(!regExp);
        m_picMoreArrowDown->hide();
        m_picMoreArrowUp->show();
    } else {
        m_picMoreArrowDown->show();
        m_picMoreArrowUp->hide();
        m_chkSpecialChars->hide();
        m_chkSpecialChars->setEnabled(false);
        // Whole words mean nothing to a regular expression, open or closed.
        m_chkWholeWord->setEnabled(!regExp);
    }
    // What the dialog's size leaves out of view is hidden, so that Tab never reaches it: the
    // lower part on the regular-expression tab, the wildcard frames on the other two.
    m_frame3->setVisible(expanded && !regExp);
    m_fraWildcardPosition->setVisible(expanded && tab == 1);
    m_frame4->setVisible(expanded && tab == 1);
    // The arrows stay visible on the regular-expression tab but are disabled, like the More
    // button.
    m_picMoreArrowDown->setEnabled(!expanded && !regExp);
    m_picMoreArrowUp->setEnabled(expanded && !regExp);
    m_cmbThousandsSep->setEnabled(expanded);
    m_cmbDecimalSep->setEnabled(expanded);
    for (int i = 0; i < m_position->count(); ++i)
        m_position->button(i)->setEnabled(expanded);
    for (QPushButton *b : m_escapes)
        b->setEnabled(expanded);
    m_cmdMore->setEnabled(!regExp);

    // The chart is drawn once, the first time the wide layout is needed, in the dialog's font.
    if (width == kWideWidth && m_image1->pixmap().isNull())
        m_image1->setPixmap(SearchPictures::wildcardChart(font()));
    // For example, at 96 dots per inch (15 twips a pixel), the width 7080 - 90 = 6990 twips gives
    // 466 pixels, and the collapsed height 3555 - 435 = 3120 twips gives 208.
    const int w = Twips::toPixelsRounded(width - kFrameTwipsWidth);
    const int h = Twips::toPixelsRounded(height - kFrameTwipsHeight);
    // The panel fills the window's height below its own top, less a 6-pixel margin.
    m_panel->resize(kPanelWidth, h - m_panel->y() - 6);
    // The window is resized only when its fixed size actually changes.
    if (minimumSize() != QSize(w, h) || maximumSize() != QSize(w, h))
        setFixedSize(w, h);
}

// ---------------------------------------------------------------------------------------------
// Focus and caret

void frmSearch::noteBox(QComboBox *box)
{
    // A selection is stored as its start and length; without one, only the cursor position is
    // stored.
    const QLineEdit *edit = box->lineEdit();
    Caret caret;
    if (edit->hasSelectedText()) {
        caret.start = edit->selectionStart();
        caret.length = int(edit->selectedText().size());
    } else {
        caret.start = edit->cursorPosition();
    }
    // The box noted last is the one that restoreFocus and insertAtCaret use.
    m_replaceBoxLast = box == m_cmbReplaceText;
    (m_replaceBoxLast ? m_replaceCaret : m_searchCaret) = caret;
}

bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cmbSearchText || watched == m_cmbReplaceText) {
        // The caret is noted both on entering a box and on a validating focus-out, so it survives
        // a click on a button.
        if (event->type() == QEvent::FocusIn || isValidatingFocusOut(event))
            noteBox(static_cast<QComboBox *>(watched));
    } else if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_imgSwop && m_imgSwop->isEnabled()) {
            guarded("imgSwop_Click", [this] { imgSwop_Click(); });
            return true;
        }
        if ((watched == m_picMoreArrowDown || watched == m_picMoreArrowUp)
            && static_cast<QWidget *>(watched)->isEnabled()) {
            guarded("picMoreArrow_Click", [this] { cmdMore_Click(); });
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

// Returns null, and leaves the last note as it was, when neither text box has the focus.
QComboBox *frmSearch::noteFocusedBox()
{
    QWidget *focus = focusWidget();
    if (focus != m_cmbSearchText && focus != m_cmbReplaceText)
        return nullptr;
    auto *box = static_cast<QComboBox *>(focus);
    noteBox(box);
    return box;
}

void frmSearch::selectIn(QComboBox *box, Caret caret)
{
    QLineEdit *edit = box->lineEdit();
    const int size = int(edit->text().size());
    // Clamps to the current text. For example, with the text "abc", start 5 and length 2 become
    // start 3 and length 0, so the cursor goes to the end.
    const int start = qBound(0, caret.start, size);
    const int length = qBound(0, caret.length, size - start);
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
}

void frmSearch::restoreFocus()
{
    // Does nothing while the dialog is hidden, as happens when an operation is run from outside
    // it.
    if (!isVisible())
        return;
    noteFocusedBox();
    QComboBox *box = m_replaceBoxLast ? m_cmbReplaceText : m_cmbSearchText;
    // A disabled replace box, in a plain search, keeps the focus where it is.
    if (!box->isEnabled())
        return;
    box->setFocus(Qt::OtherFocusReason);
    selectIn(box, m_replaceBoxLast ? m_replaceCaret : m_searchCaret);
}

// Replaces the noted selection with the escape and puts the cursor after it. For example, with
// "a,b" and the comma selected (start 1, length 1), "\t" gives "a\tb" with the cursor at 3.
void frmSearch::insertAtCaret(const QString &escape)
{
    noteFocusedBox();
    QComboBox *box = m_replaceBoxLast ? m_cmbReplaceText : m_cmbSearchText;
    const Caret caret = m_replaceBoxLast ? m_replaceCaret : m_searchCaret;
    const QString text = box->currentText();
    const int start = qBound(0, caret.start, int(text.size()));
    const int length = qBound(0, caret.length, int(text.size()) - start);
    box->setEditText(text.left(start) + escape + text.mid(start + length));
    box->setFocus(Qt::OtherFocusReason);
    box->lineEdit()->setCursorPosition(start + int(escape.size()));
}

// Swaps the two edit texts; the history lists stay as they are.
void frmSearch::imgSwop_Click()
{
    const QString search = searchText();
    setSearchText(replaceText());
    m_cmbReplaceText->setEditText(search);
}

// ---------------------------------------------------------------------------------------------
// Options, keys and the texts

QString frmSearch::searchText() const
{
    // The edit text as typed, not necessarily an entry of the list.
    return m_cmbSearchText->currentText();
}

void frmSearch::setSearchText(const QString &text)
{
    m_cmbSearchText->setEditText(text);
}

QString frmSearch::replaceText() const
{
    return m_cmbReplaceText->currentText();
}

// The OptionGroup's checked index; it follows the caption order (0 and 1 are the word anchors, 4
// is Anywhere).
int frmSearch::getAnchor() const
{
    return m_position->checkedIndex();
}

// Up is tested before Down and From Start; Direction::None is returned when no direction is
// checked.
SearchSettings::Direction frmSearch::direction() const
{
    using Direction = SearchSettings::Direction;
    if (m_direction->button(1)->isChecked())
        return Direction::Up;
    if (m_direction->button(0)->isChecked())
        return Direction::Down;
    if (m_direction->button(2)->isChecked())
        return Direction::FromStart;
    return Direction::None;
}

void frmSearch::chooseDirection(SearchSettings::Direction direction)
{
    using Direction = SearchSettings::Direction;
    switch (direction) {
    case Direction::Down: m_direction->setCheckedIndex(0); break;
    case Direction::Up: m_direction->setCheckedIndex(1); break;
    case Direction::FromStart: m_direction->setCheckedIndex(2); break;
    // -1 clears the whole group, so no direction is checked.
    case Direction::None: m_direction->setCheckedIndex(-1); break;
    }
}

// Maps the public direction onto the stored one; there is no public choice for None.
void frmSearch::setDirection(SearchDirection direction)
{
    switch (direction) {
    case SearchDirection::Up: chooseDirection(SearchSettings::Direction::Up); break;
    case SearchDirection::Down: chooseDirection(SearchSettings::Direction::Down); break;
    case SearchDirection::FromStart: chooseDirection(SearchSettings::Direction::FromStart); break;
    }
}

bool frmSearch::keyDown(QWidget *control, int keyCode, int shift)
{
    Q_UNUSED(control);
    using namespace KeyTranslation;
    // Escape without modifiers cancels. Ctrl+Shift+Alt+R turns a wildcard pattern into a regular
    // expression. Returning true consumes the key; anything else goes on to the control.
    if (keyCode == vbKeyEscape && shift == 0) {
        onCancel();
        return true;
    }
    if (keyCode == 'R' && shift == (vbShiftMask | vbCtrlMask | vbAltMask)) {
        ConvertToRegExp();
        return true;
    }
    return false;
}

void frmSearch::ConvertToRegExp()
{
    // Only a wildcard pattern can be converted, so the key does nothing on the other tabs.
    if (m_tabs->currentIndex() != 1)
        return;
    // If the translation throws, the error is reported and both the text and the tab stay as they
    // were.
    try {
        const QString pattern = gSearch().translateWildcardsToRegExp(
            searchText(), checked(m_chkSpecialChars), checked(m_chkWholeWord), getAnchor(),
            m_cmbThousandsSep->currentText(), m_cmbDecimalSep->currentText());
        setSearchText(pattern);
        // Moving to the regular-expression tab runs the tab handler, which lays the dialog out
        // again.
        m_tabs->setCurrentIndex(2);
    } catch (const VbError &e) {
        Gen_Procs::reportError(objectName(), QStringLiteral("ConvertToRegExp"), e);
    }
}

// ---------------------------------------------------------------------------------------------
// The settings editor

QString frmSearch::getSettings(const QString &sDetails, bool flgReplace)
{
    // Must be set before the base call, because applying, showing and writing the settings all
    // read it.
    m_editReplace = flgReplace;
    return DialogBase::getSettings(sDetails);
}

// Takes a snapshot of every control that the editor can change, so that settingsRestore can put
// the dialog back afterwards.
void frmSearch::settingsRemember()
{
    Snapshot &s = m_remembered;
    s.tab = m_tabs->currentIndex();
    s.find = searchText();
    s.replace = replaceText();
    s.matchCase = checked(m_chkMatchCase);
    s.wholeWords = checked(m_chkWholeWord);
    s.specialChars = checked(m_chkSpecialChars);
    s.smartReplace = checked(m_chkSmart);
    s.replaceAll = checked(m_chkReplaceAll);
    s.direction = m_direction->checkedIndex();
    s.anchor = m_position->checkedIndex();
    s.decimalSep = m_cmbDecimalSep->currentText();
    s.groupingSep = m_cmbThousandsSep->currentText();
    s.escapesEnabled = m_escapes[0]->isEnabled();
    s.expanded = isExpanded();
}

void frmSearch::settingsApply(const CParams &params, const Apply &apply)
{
    using S = SearchActionSettings;
    const auto arg = [&params](const char *key) { return params.arg(QLatin1String(key)); };
    // A mode that cannot be taken leaves the tab, and the keys follow the tab.
    int mode = this->mode();
    // If the Mode value cannot be read, mode stays on the current tab. The keys below then follow
    // it: special characters are skipped for regular expressions, and the anchor and separators
    // are read only in wildcard mode.
    apply([&] {
        const int chosen = S::modeOf(arg("Mode"));
        m_tabs->setCurrentIndex(chosen - 1);
        mode = chosen;
    });
    apply([&] { setSearchText(arg("Find")); });
    apply([&] { m_chkMatchCase->setChecked(S::boxOf(arg("MatchCase"))); });
    apply([&] { m_chkWholeWord->setChecked(S::boxOf(arg("WholeWords"))); });
    if (mode != 3)
        apply([&] { m_chkSpecialChars->setChecked(S::boxOf(arg("SpecialChars"))); });
    apply([&] {
        const SearchSettings::Direction d = S::directionOf(arg("Direction"));
        // A direction that reads as None leaves the current choice unchanged.
        if (d != SearchSettings::Direction::None)
            chooseDirection(d);
    });
    // The replace keys are read only when the dialog is editing a replace action.
    if (m_editReplace) {
        apply([&] { m_cmbReplaceText->setEditText(arg("Replace")); });
        apply([&] { m_chkSmart->setChecked(S::boxOf(arg("SmartReplace"))); });
        apply([&] { m_chkReplaceAll->setChecked(S::boxOf(arg("ReplaceAll"))); });
    }
    if (mode == 2) {
        apply([&] { m_position->setCheckedIndex(S::anchorOf(arg("Anchor"))); });
        apply([&] { m_cmbDecimalSep->setEditText(arg("DecimalSep")); });
        apply([&] { m_cmbThousandsSep->setEditText(arg("GroupingSep")); });
    }
}

void frmSearch::settingsWrite(SettingsStringWriter &settings) const
{
    SearchActionSettings s;
    s.mode = mode();
    s.find = searchText();
    s.matchCase = checked(m_chkMatchCase);
    // The first chosen of Down, Up and From Start.
    for (int i = 0; i < 3; ++i) {
        // The first checked option wins; if none is checked, s.direction keeps its default.
        if (m_direction->button(i)->isChecked()) {
            s.direction = i == 0 ? SearchSettings::Direction::Down
                                 : (i == 1 ? SearchSettings::Direction::Up : SearchSettings::Direction::FromStart);
            break;
        }
    }
    s.wholeWords = checked(m_chkWholeWord);
    s.specialChars = checked(m_chkSpecialChars);
    s.replace = replaceText();
    s.smartReplace = checked(m_chkSmart);
    s.replaceAll = checked(m_chkReplaceAll);
    s.anchor = getAnchor();
    s.decimalSep = m_cmbDecimalSep->currentText();
    s.groupingSep = m_cmbThousandsSep->currentText();
    // A search text or replacement with a comma and a space can still be written: with the
    // escapes that the engine reads for them.
    const auto advice = [](bool readsEscapes) {
        const QString escapes = QStringLiteral("write the comma as \\u002C or the space as \\u0020.");
        return QStringLiteral("Instead, ")
               + (readsEscapes ? escapes : QStringLiteral("turn on \"Allow special characters\" and ") + escapes);
    };
    // Each box goes to write with its label and its advice text; the separators carry no advice.
    SearchActionSettings::Boxes boxes;
    boxes.find = {m_cmbSearchText, QStringLiteral("Find"), advice(s.findReadsEscapes())};
    boxes.replace = {m_cmbReplaceText, QStringLiteral("Replace with"), advice(s.replaceReadsEscapes())};
    boxes.decimalSep = {m_cmbDecimalSep, QStringLiteral("Decimal separator"), QString()};
    boxes.groupingSep = {m_cmbThousandsSep, QStringLiteral("Thousands separator"), QString()};
    s.write(settings, m_editReplace, boxes);
}

void frmSearch::settingsRestore()
{
    const Snapshot &s = m_remembered;
    m_tabs->setCurrentIndex(s.tab);
    setSearchText(s.find);
    m_cmbReplaceText->setEditText(s.replace);
    m_chkMatchCase->setChecked(s.matchCase);
    m_chkWholeWord->setChecked(s.wholeWords);
    m_chkSpecialChars->setChecked(s.specialChars);
    m_chkSmart->setChecked(s.smartReplace);
    m_chkReplaceAll->setChecked(s.replaceAll);
    m_direction->setCheckedIndex(s.direction);
    m_position->setCheckedIndex(s.anchor);
    m_cmbDecimalSep->setEditText(s.decimalSep);
    m_cmbThousandsSep->setEditText(s.groupingSep);
    // The lower part, opened to show a separator the editor refused, closes again.
    if (isExpanded() != s.expanded)
        cmdMore_Click();
    // Must come after the More click, because arrangeControls sets the escape buttons to the
    // expanded state.
    for (QPushButton *b : m_escapes)
        b->setEnabled(s.escapesEnabled);
}

void frmSearch::settingsShowBox(QWidget *control)
{
    // The separators lie in the lower part, so the dialog expands before one of them is shown.
    if (control == m_cmbDecimalSep || control == m_cmbThousandsSep)
        expandDialog();
    DialogBase::settingsShowBox(control);
}

void frmSearch::settingsShow()
{
    // showDialog is modal, so the editor layout lasts exactly while the editor is open, and the
    // normal layout returns after it closes.
    setEditorLayout(true);
    // Leaving in any other way than OK counts as Cancel.
    mflgCancel = true;
    showDialog(m_editReplace);
    setEditorLayout(false);
}

void frmSearch::setEditorLayout(bool editor)
{
    for (QPushButton *b : {m_cmdSearch, m_cmdReplace, m_cmdReplaceAll}) {
        b->setVisible(!editor);
        b->setEnabled(!editor);
    }
    for (QPushButton *b : {m_cmdOK, m_cmdCancel}) {
        b->setVisible(editor);
        b->setEnabled(editor);
    }
    // The Replace All box exists only for replace actions, in the editor layout.
    m_chkReplaceAll->setVisible(editor && m_editReplace);
    m_chkReplaceAll->setEnabled(editor && m_editReplace);
    // Enter runs OK in the editor layout and Find Next in the normal one.
    m_cmdOK->setDefault(editor);
    m_cmdSearch->setDefault(!editor);
    // Back in the normal layout the dialog is as a search expects it: the search box has the
    // focus (not a control that happened to follow the hidden OK button).
    if (!editor) {
        // Noting the box also sets m_replaceBoxLast to false, so a later restoreFocus returns to
        // the search box.
        m_cmbSearchText->setFocus(Qt::OtherFocusReason);
        noteBox(m_cmbSearchText);
    }
}
