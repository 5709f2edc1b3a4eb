/*
 * Builds the blank-line dialog, two check boxes with a note on what counts as blank. It moves
 * their state between the controls, the remembered values of "RemLines", a snapshot kept around an
 * action's settings, and settings strings. removeSingle and reduceMultiple are what each save,
 * snapshot and written string reads. settingsApply accepts only values whose leading number is 0
 * or 1.
 */
#include "texttools/dialogs/dlgremlines.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"
#include "texttools/dialogs/controlvalues.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const SettingNames::Section kSection(QStringLiteral("RemLines"));
const QString kSingle = kSection.value(QStringLiteral("Single"));
const QString kMultiple = kSection.value(QStringLiteral("Multiple"));

// The leading number of the value: 0 unchecks, 1 checks, anything else is refused.
void setFromLeadingNumber(QCheckBox *box, const QString &value)
{
    const qint32 number = Vb::leadingWhole(value);
    if (number != 0 && number != 1)
        Vb::raise(Vb::errInvalidPropertyValue);
    box->setChecked(number == 1);
}

} // namespace

dlgRemLines::dlgRemLines() : DialogBase(QStringLiteral("dlgRemLines"), QStringLiteral("Remove Lines"))
{
    auto *frame = new QGroupBox(QStringLiteral("Options"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *column = new QVBoxLayout(frame);
    chkSingle = new QCheckBox(QStringLiteral("Remove single blank lines"), frame);
    chkSingle->setObjectName(QStringLiteral("chkSingle"));
    chkMultiple = new QCheckBox(QStringLiteral("Reduce multiple blank lines to a single one"), frame);
    chkMultiple->setObjectName(QStringLiteral("chkMultiple"));
    // Checked as made, matching the default of m_rememberedMultiple.
    chkMultiple->setChecked(true);
    column->addWidget(chkSingle);
    column->addWidget(chkMultiple);

    auto *note = new QLabel(QStringLiteral("Note:"), this);
    note->setObjectName(QStringLiteral("Label1"));
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    auto *explanation = new QLabel(
        QStringLiteral("A blank line is a line (or paragraph) that is empty or consists only of white space."), this);
    explanation->setObjectName(QStringLiteral("Label2"));
    explanation->setWordWrap(true);

    auto *left = new QVBoxLayout;
    left->addWidget(frame);
    left->addWidget(note);
    left->addWidget(explanation);
    left->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(okCancelColumn());
}

bool dlgRemLines::removeSingle() const
{
    return chkSingle->isChecked();
}

bool dlgRemLines::reduceMultiple() const
{
    return chkMultiple->isChecked();
}

void dlgRemLines::Form_Load()
{
    const QString name = objectName();
    // Only a remembered value of 1 checks a box; any other number leaves it unchecked.
    chkSingle->setChecked(RememberedValues::number(name, kSection, kSingle, 0, 0, 1) == 1);
    chkMultiple->setChecked(RememberedValues::number(name, kSection, kMultiple, 1, 0, 1) == 1);
}

void dlgRemLines::Form_Unload()
{
    // Saved with checkText, the same form settingsWrite writes for the settings string.
    Settings::save(kSection, kSingle, ControlValues::checkText(removeSingle()));
    Settings::save(kSection, kMultiple, ControlValues::checkText(reduceMultiple()));
}

void dlgRemLines::settingsRemember()
{
    // settingsRestore reads this pair to put the boxes back as they were.
    m_rememberedSingle = removeSingle();
    m_rememberedMultiple = reduceMultiple();
}

void dlgRemLines::settingsApply(const CParams &params, const Apply &apply)
{
    // Each box goes through its own apply call, one after the other.
    apply([&] { setFromLeadingNumber(chkSingle, params.arg(QStringLiteral("Single"))); });
    apply([&] { setFromLeadingNumber(chkMultiple, params.arg(QStringLiteral("Multiple"))); });
}

void dlgRemLines::settingsWrite(SettingsStringWriter &settings) const
{
    settings.add(QStringLiteral("Single"), ControlValues::checkText(removeSingle()));
    settings.add(QStringLiteral("Multiple"), ControlValues::checkText(reduceMultiple()));
}

void dlgRemLines::settingsRestore()
{
    chkSingle->setChecked(m_rememberedSingle);
    chkMultiple->setChecked(m_rememberedMultiple);
}
