/*
 * Builds the word-wrap dialog: a page-width box with a spinner, check boxes for justification and
 * a hanging indent, and a tab-or-spaces pair that is enabled only while the hanging indent is
 * checked. The accessors are what the tool, the saves and the settings string read. onOK refuses a
 * width outside WidthRange and keeps the dialog open. Form_Load and Form_Unload move the state to
 * and from "Wordwrap", settingsRemember and settingsRestore keep a snapshot around an action's
 * settings, and settingsApply and settingsWrite read and write a settings string.
 */
#include "texttools/dialogs/dlgwordwrap.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/dialogs/controls/updown.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"
#include "texttools/dialogs/controlvalues.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const SettingNames::Section kSection(QStringLiteral("Wordwrap"));
const QString kJustify = kSection.value(QStringLiteral("Justify"));
const QString kHanging = kSection.value(QStringLiteral("Hanging"));
const QString kTab = kSection.value(QStringLiteral("Tab"));
const QString kWidth = kSection.value(QStringLiteral("Width"));

// Caption used both in the out-of-range message at OK and in the width entry of a written settings
// string.
const QString kWidthCaption = QStringLiteral("Page width");

} // namespace

dlgWordWrap::dlgWordWrap() : DialogBase(QStringLiteral("dlgWordWrap"), QStringLiteral("Word Wrap"))
{
    auto *frame = new QGroupBox(QStringLiteral("Options"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);

    auto *width = new QHBoxLayout;
    auto *before = new QLabel(QStringLiteral("Page width:"), frame);
    before->setObjectName(QStringLiteral("Label1"));
    txtWidth = new QLineEdit(QStringLiteral("50"), frame);
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtWidth->setMaximumWidth(48);
    // The spinner steps within WidthRange, but the box itself takes any text; only onOK checks the
    // width.
    VScroll1 = new UpDown(txtWidth, WidthRange.minimum, WidthRange.maximum, frame);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    auto *after = new QLabel(QStringLiteral("characters"), frame);
    after->setObjectName(QStringLiteral("Label2"));
    before->setBuddy(txtWidth);
    // The spinner sits against its box; each label keeps its gap.
    width->setSpacing(0);
    width->addWidget(before);
    width->addSpacing(6);
    width->addWidget(txtWidth);
    width->addWidget(VScroll1);
    width->addSpacing(6);
    width->addWidget(after);
    width->addStretch(1);
    grid->addLayout(width, 0, 0, 1, 2);

    chkJustify = new QCheckBox(QStringLiteral("&Justify (no ragged right margin)"), frame);
    chkJustify->setObjectName(QStringLiteral("chkJustify"));
    grid->addWidget(chkJustify, 1, 0, 1, 2);
    chkHanging = new QCheckBox(QStringLiteral("&Hanging indent"), frame);
    chkHanging->setObjectName(QStringLiteral("chkHanging"));
    grid->addWidget(chkHanging, 2, 0, 1, 2);
    optTab1 = new QRadioButton(QStringLiteral("&Tab"), frame);
    optTab1->setObjectName(QStringLiteral("optTab(1)"));
    optTab2 = new QRadioButton(QStringLiteral("Eight &spaces"), frame);
    optTab2->setObjectName(QStringLiteral("optTab(2)"));
    // One exclusive pair; a settings string whose "Tab" does not convert can leave neither
    // selected until "Eight spaces" takes the opposite (ControlValues::setOption).
    auto *group = new QButtonGroup(this);
    group->addButton(optTab1);
    group->addButton(optTab2);
    grid->addWidget(optTab1, 3, 1);
    grid->addWidget(optTab2, 4, 1);
    // Column 0 is an empty indent of at least 16 pixels, which sets the two options under the
    // check boxes.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addWidget(okCancelColumn());

    // As made: "Tab" selected, both options disabled; they are enabled exactly while
    // "Hanging indent" is checked.
    optTab1->setChecked(true);
    optTab1->setEnabled(false);
    optTab2->setEnabled(false);
    // Only the enabled state follows the box; the selected option is kept while the pair is
    // disabled.
    connect(chkHanging, &QCheckBox::toggled, this, [this](bool checked) {
        optTab1->setEnabled(checked);
        optTab2->setEnabled(checked);
    });
}

QString dlgWordWrap::widthText() const
{
    return txtWidth->text();
}

bool dlgWordWrap::hanging() const
{
    return chkHanging->isChecked();
}

bool dlgWordWrap::hangingWithTab() const
{
    return optTab1->isChecked();
}

bool dlgWordWrap::justify() const
{
    return chkJustify->isChecked();
}

void dlgWordWrap::setTab(bool tab)
{
    // Each button is given its own value, with Eight spaces always the opposite of Tab.
    ControlValues::setOption(optTab1, tab);
    ControlValues::setOption(optTab2, !tab);
}

void dlgWordWrap::Form_Load()
{
    const QString name = objectName();
    // Only a remembered value of 1 checks a box.
    chkJustify->setChecked(RememberedValues::number(name, kSection, kJustify, 0, 0, 1) == 1);
    chkHanging->setChecked(RememberedValues::number(name, kSection, kHanging, 0, 0, 1) == 1);
    // A missing Tab entry selects Tab.
    setTab(RememberedValues::boolean(name, kSection, kTab, true));
    // The width text is restored as stored and is checked only at OK.
    txtWidth->setText(RememberedValues::text(kSection, kWidth, QStringLiteral("50")));
}

void dlgWordWrap::Form_Unload()
{
    Settings::save(kSection, kJustify, ControlValues::checkText(justify()));
    Settings::save(kSection, kHanging, ControlValues::checkText(hanging()));
    // Tab is saved with truthText while the two flags use checkText, and Form_Load reads it back
    // as a boolean.
    Settings::save(kSection, kTab, ControlValues::truthText(hangingWithTab()));
    Settings::save(kSection, kWidth, widthText());
}

void dlgWordWrap::onOK()
{
    // Val reads the text as a number. Example: "11" or "300" fall outside 12 to 255, so the
    // message is shown and focus returns to the box, with the dialog left open and the cancel flag
    // untouched.
    const double width = Vb::Val(widthText());
    if (width < WidthRange.minimum || width > WidthRange.maximum) {
        msgBox(SettingNumbers::outOfRange(kWidthCaption, WidthRange), Msg::Buttons::OK, Msg::Icon::Information);
        txtWidth->setFocus();
        return;
    }
    // Cleared before hiding, so this showing ends as accepted.
    mflgCancel = false;
    hide();
}

void dlgWordWrap::settingsRemember()
{
    m_remembered.justify = justify();
    m_remembered.hanging = hanging();
    m_remembered.tab = hangingWithTab();
    // Only the whole number of the width is kept, so settingsRestore writes back that number, not
    // the text as typed.
    m_remembered.width = Vb::leadingWhole(widthText());
}

void dlgWordWrap::settingsApply(const CParams &params, const Apply &apply)
{
    apply([&] { chkJustify->setChecked(ControlValues::checkValue(params.arg(QStringLiteral("Justify")))); });
    apply([&] { chkHanging->setChecked(ControlValues::checkValue(params.arg(QStringLiteral("Hanging")))); });
    apply([&] { ControlValues::setOption(optTab1, Vb::CBool(params.arg(QStringLiteral("Tab")))); });
    // Eight spaces is set from the state Tab is left in, so it must come after the Tab step.
    apply([&] { ControlValues::setOption(optTab2, !optTab1->isChecked()); });
    // The width text is taken as given; a value outside the range is caught only by onOK.
    apply([&] { txtWidth->setText(params.arg(QStringLiteral("Width"))); });
}

void dlgWordWrap::settingsWrite(SettingsStringWriter &settings) const
{
    // The width alone carries its box, caption and range; the flags carry only their text.
    settings.add(QStringLiteral("Width"), widthText(), {txtWidth, kWidthCaption, WidthRange});
    settings.add(QStringLiteral("Justify"), ControlValues::checkText(justify()));
    settings.add(QStringLiteral("Hanging"), ControlValues::checkText(hanging()));
    settings.add(QStringLiteral("Tab"), ControlValues::truthText(hangingWithTab()));
}

void dlgWordWrap::settingsRestore()
{
    chkJustify->setChecked(m_remembered.justify);
    chkHanging->setChecked(m_remembered.hanging);
    setTab(m_remembered.tab);
    txtWidth->setText(QString::number(m_remembered.width));
}
