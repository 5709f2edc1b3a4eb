/*
 * Runs the Number List Style dialog: a style list, a start number with a spinner, a punctuation
 * list, a Renumber box, a choice of tab or padding to a width, and a sample box. Changes to the
 * controls reach showSample through guarded handlers; showSample builds an Options from the
 * controls and shows the engine's numbering of a few sample lines. Because sample is static, it
 * can build the same text from any Options. Form_Load sets the design selections and then lays the
 * values remembered in "NumList" over them; Form_Unload saves them back. settingsApply and
 * settingsWrite read and write the action's settings string, and settingsRemember and
 * settingsRestore keep a snapshot of the controls.
 */
#include "texttools/dialogs/dlgnumberstyle.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/dialogs/keys/tabchain.h"
#include "core/dialogs/controls/updown.h"
#include "core/mainwindowhost.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"
#include "texttools/dialogs/controlvalues.h"
#include "texttools/dialogs/previewbox.h"
#include "texttools/engine/ctextmethods.h"
#include "texttools/engine/listnumbers.h"
#include "texttools/engine/listtools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const SettingNames::Section kSection(QStringLiteral("NumList"));
const QString kStyle = kSection.value(QStringLiteral("Style"));
const QString kStartNumber = kSection.value(QStringLiteral("StartNumber"));
const QString kRenumber = kSection.value(QStringLiteral("Renumber"));
const QString kFollowChar = kSection.value(QStringLiteral("FollowChar"));
const QString kTab = kSection.value(QStringLiteral("Tab"));
const QString kPadChars = kSection.value(QStringLiteral("PadChars"));
// cmbStyle's current index is passed to the engine as the style, so the order of its items must
// follow the engine's style numbers; the outline entry is the last of the six.
constexpr int OutlineStyle = ListNumbers::Outline;

// A list index from the settings string: a whole number (strictly) that names an item.
int listIndex(const QString &value, const QComboBox *list)
{
    // The text must convert as a whole. Because cmbStyle has six items (0 to 5), "Style=6" raises
    // errInvalidPropertyValue instead of choosing an item.
    const qint32 index = Vb::CLng(value);
    if (index < 0 || index >= list->count())
        Vb::raise(Vb::errInvalidPropertyValue);
    return index;
}

// A remembered list index: the stored text's leading number, which must name an item.
int rememberedIndex(const QString &window, const QString &key, int high)
{
    const QString stored = Settings::get(kSection, key, QStringLiteral("0"));
    // Only the leading number of the stored text is used. For the punctuation list, where high is
    // 3, a stored "9" is reported as unusable and 0 is used instead.
    const qint32 index = Vb::leadingWhole(stored);
    if (index < 0 || index > high) {
        RememberedValues::reportUnusable(window, kSection, key, stored, QStringLiteral("0"),
                                         Vb::errInvalidPropertyValue);
        return 0;
    }
    return index;
}

