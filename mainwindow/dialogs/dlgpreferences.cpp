/*
 * Builds and runs the Options dialog: five tabs of controls made in code, their signals routed
 * through guarded handlers, and an Apply that writes the settings back. Form_Load fills the check
 * boxes, the extension list and the domain choice from remembered values. init, which showOnTab
 * runs each time the dialog is shown, takes the current fonts, the font in use, the spelling
 * provider and the last update check. Edits stay in the widgets and in m_workingFont until
 * cmdApply_Click writes them in ten independent steps and flushes. OK applies and then closes;
 * Cancel reloads through Form_Load. m_takenFont and m_writtenExtensions hold what was last read or
 * written, so Apply writes fonts and extensions only when they have changed.
 */
#include "mainwindow/dialogs/dlgpreferences.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/system/modfileext.h"
#include "core/platform/services/fontpicker.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "core/settings/settingsflush.h"
#include "core/system/tldlists.h"
#include "mainwindow/dialogs/preferencesactions.h"
#include "mainwindow/dialogs/previewfonts.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "spelling/dialogs/dlghunspelllanguage.h"
#include "spelling/dialogs/dlgspelllanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

const SettingNames::Section &kPreferences = PreferenceNames::section;
const QString &kShowTips = PreferenceNames::ShowTips;
const QString &kSounds = PreferenceNames::Sounds;
const QString &kCheckUpdates = PreferenceNames::CheckUpdates;
const QString &kAllowStats = PreferenceNames::AllowStats;
const QString &kTldFull = PreferenceNames::TldFull;
const QString &kFontUseProp = PreferenceNames::FontUseProp;
const SettingNames::Section &kExtensions = PreferenceNames::userFileExtensions;
const SettingNames::Section &kSpelling = PreferenceNames::spelling;
const QString &kProvider = PreferenceNames::Provider;

// Names the members of a control array. For example, indexed("txtFont", 1) gives "txtFont(1)".
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The order of the extension list: without regard to case, equal texts by their codes.
bool caseFreeLess(const QString &a, const QString &b)
{
    // For example, "txt" and "TXT" are equal without regard to case, so the codes decide: 'T' (84)
    // is less than 't' (116), and "TXT" sorts first. The order of "zip", "txt", "Doc", "TXT"
    // becomes "Doc", "TXT", "txt", "zip".
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// The text form used for the font bold and italic values and for the full-domain-list setting.
QString truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The "1" or "0" form stored for the General and Updates check boxes.
QString checkValue(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The size as stored: the number with at most four decimals.
QString sizeText(double size)
{
    // For example, 10.123456 becomes 101234.56, which rounds to 101235 and divides back to
    // 10.1235.
    return Vb::str(std::round(size * 10000.0) / 10000.0);
}

// A display font's four stored values: name, bold, italic, size.
QStringList fontValues(const QFont &font)
{
    // The order matches the four keys written in Apply step 4. Comparing the whole list detects a
    // change in any of the four values.
    return {font.family(), truth(font.bold()), truth(font.italic()), sizeText(font.pointSizeF())};
}

// One step of Apply: a failure is ignored and the next step runs.
void step(const std::function<void()> &work)
{
    // Only VbError and std::bad_alloc are swallowed here; any other exception leaves
    // cmdApply_Click.
    try {
        work();
    } catch (const VbError &) {
    } catch (const std::bad_alloc &) {
    }
}

// The pictures of the dialog's images, drawn rather than shipped.
constexpr QSize kImageSize(22, 22);
// Matches the 150 by 24 rectangle that logoPicture draws into.
constexpr QSize kLogoSize(150, 24);

// A large "A" with a smaller "a" placed right and lower, both within the 22 by 22 image.
QPixmap fontPicture()
{
    QPixmap p(kImageSize);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(16);
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(QColor(30, 60, 150));
    painter.drawText(QRect(0, 0, 14, 20), Qt::AlignCenter, QStringLiteral("A"));
    f.setPixelSize(11);
    painter.setFont(f);
    painter.setPen(QColor(150, 40, 40));
    painter.drawText(QRect(11, 6, 11, 14), Qt::AlignCenter, QStringLiteral("a"));
    return p;
}

// A grey rounded panel with three dots centred at x 6, 11 and 16.
QPixmap configurePicture()
{
    QPixmap p(kImageSize);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(235, 235, 235));
    painter.drawRoundedRect(QRectF(1.5, 4.5, 19, 13), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPointF(6.0 + 5.0 * i, 11.0), 1.6, 1.6);
    return p;
}

// A white rounded box with the text centred. The half-pixel offsets keep the one-pixel border on
// whole pixels.
QPixmap logoPicture(const QString &text, const QColor &fore, bool italic)
{
    QPixmap p(kLogoSize);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 149, 23), 3, 3);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    f.setBold(true);
    f.setItalic(italic);
    painter.setFont(f);
    painter.setPen(fore);
    painter.drawText(QRect(0, 0, 150, 24), Qt::AlignCenter, text);
    return p;
}

} // namespace

