/*
 * Builds "Choose Symbol", which holds a font list, a range list, a grid of characters sixteen to a
 * row, a box collecting the chosen characters and a Select button. Changing the font or the range
 * refills the grid, and a double click or Select appends the grid's character to the box. m_family
 * holds the requested family, and m_settingFont keeps a programmatic change of the font list from
 * overwriting it. pick loads the dialog, brings back the stored font when it differs, clears the
 * box and shows the dialog modally. onOK stores the family that was in use.
 */
#include "powerbuttons/dialogs/dlgcharpicker.h"

#include "core/platform/settings/settingsstore.h"
#include "core/settings/settingnames.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// first and last are code points, and both are inclusive.
struct Range {
    const char *name;
    char32_t first;
    char32_t last;
};

// Ranges that hold symbols suited to a button face.
constexpr Range kRanges[] = {
    {"Basic Latin", 0x21, 0x7E},
    {"Latin-1 Supplement", 0xA1, 0xFF},
    {"Greek", 0x391, 0x3C9},
    {"General Punctuation", 0x2010, 0x205E},
    {"Currency Symbols", 0x20A0, 0x20C0},
    {"Letterlike Symbols", 0x2100, 0x214F},
    {"Arrows", 0x2190, 0x21FF},
    {"Mathematical Operators", 0x2200, 0x22FF},
    {"Miscellaneous Technical", 0x2300, 0x23FF},
    {"Enclosed Alphanumerics", 0x2460, 0x24FF},
    {"Box Drawing and Block Elements", 0x2500, 0x259F},
    {"Geometric Shapes", 0x25A0, 0x25FF},
    {"Miscellaneous Symbols", 0x2600, 0x26FF},
    {"Dingbats", 0x2700, 0x27BF},
    {"Miscellaneous Symbols and Arrows", 0x2B00, 0x2BFF},
    {"Pictographs", 0x1F300, 0x1F5FF},
    {"Emoticons", 0x1F600, 0x1F64F},
};

// The number of grid columns. The row count is derived from it, so it is not fixed.
constexpr int kColumns = 16;

// The font the picker last showed.
const SettingNames::Section kSection(QStringLiteral("CharPicker"));
const QString kFont = kSection.value(QStringLiteral("Font"));

} // namespace

QString dlgCharPicker::fontSection()
{
    return kSection;
}

QString dlgCharPicker::fontKey()
{
    return kFont;
}

