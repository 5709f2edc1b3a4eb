/*
 * Builds the line-numbering dialog and keeps a live preview of its options. It has three number
 * boxes with spinners, check boxes for blank lines, padding and renumbering, and a left/right
 * range pair that is enabled only while padding is on. Any change to the boxes, the blank-line
 * box, the pad box or the range pair reruns the engine's LineNumber over a fixed wrapped sample,
 * using the values options() reads from the controls. Form_Load fills the controls from remembered
 * values and Form_Unload saves them. settingsRemember and settingsRestore keep a snapshot around
 * an action's settings, which settingsApply sets from a settings string and settingsWrite writes
 * back.
 */
#include "texttools/dialogs/dlgnumlines.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/dialogs/controls/updown.h"
#include "core/mainwindowhost.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"
#include "texttools/dialogs/controlvalues.h"
#include "texttools/dialogs/previewbox.h"
#include "texttools/engine/ctextmethods.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Keys of the remembered values, each made from the "NumLines" section. Form_Load and Form_Unload
// use these, while settingsApply and settingsWrite use the plain names such as "Start".
const SettingNames::Section kSection(QStringLiteral("NumLines"));
const QString kStart = kSection.value(QStringLiteral("Start"));
const QString kStep = kSection.value(QStringLiteral("Step"));
const QString kEvery = kSection.value(QStringLiteral("Every"));
const QString kRenumber = kSection.value(QStringLiteral("Renumber"));
const QString kIgnoreBlanks = kSection.value(QStringLiteral("IgnoreBlanks"));
const QString kPad = kSection.value(QStringLiteral("Pad"));
const QString kRangeRight = kSection.value(QStringLiteral("RangeRight"));

// The two sample paragraphs wrapped at 19 characters by the engine; the wrap depends on
// nothing the user sets, so it is made once.
const QString &wrappedSample()
{
    static const QString wrapped = gTextMethods.WordWrap(
        QStringLiteral("Lorem ipsum dolor adipiscing elit, sed diam nonummy nibh euismod.\r\n\r\n"
                       "Tincidunt ut laoreet dolore magna aliquam erat volutpat. Ut wisi enim ad minim veniam, "
                       "quis nostrud exerci tation."),
        19, false, false, false);
    return wrapped;
}

} // namespace