dlgPreferences::dlgPreferences() : DialogBase(QStringLiteral("dlgPreferences"), QStringLiteral("Options"))
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Tab indexes follow this order of addition; showOnTab and focusExtensionBox select and test
    // tabs by index.
    SSTab1->addTab(makeDisplayTab(), QStringLiteral("Display"));
    SSTab1->addTab(makeExtensionsTab(), QStringLiteral("Extensions"));
    SSTab1->addTab(makeGeneralTab(), QStringLiteral("General"));
    SSTab1->addTab(makeSpellingTab(), QStringLiteral("Spelling"));
    SSTab1->addTab(makeUpdatesTab(), QStringLiteral("Updates"));

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    OKButton = makeButton("OKButton", QStringLiteral("OK"));
    // Makes Enter press OK.
    OKButton->setDefault(true);
    CancelButton = makeButton("CancelButton", QStringLiteral("Cancel"));
    cmdApply = makeButton("cmdApply", QStringLiteral("&Apply"));
    cmdHelp = makeButton("cmdHelp", QStringLiteral("&Help"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {OKButton, CancelButton, cmdApply, cmdHelp})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    // One size for every tab.
    layout->activate();
    // After activate, the size hint covers the largest tab, and fixing it to that size stops the
    // dialog from being resized.
    setFixedSize(sizeHint());

    // Must run after every control has been created, because it connects to each control pointer.
    connectControls();
}

// Creates an auto-raised tool button that takes no focus, so Tab skips it. Its icon is added later
// by drawPictures.
QToolButton *dlgPreferences::makeImage(QWidget *parent, const QString &name, const QString &tooltip, QSize size)
{
    auto *image = new QToolButton(parent);
    image->setObjectName(name);
    image->setToolTip(tooltip);
    image->setAutoRaise(true);
    image->setIconSize(size);
    image->setFocusPolicy(Qt::NoFocus);
    return image;
}

void dlgPreferences::drawPictures()
{
    // Drawn when the dialog is first shown: start-up loads the dialog without showing it.
    if (m_picturesDrawn)
        return;
    // Set before drawing, so every later show returns at once.
    m_picturesDrawn = true;
    const QIcon font(fontPicture());
    const QIcon configure(configurePicture());
    for (QToolButton *image : Image1)
        image->setIcon(font);
    // The four configure buttons share one icon; both font buttons share the other.
    for (QToolButton *image : {imgBrowse, Image2, Image3, Image6})
        image->setIcon(configure);
    Image4->setIcon(QIcon(logoPicture(QStringLiteral("After the Deadline"), QColor(40, 40, 40), false)));
    Image5->setIcon(QIcon(logoPicture(QStringLiteral("Ginger"), QColor(225, 110, 20), true)));
}

// Row 0 holds the title. Rows 1 and 2 hold a label, a read-only field and a chooser button for
// font 0 (proportional) and font 1 (fixed). Rows 3 and 4 hold the radio buttons, and row 5 holds
// word wrap. The fields get text only from FontDescription.
QWidget *dlgPreferences::makeDisplayTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    auto *title = new QLabel(QStringLiteral("Select font for text display"), tab);
    title->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(title, 0, 0, 1, 3);
    const QString captions[2] = {QStringLiteral("Proportional Font:"), QStringLiteral("Fixed-width Font:")};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], tab);
        label->setObjectName(indexed("labFont", i));
        txtFont[size_t(i)] = new QLineEdit(tab);
        txtFont[size_t(i)]->setObjectName(indexed("txtFont", i));
        txtFont[size_t(i)]->setReadOnly(true);
        txtFont[size_t(i)]->setMinimumWidth(220);
        Image1[size_t(i)] = makeImage(tab, indexed("Image1", i), QStringLiteral("Choose font"), kImageSize);
        grid->addWidget(label, 1 + i, 0);
        grid->addWidget(txtFont[size_t(i)], 1 + i, 1);
        grid->addWidget(Image1[size_t(i)], 1 + i, 2);
    }
    // Button ids 0 and 1 equal the font index; the group makes the two buttons exclusive.
    m_propGroup = new QButtonGroup(this);
    const QString options[2] = {QStringLiteral("Use &Proportional font"), QStringLiteral("Use &Fixed font")};
    for (int i = 0; i < 2; ++i) {
        optProp[size_t(i)] = new QRadioButton(options[i], tab);
        optProp[size_t(i)]->setObjectName(indexed("optProp", i));
        m_propGroup->addButton(optProp[size_t(i)], i);
        grid->addWidget(optProp[size_t(i)], 3 + i, 0, 1, 3);
    }
    chkWordwrap = new QCheckBox(QStringLiteral("Word wrap (display only)"), tab);
    chkWordwrap->setObjectName(QStringLiteral("chkWordwrap"));
    grid->addWidget(chkWordwrap, 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    return tab;
}