dlgCharPicker::dlgCharPicker() : DialogBase(QStringLiteral("dlgCharPicker"), QStringLiteral("Choose Symbol"))
{
    cboFont = new QFontComboBox(this);
    cboFont->setObjectName(QStringLiteral("cboFont"));
    cboRange = new QComboBox(this);
    cboRange->setObjectName(QStringLiteral("cboRange"));
    // The names are added in kRanges order, so the list's index is the index into kRanges that
    // fillGrid uses.
    cboRange->addItems(rangeNames());

    grdChars = new QTableWidget(this);
    grdChars->setObjectName(QStringLiteral("grdChars"));
    grdChars->setColumnCount(kColumns);
    grdChars->horizontalHeader()->hide();
    grdChars->verticalHeader()->hide();
    grdChars->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdChars->horizontalHeader()->setDefaultSectionSize(30);
    grdChars->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdChars->verticalHeader()->setDefaultSectionSize(30);
    grdChars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdChars->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrow keys move among the characters; Tab goes on to the next control.
    grdChars->setTabKeyNavigation(false);
    // Sixteen 30-pixel columns plus 24 pixels make 504 pixels wide, and eight 30-pixel rows make
    // 240 high.
    grdChars->setMinimumSize(kColumns * 30 + 24, 8 * 30);

    txtChars = new QLineEdit(this);
    txtChars->setObjectName(QStringLiteral("txtChars"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // Focus on Select does not make it the button Enter presses.
    cmdSelect->setAutoDefault(false);

    auto *top = new QGridLayout;
    auto *fontLabel = new QLabel(QStringLiteral("&Font:"), this);
    fontLabel->setBuddy(cboFont);
    auto *rangeLabel = new QLabel(QStringLiteral("&Characters:"), this);
    rangeLabel->setBuddy(cboRange);
    top->addWidget(fontLabel, 0, 0);
    top->addWidget(cboFont, 0, 1);
    top->addWidget(rangeLabel, 1, 0);
    top->addWidget(cboRange, 1, 1);

    auto *chosen = new QHBoxLayout;
    auto *charsLabel = new QLabel(QStringLiteral("Characters to use:"), this);
    charsLabel->setBuddy(txtChars);
    chosen->addWidget(charsLabel);
    chosen->addWidget(txtChars, 1);
    chosen->addWidget(cmdSelect);

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(grdChars, 1);
    left->addLayout(chosen);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(okCancelColumn());

    // When showFont sets the list, this handler still refills the grid, but m_settingFont keeps
    // m_family as the family requested. A user choice replaces it.
    connect(cboFont, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        guarded("cboFont_Change", [this, font] {
            if (!m_settingFont)
                m_family = font.family();
            fillGrid();
        });
    });
    connect(cboRange, &QComboBox::currentIndexChanged, this, [this] { guarded("cboRange_Click", [this] { fillGrid(); }); });
    connect(grdChars, &QTableWidget::itemDoubleClicked, this,
            [this](QTableWidgetItem *item) { guarded("grdChars_DblClick", [this, item] { addCharacter(item); }); });
    // currentItem can be null, for example on an empty cell of the last row. addCharacter ignores
    // that case.
    connect(cmdSelect, &QPushButton::clicked, this,
            [this] { guarded("cmdSelect_Click", [this] { addCharacter(grdChars->currentItem()); }); });
}

QStringList dlgCharPicker::rangeNames()
{
    QStringList names;
    for (const Range &range : kRanges)
        names.append(QLatin1String(range.name));
    return names;
}

void dlgCharPicker::Form_Load()
{
    // When the setting is empty, showFont falls back to the font the list currently shows.
    showFont(Settings::get(fontSection(), fontKey()));
}

void dlgCharPicker::showFont(const QString &family)
{
    // The family asked for stays the picker's font (the list may show the font that stands
    // in for it) until the user chooses another.
    m_family = family.isEmpty() ? cboFont->currentFont().family() : family;
    m_settingFont = true;
    cboFont->setCurrentFont(QFont(m_family));
    m_settingFont = false;
    fillGrid();
}

void dlgCharPicker::fillGrid()
{
    // currentIndex is -1 when nothing is selected, and the clamp turns that into the first range.
    const int index = qBound(0, cboRange->currentIndex(), int(std::size(kRanges)) - 1);
    const Range &range = kRanges[index];
    QFont font(m_family);
    font.setPointSize(14);
    QStringList cells;
    // Unassigned code points are skipped, so cells are packed with no gaps. A cell's position
    // therefore need not match its offset in the range, and the tooltip gives the code.
    for (char32_t code = range.first; code <= range.last; ++code) {
        if (QChar::category(code) == QChar::Other_NotAssigned)
            continue;
        cells.append(QString::fromUcs4(&code, 1));
    }
    grdChars->clearContents();
    // The row count rounds up. Basic Latin has 94 characters, so (94 + 15) / 16 gives 6 rows, and
    // the last row is partly empty.
    grdChars->setRowCount(int((cells.size() + kColumns - 1) / kColumns));
    for (int i = 0; i < cells.size(); ++i) {
        auto *item = new QTableWidgetItem(cells.at(i));
        item->setFont(font);
        item->setTextAlignment(Qt::AlignCenter);
        // The code is padded to at least four hex digits and upper-cased. 0xA9 gives "U+00A9", and
        // 0x1F600 gives "U+1F600".
        item->setToolTip(QStringLiteral("U+%1").arg(uint(cells.at(i).toUcs4().value(0)), 4, 16, QLatin1Char('0')).toUpper());
        grdChars->setItem(i / kColumns, i % kColumns, item);
    }
    // The box shows the chosen characters in the grid's family but keeps its own point size.
    txtChars->setFont(QFont(m_family, txtChars->font().pointSize()));
}

void dlgCharPicker::addCharacter(const QTableWidgetItem *item)
{
    if (item && !item->text().isEmpty())
        txtChars->setText(txtChars->text() + item->text());
}

QString dlgCharPicker::pick()
{
    ensureLoaded();
    // The stored font is read again on each call. The grid is refilled only when the stored font
    // differs from the family the dialog already shows.
    const QString family = Settings::get(fontSection(), fontKey());
    if (family != m_family)
        showFont(family);
    txtChars->clear();
    // The result is the empty text unless mflgCancel has been cleared by the time showModal
    // returns.
    mflgCancel = true;
    showModal();
    return mflgCancel ? QString() : txtChars->text();
}

void dlgCharPicker::onOK()
{
    // The family is stored before the base OK handling closes the dialog.
    Settings::save(fontSection(), fontKey(), m_family);
    DialogBase::onOK();
}