dlgNumLines::dlgNumLines() : DialogBase(QStringLiteral("dlgNumLines"), QStringLiteral("Line Numbering"))
{
    // Makes one number box starting at "1" together with its spinner, and stores the spinner
    // through the reference so the caller's member is set. The range given bounds only the
    // spinner, not what can be typed into the box.
    auto makeBox = [this](const char *name, const char *spinner, NumberRange range, UpDown *&upDown) {
        auto *box = new QLineEdit(QStringLiteral("1"), this);
        box->setObjectName(QLatin1String(name));
        box->setMaximumWidth(56);
        // Routes the box's events through eventFilter below, which acts on double-clicks and focus
        // loss only for txtStart and txtStep; txtEvery's events pass straight to the base filter.
        box->installEventFilter(this);
        upDown = new UpDown(box, range.minimum, range.maximum, this);
        upDown->setObjectName(QLatin1String(spinner));
        return box;
    };
    // The spinners are paired by the fourth argument: VScroll2 with the start, VScroll1 with the
    // increment, VScroll3 with the interval.
    txtStart = makeBox("txtStart", "VScroll2", StartRange, VScroll2);
    txtStep = makeBox("txtStep", "VScroll1", StepRange, VScroll1);
    txtEvery = makeBox("txtEvery", "VScroll3", EveryRange, VScroll3);
    chkIgnoreBlanks = new QCheckBox(QStringLiteral("Ignore blank lines"), this);
    chkIgnoreBlanks->setObjectName(QStringLiteral("chkIgnoreBlanks"));
    auto *format = new QGroupBox(QStringLiteral("Format:"), this);
    chkPad = new QCheckBox(QStringLiteral("Pad with spaces"), format);
    chkPad->setObjectName(QStringLiteral("chkPad"));
    // The code below treats index 0 as "Range left" and index 1 as "Range right"; options(),
    // Form_Load and the settings methods all depend on that order.
    optRange = ControlValues::optionPair(format, QStringLiteral("optRange"), QStringLiteral("Range &left"),
                                         QStringLiteral("Range &right"));
    chkRenumber = new QCheckBox(QStringLiteral("Renumber"), this);
    chkRenumber->setObjectName(QStringLiteral("chkRenumber"));
    txtSample = PreviewBox::make(this, QStringLiteral("txtSample"), 14);
    txtSample->setMinimumWidth(240);
    QWidget *okCancel = okCancelColumn(QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = okButton();
    cmdCancel = cancelButton();

    auto *numbers = new QGridLayout;
    // Puts a caption, the box and its spinner in columns 0 to 2 and, when given, a trailing label
    // in column 3; only the interval row has one ("lines.").
    auto row = [numbers, this](int r, const QString &caption, QLineEdit *box, UpDown *upDown, const QString &after) {
        numbers->addWidget(new QLabel(caption, this), r, 0);
        numbers->addWidget(box, r, 1);
        numbers->addWidget(upDown, r, 2);
        if (!after.isEmpty())
            numbers->addWidget(new QLabel(after, this), r, 3);
    };
    row(0, QStringLiteral("Start:"), txtStart, VScroll2, QString());
    row(1, QStringLiteral("Increment:"), txtStep, VScroll1, QString());
    row(2, QStringLiteral("Every"), txtEvery, VScroll3, QStringLiteral("lines."));
    // The empty column 4 takes all spare width, so the short boxes stay packed to the left.
    numbers->setColumnStretch(4, 1);

    auto *formatLayout = new QGridLayout(format);
    formatLayout->addWidget(chkPad, 0, 0, 1, 2);
    formatLayout->addWidget(optRange[0], 1, 0);
    formatLayout->addWidget(optRange[1], 1, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(numbers);
    left->addWidget(chkIgnoreBlanks);
    left->addWidget(format);
    left->addWidget(chkRenumber);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Sample:"), this));
    right->addWidget(txtSample);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->addWidget(okCancel);

    // As the window is made: padded, right-aligned.
    chkPad->setChecked(true);
    // This state holds only until Form_Load, which sets both the pad box and the range pair from
    // the remembered values.
    optRange[1]->setChecked(true);

    // The handlers are connected after the initial states above, so setting those states does not
    // build a sample while the dialog is still being made.
    for (QLineEdit *box : {txtStart, txtStep, txtEvery})
        connect(box, &QLineEdit::textChanged, this, [this] { guarded("txt_Change", [this] { showSample(); }); });
    connect(chkIgnoreBlanks, &QCheckBox::toggled, this,
            [this] { guarded("chkIgnoreBlanks_Click", [this] { showSample(); }); });
    // The pad box goes through chkPad_Click, which enables or disables the range pair before
    // refreshing the sample.
    connect(chkPad, &QCheckBox::toggled, this, [this] { guarded("chkPad_Click", [this] { chkPad_Click(); }); });
    ControlValues::onSelected(optRange, this, [this] { guarded("optRange_Click", [this] { showSample(); }); });
}

void dlgNumLines::ShowMe()
{
    ensureLoaded();
    QFont font = txtSample->font();
    font.setFamily(MainWindowHost::current().textFont().family());
    PreviewBox::setFont(txtSample, font);
    showModal();
}

void dlgNumLines::fontChanged(const QFont &newFont)
{
    PreviewBox::setFont(txtSample, PreviewBox::previewFont(newFont));
}

// Each number is the leading whole number of its box's text, with no clamping to the ranges. Start
// and step are raised to 1 only when their box loses focus, and the interval is read as typed.
dlgNumLines::Options dlgNumLines::options() const
{
    Options o;
    o.start = Vb::leadingWhole(txtStart->text());
    o.step = Vb::leadingWhole(txtStep->text());
    o.every = Vb::leadingWhole(txtEvery->text());
    // The box says "ignore" while the engine is told whether to number, so a checked box gives
    // false.
    o.numberBlankLines = !chkIgnoreBlanks->isChecked();
    o.pad = chkPad->isChecked();
    // Anything but "Range left" selected counts as right, including the case where neither option
    // is selected.
    o.rangeRight = !optRange[0]->isChecked();
    // Renumber is read for callers but is not passed to LineNumber in sample(), so the preview
    // never changes with it and its box has no handler.
    o.renumber = chkRenumber->isChecked();
    return o;
}

// Uses nothing of the dialog, so a preview can be made for any Options without showing the dialog.
QString dlgNumLines::sample(const Options &o)
{
    return gTextMethods.LineNumber(wrappedSample(), o.start, o.step, o.every, o.numberBlankLines, o.pad, o.rangeRight);
}

void dlgNumLines::showSample()
{
    PreviewBox::show(txtSample, sample(options()));
}

// Disabling keeps each option's checked state, so turning padding back on restores the earlier
// alignment.
void dlgNumLines::chkPad_Click()
{
    const bool pad = chkPad->isChecked();
    optRange[0]->setEnabled(pad);
    optRange[1]->setEnabled(pad);
    showSample();
}

// Acts only on txtStart and txtStep; every event that is not consumed here still goes on to
// DialogBase::eventFilter.
bool dlgNumLines::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtStart || watched == txtStep) {
        auto *box = static_cast<QLineEdit *>(watched);
        // A double-click resets the box to 1 and is consumed, so neither the base filter nor the
        // box sees it.
        if (event->type() == QEvent::MouseButtonDblClick) {
            guarded("txt_DblClick", [box] { box->setText(QStringLiteral("1")); });
            return true;
        }
        // Leaving the start or the increment: a value below 1 (or none) becomes 1.
        if (isValidatingFocusOut(event)) {
            guarded("txt_Validate", [box] {
                // Examples: "0" and "-3" become "1", while "25" stays. The focus-out event itself
                // is not consumed and still reaches the base filter.
                if (Vb::leadingWhole(box->text()) < 1)
                    box->setText(QStringLiteral("1"));
            });
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void dlgNumLines::Form_Load()
{
    VScroll1->setRange(StepRange.minimum, StepRange.maximum);
    VScroll2->setRange(StartRange.minimum, StartRange.maximum);
    VScroll3->setRange(EveryRange.minimum, EveryRange.maximum);
    optRange[0]->setChecked(true);
    // A missing key counts as "True". The match is exact and case-sensitive, so a stored "true" or
    // "1" unchecks the box.
    auto flag = [](const QString &key) {
        return RememberedValues::text(kSection, key, QStringLiteral("True")) == QLatin1String("True");
    };
    // The texts are restored as stored, with no range check, and each change fires the sample
    // refresh.
    txtStart->setText(RememberedValues::text(kSection, kStart, QStringLiteral("1")));
    txtStep->setText(RememberedValues::text(kSection, kStep, QStringLiteral("1")));
    txtEvery->setText(RememberedValues::text(kSection, kEvery, QStringLiteral("1")));
    chkRenumber->setChecked(flag(kRenumber));
    chkIgnoreBlanks->setChecked(flag(kIgnoreBlanks));
    chkPad->setChecked(flag(kPad));
    // The stored "RangeRight" is the state of "Range left".
    const bool left = RememberedValues::text(kSection, kRangeRight, QStringLiteral("False"))
                      == QLatin1String("True");
    // Example: a stored "True" selects index 0 (left); a missing key reads as "False" and selects
    // right.
    optRange[left ? 0 : 1]->setChecked(true);
    // Called directly because setChecked emits toggled only when the state changes. If the stored
    // pad value equals the current one, no signal would enable or disable the range pair or
    // refresh the sample.
    chkPad_Click();
    fontChanged(MainWindowHost::current().textFont());
}

void dlgNumLines::Form_Unload()
{
    // The three texts are saved as typed, so text outside the ranges, or text that is not a
    // number, comes back unchanged at the next load.
    Settings::save(kSection, kStart, txtStart->text());
    Settings::save(kSection, kStep, txtStep->text());
    Settings::save(kSection, kEvery, txtEvery->text());
    Settings::save(kSection, kRenumber, ControlValues::truthText(chkRenumber->isChecked()));
    Settings::save(kSection, kIgnoreBlanks, ControlValues::truthText(chkIgnoreBlanks->isChecked()));
    Settings::save(kSection, kPad, ControlValues::truthText(chkPad->isChecked()));
    // Saved from optRange[0], the index Form_Load selects when it reads "True".
    Settings::save(kSection, kRangeRight, ControlValues::truthText(optRange[0]->isChecked()));
}

void dlgNumLines::settingsRemember()
{
    m_remembered.renumber = chkRenumber->isChecked();
    // The three texts as they stand, so that the remembered values come back unchanged.
    m_remembered.start = txtStart->text();
    m_remembered.step = txtStep->text();
    m_remembered.every = txtEvery->text();
    m_remembered.ignoreBlanks = chkIgnoreBlanks->isChecked();
    m_remembered.pad = chkPad->isChecked();
    // Unlike Form_Unload, the snapshot keeps the right option's state, which settingsRestore
    // writes back to optRange[1].
    m_remembered.rangeRight = optRange[1]->isChecked();
}

// Sets each control in its own apply call. The number texts are taken as given, with no range
// check here.
void dlgNumLines::settingsApply(const CParams &params, const Apply &apply)
{
    auto check = [&](QCheckBox *box, const char *key) {
        apply([&] { box->setChecked(ControlValues::checkValue(params.arg(QLatin1String(key)))); });
    };
    check(chkRenumber, "Renumber");
    apply([&] { txtStart->setText(params.arg(QStringLiteral("Start"))); });
    apply([&] { txtStep->setText(params.arg(QStringLiteral("Step"))); });
    apply([&] { txtEvery->setText(params.arg(QStringLiteral("Every"))); });
    check(chkIgnoreBlanks, "IgnoreBlanks");
    check(chkPad, "Pad");
    apply([&] {
        // Here true selects right, the opposite of the stored value; both options are set, so the
        // pair does not keep its earlier selection.
        const bool right = Vb::CBool(params.arg(QStringLiteral("RangeRight")));
        ControlValues::setOption(optRange[1], right);
        ControlValues::setOption(optRange[0], !right);
    });
}

void dlgNumLines::settingsWrite(SettingsStringWriter &settings) const
{
    // The number entries also carry the box, the caption shown to the user ("Increment" for Step)
    // and the range, while the flags carry only their text.
    settings.add(QStringLiteral("Start"), txtStart->text(), {txtStart, QStringLiteral("Start"), StartRange});
    settings.add(QStringLiteral("Step"), txtStep->text(), {txtStep, QStringLiteral("Increment"), StepRange});
    settings.add(QStringLiteral("Every"), txtEvery->text(), {txtEvery, QStringLiteral("Every"), EveryRange});
    settings.add(QStringLiteral("IgnoreBlanks"), ControlValues::checkText(chkIgnoreBlanks->isChecked()));
    settings.add(QStringLiteral("Renumber"), ControlValues::checkText(chkRenumber->isChecked()));
    settings.add(QStringLiteral("Pad"), ControlValues::checkText(chkPad->isChecked()));
    // Written from the right option with truthText, unlike the flags above, which use checkText;
    // this matches what settingsApply reads through CBool.
    settings.add(QStringLiteral("RangeRight"), ControlValues::truthText(optRange[1]->isChecked()));
}

void dlgNumLines::settingsRestore()
{
    chkRenumber->setChecked(m_remembered.renumber);
    txtStart->setText(m_remembered.start);
    txtStep->setText(m_remembered.step);
    txtEvery->setText(m_remembered.every);
    chkIgnoreBlanks->setChecked(m_remembered.ignoreBlanks);
    chkPad->setChecked(m_remembered.pad);
    // Both options are set from the one remembered flag: right first, then left to the opposite.
    ControlValues::setOption(optRange[1], m_remembered.rangeRight);
    ControlValues::setOption(optRange[0], !m_remembered.rangeRight);
}