QWidget *dlgPreferences::makeExtensionsTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *title = new QLabel(QStringLiteral("File extensions"), tab);
    title->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(title);

    auto *row = new QHBoxLayout;
    txtExt = new QLineEdit(tab);
    txtExt->setObjectName(QStringLiteral("txtExt"));
    cmdAdd = new QPushButton(QStringLiteral("A&dd"), tab);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdRemove = new QPushButton(QStringLiteral("&Remove"), tab);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    // Stays disabled until a list row is chosen; lstExtensions_Click enables it.
    cmdRemove->setEnabled(false);
    row->addWidget(txtExt, 1);
    row->addWidget(cmdAdd);
    row->addWidget(cmdRemove);
    layout->addLayout(row);

    lstExtensions = new QListWidget(tab);
    lstExtensions->setObjectName(QStringLiteral("lstExtensions"));
    lstExtensions->setUniformItemSizes(true);
    lstExtensions->setMinimumHeight(110);
    layout->addWidget(lstExtensions, 1);

    // Id 0 is the full list and id 1 is the shorter list. Form_Load and Apply take optTLDs[0]
    // being checked to mean the full list.
    m_tldGroup = new QButtonGroup(this);
    const QString options[2] = {QStringLiteral("Use full list of Internet Top Level Domains"),
                                QStringLiteral("Use list of Internet TLDs excluding English words (recommended)")};
    for (int i = 0; i < 2; ++i) {
        optTLDs[size_t(i)] = new QRadioButton(options[i], tab);
        optTLDs[size_t(i)]->setObjectName(indexed("optTLDs", i));
        m_tldGroup->addButton(optTLDs[size_t(i)], i);
        layout->addWidget(optTLDs[size_t(i)]);
    }
    return tab;
}

QWidget *dlgPreferences::makeGeneralTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    chkShowTips = new QCheckBox(QStringLiteral("Show &Tips at startup"), tab);
    chkShowTips->setObjectName(QStringLiteral("chkShowTips"));
    chkSounds = new QCheckBox(QStringLiteral("Enable &sounds"), tab);
    chkSounds->setObjectName(QStringLiteral("chkSounds"));
    layout->addWidget(chkShowTips);
    layout->addWidget(chkSounds);
    layout->addSpacing(12);
    // Puts each button, left-aligned, in a row of its own below the check boxes.
    auto makeButton = [tab, layout](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, tab);
        b->setObjectName(QLatin1String(name));
        auto *row = new QHBoxLayout;
        row->addWidget(b);
        row->addStretch();
        layout->addLayout(row);
        return b;
    };
    cmdExport = makeButton("cmdExport", QStringLiteral("Export Preferences and PowerButtons..."));
    cmdExportPB = makeButton("cmdExportPB", QStringLiteral("Export PowerButtons only..."));
    cmdImport = makeButton("cmdImport", QStringLiteral("Import Preferences..."));
    layout->addStretch();
    return tab;
}

QWidget *dlgPreferences::makeSpellingTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    auto *title = new QLabel(QStringLiteral("Select spelling and grammar provider"), tab);
    title->setObjectName(QStringLiteral("Label3"));
    grid->addWidget(title, 0, 0, 1, 3);

    m_providerGroup = new QButtonGroup(this);
    // Ids 0 to 3 equal the stored provider number. The third and fourth buttons have no caption;
    // the logos placed beside them in rows 3 and 4 stand for them.
    const QString captions[4] = {QStringLiteral("Microsoft Word"), QStringLiteral("Hunspell"), QString(), QString()};
    for (int i = 0; i < 4; ++i) {
        optSpellingProvider[size_t(i)] = new QRadioButton(captions[i], tab);
        optSpellingProvider[size_t(i)]->setObjectName(indexed("optSpellingProvider", i));
        m_providerGroup->addButton(optSpellingProvider[size_t(i)], i);
        grid->addWidget(optSpellingProvider[size_t(i)], 1 + i, 0);
    }
    Image4 = makeImage(tab, QStringLiteral("Image4"), QStringLiteral("After the Deadline"), kLogoSize);
    Image5 = makeImage(tab, QStringLiteral("Image5"), QStringLiteral("Ginger - Grammar, Spelling and Proofreading"),
                       kLogoSize);
    grid->addWidget(Image4, 3, 1, Qt::AlignLeft);
    grid->addWidget(Image5, 4, 1, Qt::AlignLeft);

    const QString configureTip = QStringLiteral("Configure");
    imgBrowse = makeImage(tab, QStringLiteral("imgBrowse"), configureTip, kImageSize);
    Image2 = makeImage(tab, QStringLiteral("Image2"), configureTip, kImageSize);
    Image3 = makeImage(tab, QStringLiteral("Image3"), configureTip, kImageSize);
    Image6 = makeImage(tab, QStringLiteral("Image6"), configureTip, kImageSize);
    grid->addWidget(imgBrowse, 1, 2);
    grid->addWidget(Image2, 2, 2);
    grid->addWidget(Image3, 3, 2);
    grid->addWidget(Image6, 4, 2);
    // Column 1 takes the spare width, so the logos and buttons stay at their own sizes.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    return tab;
}