QLabel *label(const QString &caption, QWidget *parent, const QString &name = QString())
{
    auto *l = new QLabel(caption, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace

dlgNumberStyle::dlgNumberStyle() : DialogBase(QStringLiteral("dlgNumberStyle"), QStringLiteral("Number List Style"))
{
    cmbStyle = new QComboBox(this);
    cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
    cmbStyle->addItems({QStringLiteral("1 2 3 4"), QStringLiteral("a b c d"), QStringLiteral("A B C D"),
                        QStringLiteral("i  ii  iii  iv"), QStringLiteral("I  II  III  IV"),
                        QStringLiteral("1.2  1.3  1.4")});
    txtStart = new QLineEdit(QStringLiteral("1"), this);
    txtStart->setObjectName(QStringLiteral("txtStart"));
    VScroll2 = new UpDown(txtStart, StartRange.minimum, StartRange.maximum, this);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    Label2 = label(QStringLiteral("Punctuation:"), this, QStringLiteral("Label2"));
    cmbFollowChar = new QComboBox(this);
    cmbFollowChar->setObjectName(QStringLiteral("cmbFollowChar"));
    cmbFollowChar->addItems({QStringLiteral("None"), QStringLiteral("."), QStringLiteral(")"), QStringLiteral("( )")});

    auto *format = new QGroupBox(QStringLiteral("Format:"), this);
    // The pair is "Tab after" at index 0 and "Pad to" at index 1; options() and the Tab setting
    // read only index 0.
    optTab = ControlValues::optionPair(format, QStringLiteral("optTab"), QStringLiteral("&Tab after"),
                                       QStringLiteral("&Pad to"));
    txtSpaces = new QLineEdit(QStringLiteral("4"), format);
    txtSpaces->setObjectName(QStringLiteral("txtSpaces"));
    VScroll1 = new UpDown(txtSpaces, PadRange.minimum, PadRange.maximum, format);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    chkRenumber = new QCheckBox(QStringLiteral("Renumber"), this);
    chkRenumber->setObjectName(QStringLiteral("chkRenumber"));
    txtSample = PreviewBox::make(this, QStringLiteral("txtSample"), 5);
    QWidget *okCancel = okCancelColumn(QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = okButton();
    cmdCancel = cancelButton();

    // Both boxes get the filter, but eventFilter acts only on a double-click in txtStart and
    // passes every other event to DialogBase.
    for (QLineEdit *box : {txtStart, txtSpaces}) {
        box->setMaximumWidth(48);
        box->installEventFilter(this);
    }

    auto *formatLayout = new QGridLayout(format);
    formatLayout->addWidget(optTab[0], 0, 0, 1, 4);
    formatLayout->addWidget(optTab[1], 1, 0);
    formatLayout->addWidget(txtSpaces, 1, 1);
    formatLayout->addWidget(VScroll1, 1, 2);
    formatLayout->addWidget(label(QStringLiteral("spaces"), format), 1, 3);
    formatLayout->setColumnStretch(4, 1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label(QStringLiteral("Style:"), this), 0, 0);
    grid->addWidget(cmbStyle, 0, 1);
    auto *start = new QHBoxLayout;
    start->addWidget(label(QStringLiteral("Start:"), this));
    start->addWidget(txtStart);
    start->addWidget(VScroll2);
    start->addStretch();
    grid->addLayout(start, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(cmbFollowChar, 1, 1);
    grid->addWidget(chkRenumber, 1, 2);
    grid->addWidget(format, 2, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("Sample:"), this), 3, 0, 1, 3);
    grid->addWidget(txtSample, 4, 0, 1, 3);
    grid->addWidget(okCancel, 0, 3, 5, 1);
    // "Renumber" stands beside the punctuation, before the format frame.
    setTabChain({cmbStyle, txtStart, cmbFollowChar, chkRenumber, optTab[0], optTab[1], txtSpaces, txtSample, cmdOK,
                 cmdCancel});
    txtSample->setMinimumWidth(280);

    connect(cmbStyle, &QComboBox::currentIndexChanged, this,
            [this] { guarded("cmbStyle_Click", [this] { cmbStyle_Click(); }); });
    connect(cmbFollowChar, &QComboBox::currentIndexChanged, this,
            [this] { guarded("cmbFollowChar_Click", [this] { showSample(); }); });
    ControlValues::onSelected(optTab, this, [this] { guarded("optTab_Click", [this] { showSample(); }); });
    connect(txtSpaces, &QLineEdit::textChanged, this,
            [this] { guarded("txtSpaces_Change", [this] { txtSpaces_Change(); }); });
    connect(txtStart, &QLineEdit::textChanged, this,
            [this] { guarded("txtStart_Change", [this] { txtStart_Change(); }); });
    // A step of the pad spinner selects "Pad to", so the new width shows up in the sample.
    connect(VScroll1, &UpDown::userChanged, this, [this] { optTab[1]->setChecked(true); });
}

QString dlgNumberStyle::numlistFormatNumber(qint64 nNum, int lStyle, int lPunctuationStyle, bool flgTab,
                                            int lNumSpaces) const
{
    return ListNumbers::numlistFormatNumber(nNum, lStyle, lPunctuationStyle, flgTab, lNumSpaces);
}

void dlgNumberStyle::fontChanged(const QFont &newFont)
{
    PreviewBox::setFont(txtSample, PreviewBox::previewFont(newFont));
}

dlgNumberStyle::Options dlgNumberStyle::options() const
{
    Options o;
    // Both lists pass their current index straight to the engine, as the punctuation style and the
    // list style.
    o.followChar = cmbFollowChar->currentIndex();
    o.start = Vb::leadingWhole(txtStart->text());
    o.style = cmbStyle->currentIndex();
    o.tab = optTab[0]->isChecked();
    o.pad = Vb::leadingWhole(txtSpaces->text());
    o.renumber = chkRenumber->isChecked();
    return o;
}

QString dlgNumberStyle::sample(const Options &o)
{
    QString items;
    // The outline sample indents its sub-items by a tab, or by the pad width clamped to the
    // engine's pad limits; for example, a pad of 4 puts four spaces before each sub-item.
    if (o.style == OutlineStyle) {
        // An item, two sub-items one level deeper, and the next item.
        const QString indent = o.tab ? QStringLiteral("\t")
                                     : QString(qBound(ListTools::MinPadWidth, o.pad, ListTools::MaxPadWidth), u' ');
        items = QStringLiteral("First list item\r\n") + indent + QStringLiteral("First sublist item\r\n") + indent
                + QStringLiteral("Second sublist item\r\nSecond list item");
    } else {
        items = QStringLiteral("First list item\r\nSecond list item\r\nThird list item\r\nFourth list item");
    }
    // The engine numbers the CRLF-separated lines exactly as the tool would, using the start
    // number, style, punctuation, tab choice and pad width.
    return gTextMethods.number(items, o.start, o.style, o.followChar, o.tab, o.pad);
}

void dlgNumberStyle::showSample()
{
    // An empty start box becomes "1" rather than being numbered from nothing.
    if (txtStart->text().isEmpty()) {
        txtStart->setText(QStringLiteral("1")); // its change handler shows the sample
        return;
    }
    PreviewBox::show(txtSample, sample(options()));
}

void dlgNumberStyle::cmbStyle_Click()
{
    // The outline style has no punctuation choice, so the list and its label are disabled; a pad
    // width below 4 is raised to 4, so "2" becomes "4".
    const bool outline = cmbStyle->currentIndex() == OutlineStyle;
    cmbFollowChar->setEnabled(!outline);
    Label2->setEnabled(!outline);
    if (outline && Vb::leadingWhole(txtSpaces->text()) < 4)
        txtSpaces->setText(QStringLiteral("4"));
    showSample();
}

void dlgNumberStyle::txtSpaces_Change()
{
    // keepDigits limits the box to digits up to PadRange.maximum (12); the sample is redrawn only
    // when it returns true.
    if (ControlValues::keepDigits(txtSpaces, PadRange.maximum))
        showSample();
}

void dlgNumberStyle::txtStart_Change()
{
    // The same rule applies to the start number, up to StartRange.maximum (999).
    if (ControlValues::keepDigits(txtStart, StartRange.maximum))
        showSample();
}

bool dlgNumberStyle::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the start box resets it to 1; returning true stops the event from reaching
    // the box.
    if (watched == txtStart && event->type() == QEvent::MouseButtonDblClick) {
        guarded("txtStart_DblClick", [this] { txtStart->setText(QStringLiteral("1")); });
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void dlgNumberStyle::onOK()
{
    mflgCancel = false;
    // The pending events other than user input are run before and after hiding, so no new click or
    // key is handled in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    hide();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void dlgNumberStyle::Form_Load()
{
    // The spinner ranges are set again on every load.
    VScroll1->setRange(PadRange.minimum, PadRange.maximum);
    VScroll2->setRange(StartRange.minimum, StartRange.maximum);
    // The design selections, then the remembered values over them.
    cmbStyle->setCurrentIndex(0);
    cmbFollowChar->setCurrentIndex(1);
    optTab[0]->setChecked(true);
    const QString window = objectName();
    cmbStyle->setCurrentIndex(rememberedIndex(window, kStyle, cmbStyle->count() - 1));
    txtStart->setText(RememberedValues::text(kSection, kStartNumber, QStringLiteral("1")));
    // Renumber is checked only when the remembered number, read in the range 0 to 1, is 1.
    chkRenumber->setChecked(RememberedValues::number(window, kSection, kRenumber, 0, 0, 1) == 1);
    cmbFollowChar->setCurrentIndex(rememberedIndex(window, kFollowChar, cmbFollowChar->count() - 1));
    // The Tab value is stored as text; anything other than "True", including "true", selects "Pad
    // to".
    const bool tab = RememberedValues::text(kSection, kTab, QStringLiteral("True"))
                     == QLatin1String("True");
    optTab[tab ? 0 : 1]->setChecked(true);
    txtSpaces->setText(RememberedValues::text(kSection, kPadChars, QStringLiteral("4")));
    // The sample is shown once all values are in place, and the font is set last, from the main
    // window's text font.
    showSample();
    fontChanged(MainWindowHost::current().textFont());
}

void dlgNumberStyle::Form_Unload()
{
    // The list choices are saved as index numbers, while the start number and pad width are saved
    // as the text of their boxes.
    Settings::save(kSection, kStyle, QString::number(cmbStyle->currentIndex()));
    Settings::save(kSection, kStartNumber, txtStart->text());
    Settings::save(kSection, kRenumber, ControlValues::checkText(chkRenumber->isChecked()));
    Settings::save(kSection, kFollowChar, QString::number(cmbFollowChar->currentIndex()));
    Settings::save(kSection, kTab, ControlValues::truthText(optTab[0]->isChecked()));
    Settings::save(kSection, kPadChars, txtSpaces->text());
}

void dlgNumberStyle::settingsRemember()
{
    m_remembered.style = cmbStyle->currentIndex();
    m_remembered.start = txtStart->text();
    m_remembered.renumber = chkRenumber->isChecked();
    m_remembered.followChar = cmbFollowChar->currentIndex();
    m_remembered.tab = optTab[0]->isChecked();
    // The pad width as it stands, so that the remembered value comes back unchanged.
    m_remembered.spaces = txtSpaces->text();
}

void dlgNumberStyle::settingsApply(const CParams &params, const Apply &apply)
{
    // Each apply call sets one control from one argument; an index that listIndex rejects raises
    // inside that call.
    apply([&] { cmbStyle->setCurrentIndex(listIndex(params.arg(QStringLiteral("Style")), cmbStyle)); });
    apply([&] { txtStart->setText(params.arg(QStringLiteral("Start"))); });
    apply([&] { chkRenumber->setChecked(ControlValues::checkValue(params.arg(QStringLiteral("Renumber")))); });
    apply([&] { cmbFollowChar->setCurrentIndex(listIndex(params.arg(QStringLiteral("FollowChar")), cmbFollowChar)); });
    apply([&] { ControlValues::setOptionPair(optTab, params.arg(QStringLiteral("Tab"))); });
    apply([&] { txtSpaces->setText(params.arg(QStringLiteral("Spaces"))); });
    // The sample is drawn last, once every argument has been applied.
    apply([&] { showSample(); });
}

void dlgNumberStyle::settingsWrite(SettingsStringWriter &settings) const
{
    settings.add(QStringLiteral("Style"), QString::number(cmbStyle->currentIndex()));
    // The start and pad values are written with their box, caption and range, so they can be
    // checked against StartRange and PadRange.
    settings.add(QStringLiteral("Start"), txtStart->text(), {txtStart, QStringLiteral("Start"), StartRange});
    settings.add(QStringLiteral("Renumber"), ControlValues::checkText(chkRenumber->isChecked()));
    settings.add(QStringLiteral("FollowChar"), QString::number(cmbFollowChar->currentIndex()));
    settings.add(QStringLiteral("Tab"), ControlValues::truthText(optTab[0]->isChecked()));
    settings.add(QStringLiteral("Spaces"), txtSpaces->text(), {txtSpaces, QStringLiteral("Pad width"), PadRange});
}

void dlgNumberStyle::settingsRestore()
{
    cmbStyle->setCurrentIndex(m_remembered.style);
    txtStart->setText(m_remembered.start);
    chkRenumber->setChecked(m_remembered.renumber);
    cmbFollowChar->setCurrentIndex(m_remembered.followChar);
    // Both buttons are set explicitly, one to the remembered choice and the other to its opposite.
    ControlValues::setOption(optTab[0], m_remembered.tab);
    ControlValues::setOption(optTab[1], !m_remembered.tab);
    txtSpaces->setText(m_remembered.spaces);
}