QWidget *dlgPreferences::makeUpdatesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    chkUpdates = new QCheckBox(QStringLiteral("&Check weekly for product updates"), tab);
    chkUpdates->setObjectName(QStringLiteral("chkUpdates"));
    chkUsageStats = new QCheckBox(QStringLiteral("&Upload usage statistics"), tab);
    chkUsageStats->setObjectName(QStringLiteral("chkUsageStats"));
    labLastCheck = new QLabel(tab);
    labLastCheck->setObjectName(QStringLiteral("labLastCheck"));
    // Plain text, so the date text and message are shown exactly as built.
    labLastCheck->setTextFormat(Qt::PlainText);
    cmdCheckNow = new QPushButton(QStringLiteral("Check now"), tab);
    cmdCheckNow->setObjectName(QStringLiteral("cmdCheckNow"));
    cmdViewStats = new QPushButton(QStringLiteral("View statistics..."), tab);
    cmdViewStats->setObjectName(QStringLiteral("cmdViewStats"));
    auto *note = new QLabel(QStringLiteral("Only anonymous usage statistics are gathered and used to improve the product. "
                                           "No personally identifiable information or personal data are collected."),
                            tab);
    note->setObjectName(QStringLiteral("labNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);

    layout->addWidget(chkUpdates);
    layout->addWidget(chkUsageStats);
    layout->addSpacing(8);
    layout->addWidget(labLastCheck);
    auto *row = new QHBoxLayout;
    row->addWidget(cmdCheckNow);
    row->addWidget(cmdViewStats);
    row->addStretch();
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addStretch();
    return tab;
}

void dlgPreferences::connectControls()
{
    // Every handler runs through guarded with the given name, which is what an error report names.
    // Cancel is connected to reject directly, without that guard.
    auto on = [this](auto *sender, auto signal, const char *name, std::function<void()> handler) {
        connect(sender, signal, this, [this, name, handler] { guarded(name, handler); });
    };
    for (int i = 0; i < 2; ++i)
        on(Image1[size_t(i)], &QToolButton::clicked, "Image1_Click", [this, i] { Image1_Click(i); });
    on(txtExt, &QLineEdit::textChanged, "txtExt_Change", [this] { txtExt_Change(); });
    on(lstExtensions, &QListWidget::currentRowChanged, "lstExtensions_Click", [this] { lstExtensions_Click(); });
    on(cmdAdd, &QPushButton::clicked, "cmdAdd_Click", [this] { cmdAdd_Click(); });
    on(cmdRemove, &QPushButton::clicked, "cmdRemove_Click", [this] { cmdRemove_Click(); });
    // A logo click selects the provider it stands for: Image4 selects 2 and Image5 selects 3.
    on(Image4, &QToolButton::clicked, "Image4_Click", [this] { optSpellingProvider[2]->setChecked(true); });
    on(Image5, &QToolButton::clicked, "Image5_Click", [this] { optSpellingProvider[3]->setChecked(true); });
    on(imgBrowse, &QToolButton::clicked, "imgBrowse_Click", [this] { imgBrowse_Click(); });
    on(Image2, &QToolButton::clicked, "Image2_Click", [this] { Image2_Click(); });
    on(cmdExport, &QPushButton::clicked, "cmdExport_Click", [this] { cmdExport_Click(); });
    on(cmdExportPB, &QPushButton::clicked, "cmdExportPB_Click", [this] { cmdExportPB_Click(); });
    on(cmdImport, &QPushButton::clicked, "cmdImport_Click", [this] { cmdImport_Click(); });
    on(cmdCheckNow, &QPushButton::clicked, "cmdCheckNow_Click", [this] { cmdCheckNow_Click(); });
    on(cmdViewStats, &QPushButton::clicked, "cmdViewStats_Click", [this] { cmdViewStats_Click(); });
    // Each tab change puts the focus in the extension box when the Extensions tab is shown.
    on(SSTab1, &QTabWidget::currentChanged, "SSTab1_Click", [this] { focusExtensionBox(); });
    on(OKButton, &QPushButton::clicked, "OKButton_Click", [this] { onOK(); });
    on(cmdApply, &QPushButton::clicked, "cmdApply_Click", [this] { cmdApply_Click(); });
    on(cmdHelp, &QPushButton::clicked, "cmdHelp_Click", [] { Gen_Procs::showHelpNotImplemented(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// For example, 12-point bold italic Arial gives "Arial Bold Italic 12 pt". The size passes through
// Vb::CLng, so the field shows a whole number.
QString dlgPreferences::FontDescription(const QFont &font)
{
    QString text = font.family();
    if (font.bold())
        text += QStringLiteral(" Bold");
    if (font.italic())
        text += QStringLiteral(" Italic");
    return text + QLatin1Char(' ') + QString::number(Vb::CLng(font.pointSizeF())) + QStringLiteral(" pt");
}

void dlgPreferences::Form_Load()
{
    const QString window = objectName();
    // The working fonts too, so that Apply never hands on fonts that init has not taken
    // (the next init takes them again).
    takeFonts();

    // The default text is converted to a number, and the stored value is read in the range 0 to 1.
    // A box is checked only for 1.
    const auto isOn = [&window](const QString &key) {
        const qint32 defaultValue = Vb::CLng(SettingNames::defaultText(kPreferences, key));
        return RememberedValues::number(window, kPreferences, key, defaultValue, 0, 1) == 1;
    };
    chkShowTips->setChecked(isOn(kShowTips));
    chkSounds->setChecked(isOn(kSounds));
    chkUpdates->setChecked(isOn(kCheckUpdates));
    chkUsageStats->setChecked(isOn(kAllowStats));

    // Word wrap comes from the running program's flag, not from the store.
    chkWordwrap->setChecked(gWordWrap);

    // The stored extensions without repeats and without those the system has meanwhile
    // registered, in the list's order. The list is emptied first, also when nothing is
    // stored, so that loading again (Cancel) drops extensions added since the last Apply.
    clearExtensions();
    QStringList stored = modFileExt::storedUserExtensions();
    // The stable sort with caseFreeLess gives the same order that sortedRow and insertExtension
    // keep.
    std::stable_sort(stored.begin(), stored.end(), caseFreeLess);
    lstExtensions->addItems(stored);
    for (const QString &ext : std::as_const(stored))
        m_extensionKeys.insert(ext.toCaseFolded());
    // The baseline that Apply step 8 compares with to find what was added and removed.
    m_writtenExtensions = stored;
    cmdRemove->setEnabled(false);

    const bool full = RememberedValues::boolean(window, kPreferences, kTldFull,
                                                Vb::CBool(SettingNames::defaultText(kPreferences, kTldFull)));
    // Index 0 is the full list. gTLDs is set from the stored choice on every load, so Cancel also
    // restores the list in use.
    optTLDs[full ? 0 : 1]->setChecked(true);
    gTLDs = TLDs::listFor(full);
}

// Resets both copies of each font to gFonts. The working copy is what Image1_Click edits; the
// taken copy is the baseline Apply step 4 compares with. Both fields are refreshed.
void dlgPreferences::takeFonts()
{
    for (int i = 0; i < 2; ++i) {
        m_workingFont[size_t(i)] = gFonts[size_t(i)];
        m_takenFont[size_t(i)] = gFonts[size_t(i)];
        txtFont[size_t(i)]->setText(FontDescription(gFonts[size_t(i)]));
    }
}

void dlgPreferences::init()
{
    // What init reads is the dialog's, whoever opens it: Apply compares with it.
    const SettingsStore::Reader reader(this);
    takeFonts();
    // The font in use is matched to gFonts by family name only. When neither name matches, neither
    // radio button is changed here.
    const QString viewFont = frmMain::instance().textFont().family();
    for (int i = 0; i < 2; ++i) {
        // With both fonts of one name, the fixed font ends selected.
        if (viewFont == gFonts[size_t(i)].family())
            optProp[size_t(i)]->setChecked(true);
    }
    showProvider();
    showLastCheck();
}

void dlgPreferences::showProvider()
{
    const qint32 defaultValue = Vb::CLng(SettingNames::defaultText(kSpelling, kProvider));
    // The stored number is read in the range 0 to 3 and used directly as the radio-button index.
    const qint32 provider = RememberedValues::number(objectName(), kSpelling, kProvider, defaultValue, 0, 3);
    optSpellingProvider[size_t(provider)]->setChecked(true);
}

void dlgPreferences::reloadFromStore()
{
    DialogBase::reloadFromStore();
    // What init reads from the store too: an import made while the dialog is shown shows in
    // it, and OK keeps it.
    if (isLoadedWindow()) {
        const SettingsStore::Reader reader(this);
        guarded("init", [this] { showProvider(); });
    }
}

void dlgPreferences::showLastCheck()
{
    // Three cases show the "never" text: nothing is stored, the stored text is not a date, or it
    // equals the first-use date.
    const QString stored = SettingsStore::instance().get(Settings::statsAppName(), QStringLiteral("Usage"),
                                                         QStringLiteral("StartDate"));
    const QString never = QStringLiteral("You have never checked for updates");
    if (stored.isEmpty()) {
        labLastCheck->setText(never);
        return;
    }
    const QDateTime start = modMain::readDate(stored);
    if (!start.isValid()) {
        // Said once a run; the dialog opens as if no check had been made.
        RememberedValues::reportOnce(QStringLiteral("Usage\\StartDate") + QChar(0) + stored, objectName(),
                                     QStringLiteral("init"),
                                     QStringLiteral("%1 (%2\\Usage\\StartDate holds \"%3\", which is not a date)")
                                         .arg(Vb::errorText(Vb::errTypeMismatch), Settings::statsAppName(), stored),
                                     Vb::errTypeMismatch);
        labLastCheck->setText(never);
        return;
    }
    // Start-up writes the first use and the start of the counting period together on the
    // first run; only an update check starts a new period. While the two agree, no check
    // was ever made.
    const QString firstUse = SettingsStore::instance().get(Settings::statsAppName(), QStringLiteral("Registration"),
                                                           QStringLiteral("FirstUseDate"));
    if (modMain::readDate(firstUse) == start) {
        labLastCheck->setText(never);
        return;
    }
    // Whole days by integer division. For example, 3 days and 20 hours is 331200 seconds, which
    // divides by 86400 to 3.
    const qint64 days = start.secsTo(QDateTime::currentDateTime()) / 86400;
    labLastCheck->setText(Gen_Procs::fnMsg(QStringLiteral("You last checked for updates %0 days ago"), {QString::number(days)}));
}

void dlgPreferences::showOnTab(int tab)
{
    // The tab is chosen before init and before showModal, so the show event's focus step already
    // sees the requested tab.
    ensureLoaded();
    SSTab1->setCurrentIndex(tab);
    guarded("init", [this] { init(); });
    showModal();
}

void dlgPreferences::Image1_Click(int index)
{
    QFont &font = m_workingFont[size_t(index)];
    // true is passed for the fixed font's row. The chosen font is only kept in m_workingFont;
    // gFonts changes at Apply.
    const std::optional<QFont> chosen = FontPicker::current().pick(this, font, index == 1);
    if (!chosen)
        return;
    font.setFamily(chosen->family());
    font.setBold(chosen->bold());
    font.setItalic(chosen->italic());
    // A chosen font without a positive point size (Qt gives -1 for pixel-sized fonts) keeps the
    // size the working font had. Attributes other than the four copied here are unchanged.
    if (chosen->pointSizeF() > 0)
        font.setPointSizeF(chosen->pointSizeF());
    txtFont[size_t(index)]->setText(FontDescription(font));
}

bool dlgPreferences::hasExtension(const QString &ext) const
{
    // Case-folded lookup, so a case variant of a listed entry counts as present.
    return m_extensionKeys.contains(ext.toCaseFolded());
}

int dlgPreferences::sortedRow(const QString &text) const
{
    // Lower-bound binary search that returns the first row not less than the text. For example,
    // with "doc", "log", "txt" and the text "md": mid 1 ("log" is less) sets low to 2, then mid 2
    // ("txt" is not less) sets high to 2, so the result is row 2. The list stays sorted only if it
    // was sorted before.
    int low = 0;
    int high = lstExtensions->count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (caseFreeLess(lstExtensions->item(mid)->text(), text))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void dlgPreferences::insertExtension(const QString &text)
{
    // The list row and the case-folded key are added together, so hasExtension stays in step with
    // the list.
    lstExtensions->insertItem(sortedRow(text), text);
    m_extensionKeys.insert(text.toCaseFolded());
}

QStringList dlgPreferences::extensions() const
{
    QStringList entries;
    for (int row = 0; row < lstExtensions->count(); ++row)
        entries << lstExtensions->item(row)->text();
    return entries;
}

void dlgPreferences::clearExtensions()
{
    // Clears both the rows and the keys, for the same reason.
    lstExtensions->clear();
    m_extensionKeys.clear();
}

void dlgPreferences::txtExt_Change()
{
    const QString typed = txtExt->text();
    if (typed.isEmpty())
        return;
    // First row whose text starts with what was typed, compared case-sensitively. Selecting it
    // raises currentRowChanged, which enables Remove. Empty text leaves the selection as it was.
    for (int row = 0; row < lstExtensions->count(); ++row) {
        if (lstExtensions->item(row)->text().startsWith(typed)) {
            lstExtensions->setCurrentRow(row);
            return;
        }
    }
}

void dlgPreferences::lstExtensions_Click()
{
    // Only enables. Disabling is done by cmdRemove_Click and Form_Load; a row of -1 leaves the
    // button as it is.
    if (lstExtensions->currentRow() >= 0)
        cmdRemove->setEnabled(true);
}

void dlgPreferences::cmdAdd_Click()
{
    const QString text = txtExt->text();
    if (text.isEmpty())
        return;
    // As modFileExt::isKnownExtension answers, asked of this list.
    if (hasExtension(text)) {
        msgBox(Gen_Procs::fnMsg(QStringLiteral("File extension '%0' is in the list already"), {text}), Msg::Buttons::OK,
               Msg::Icon::Information);
    } else if (modFileExt::isSystemFileType(text)) {
        msgBox(Gen_Procs::fnMsg(QStringLiteral("File extension '%0' is a registered file type on this PC.\r\n"
                                               "You do not need to add it here"),
                                {text}),
               Msg::Buttons::OK, Msg::Icon::Information);
    } else {
        insertExtension(text);
        // Selects the new row. Because case variants were refused above, the first
        // case-insensitive match is the one just inserted.
        for (int row = 0; row < lstExtensions->count(); ++row) {
            if (lstExtensions->item(row)->text().compare(text, Qt::CaseInsensitive) == 0) {
                lstExtensions->setCurrentRow(row);
                break;
            }
        }
        txtExt->clear();
        txtExt->setFocus();
    }
}

void dlgPreferences::cmdRemove_Click()
{
    const int row = lstExtensions->currentRow();
    if (row < 0)
        return;
    // The removed text goes back into the box, selected, so it can be retyped or added again at
    // once.
    const QString text = lstExtensions->item(row)->text();
    txtExt->setText(text);
    // takeItem hands the item over, so it is deleted here. The key is removed as well to keep
    // hasExtension in step.
    delete lstExtensions->takeItem(row);
    m_extensionKeys.remove(text.toCaseFolded());
    lstExtensions->setCurrentRow(-1);
    cmdRemove->setEnabled(false);
    txtExt->selectAll();
    txtExt->setFocus();
}

void dlgPreferences::imgBrowse_Click()
{
    // One shared instance of each language dialog, prepared by init before it is shown modal over
    // this dialog.
    dlgSpellLanguage &languages = DialogBase::single<dlgSpellLanguage>();
    languages.init();
    languages.showModal(this);
}

void dlgPreferences::Image2_Click()
{
    dlgHunspellLanguage &languages = DialogBase::single<dlgHunspellLanguage>();
    languages.init();
    languages.showModal(this);
}

void dlgPreferences::cmdExport_Click()
{
    // The export, import and update actions live in PreferencesActions; the export and import
    // actions get this dialog as their parent.
    PreferencesActions::instance().cmdExport_Click(this);
}

void dlgPreferences::cmdExportPB_Click()
{
    PreferencesActions::instance().cmdExportPB_Click(this);
}

void dlgPreferences::cmdImport_Click()
{
    PreferencesActions::instance().cmdImport_Click(this);
}

void dlgPreferences::cmdCheckNow_Click()
{
    PreferencesActions::instance().cmdCheckNow_Click();
}

void dlgPreferences::cmdViewStats_Click()
{
    PreferencesActions::instance().cmdViewStats_Click();
}

void dlgPreferences::cmdApply_Click()
{
    // 1. The display fonts.
    step([this] {
        gFonts[0] = m_workingFont[0];
        gFonts[1] = m_workingFont[1];
    });
    // 2. The font in use, in the text view and the dialogs' previews.
    step([this] {
        // The fixed font is used only when optProp[1] is checked; otherwise, including when
        // neither button is checked, the proportional font is used.
        const QFont &font = gFonts[optProp[1]->isChecked() ? 1 : 0];
        frmMain::instance().textEdit()->setFont(font);
        PreviewFonts::fontChanged(font);
    });
    // 3. Word wrap.
    step([this] {
        // The view is toggled only when the box differs from the running flag.
        if (chkWordwrap->isChecked() != gWordWrap) {
            gWordWrap = chkWordwrap->isChecked();
            frmMain::instance().toggleWordwrap(gWordWrap);
        }
    });
    // 4. The two fonts: the four values of each font the user chose anew, together (the
    // font as chosen). The program's fonts come from start-up, in the program's own form and
    // with defaults where nothing was stored; written back unchosen, they would go over what
    // another program stored.
    step([this] {
        SettingsStore &store = SettingsStore::instance();
        const QString app = Settings::appName();
        for (int i = 0; i < 2; ++i) {
            const QFont &font = gFonts[size_t(i)];
            const QStringList values = fontValues(font);
            // For example, if only the proportional font's size went from 10 to 11, all four keys
            // of font 0 are written and font 1 writes nothing. The taken copy is then updated, so
            // a second Apply writes nothing more.
            if (values == fontValues(m_takenFont[size_t(i)]))
                continue;
            const PreferenceNames::FontNames &names = PreferenceNames::font(i);
            const QString keys[4] = {names.name, names.bold, names.italic, names.size};
            for (int v = 0; v < 4; ++v)
                store.save(app, kPreferences, keys[v], values.at(v), SettingsStore::Write::Always);
            m_takenFont[size_t(i)] = font;
        }
    });
    // 5. The font choice.
    step([this] {
        // "1" means the proportional font is the one chosen.
        Settings::save(kPreferences, kFontUseProp,
                       optProp[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // 6. Tips, updates, statistics and sounds.
    step([this] {
        Settings::save(kPreferences, kShowTips, checkValue(chkShowTips));
        Settings::save(kPreferences, kCheckUpdates, checkValue(chkUpdates));
        Settings::save(kPreferences, kAllowStats, checkValue(chkUsageStats));
        Settings::save(kPreferences, kSounds, checkValue(chkSounds));
        // Sounds take effect at once; the other three values are only stored.
        gSounds = chkSounds->isChecked();
    });
    // 7. The spelling provider.
    step([this] {
        const int provider = m_providerGroup->checkedId();
        // checkedId is -1 when no provider is checked, and then nothing is saved.
        if (provider >= 0)
            Settings::save(kSpelling, kProvider, QString::number(provider));
    });
    // 8. The extensions, named "a" and on in the list's order: the entries the user added
    // and removed are applied to the list the file holds when it is written, so that entries
    // another program added meanwhile stay.
    step([this] {
        const QStringList entries = extensions();
        // Exact, case-sensitive comparisons. For example, written "doc", "txt" and now "log",
        // "txt" give added "log" and removed "doc". Only those two edits reach editList.
        if (entries == m_writtenExtensions)
            return;
        QStringList added;
        for (const QString &entry : entries) {
            if (!m_writtenExtensions.contains(entry))
                added.append(entry);
        }
        QStringList removed;
        for (const QString &entry : std::as_const(m_writtenExtensions)) {
            if (!entries.contains(entry))
                removed.append(entry);
        }
        SettingsStore::instance().editList(Settings::appName(), kExtensions, added, removed, caseFreeLess);
        // The new baseline, so the same edits are not applied twice.
        m_writtenExtensions = entries;
    });
    // 9. The top-level-domain list.
    step([this] {
        const bool full = optTLDs[0]->isChecked();
        // Written on every Apply, changed or not, and the list in use follows at once.
        Settings::save(kPreferences, kTldFull, truth(full));
        gTLDs = TLDs::listFor(full);
    });
    // 10. Written through; a file that cannot be written is reported.
    SettingsFlush::flush(Settings::appName(), objectName(), QStringLiteral("cmdApply_Click"));
}

void dlgPreferences::onOK()
{
    // The steps trap their own failures, so OK closes the dialog even when some of them fail.
    cmdApply_Click();
    DialogBase::onOK();
}

void dlgPreferences::onCancel()
{
    // The stored values come back: edits of the check boxes, word wrap, extensions and the
    // domain choice are dropped.
    guarded("Form_Load", [this] { Form_Load(); });
    DialogBase::onCancel();
}

bool dlgPreferences::keyPress(QWidget *control, int keyAscii)
{
    // A space or a period typed into the extension box returns true before the base handler sees
    // it.
    if (control == txtExt && (keyAscii == ' ' || keyAscii == '.'))
        return true;
    return DialogBase::keyPress(control, keyAscii);
}

void dlgPreferences::showEvent(QShowEvent *event)
{
    // The pictures are drawn before the base show event, and the focus is set after it.
    drawPictures();
    DialogBase::showEvent(event);
    focusExtensionBox();
}

void dlgPreferences::focusExtensionBox()
{
    // The focus moves only when the Extensions tab is the current tab.
    if (SSTab1->currentIndex() == TabExtensions)
        txtExt->setFocus();
}
