/*
 * A dialog for choosing how bullet lists look: a bullet character followed by either a tab or a
 * number of spaces, with a live sample of three indented lines. The constructor builds the
 * controls and connects each change to showSample. showSample reads options() and indents the
 * sample text with gTextMethods.Indent, using the prefix built by prefix(). Form_Load sets
 * defaults and then loads remembered values, and Form_Unload saves the current ones.
 * settingsRemember and settingsRestore keep and put back the same three values, while
 * settingsApply and settingsWrite read them from and write them to settings strings.
 */
#include "texttools/dialogs/dlgbullet.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/dialogs/controls/updown.h"
#include "core/mainwindowhost.h"
#include "core/platform/windows/keytranslation.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"
#include "texttools/dialogs/controlvalues.h"
#include "texttools/dialogs/previewbox.h"
#include "texttools/engine/ctextmethods.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const SettingNames::Section kSection(QStringLiteral("BulletList"));
// The three keys under the BulletList section, shared by loading and saving.
const QString kCharacter = kSection.value(QStringLiteral("Character"));
const QString kTab = kSection.value(QStringLiteral("Tab"));
const QString kPadChars = kSection.value(QStringLiteral("PadChars"));
// The first item in the list, also the fallback when the stored character matches no item.
const QString kFirstBullet = QStringLiteral("\u2022");
// The most spaces a stored action puts behind a bullet (no line gets more padding).
constexpr qint32 MaxPrefixSpaces = 65535;

} // namespace

dlgBullet::dlgBullet() : DialogBase(QStringLiteral("dlgBullet"), QStringLiteral("Bullet List Style"))
{
    cmbBulletChar = new QComboBox(this);
    cmbBulletChar->setObjectName(QStringLiteral("cmbBulletChar"));
    cmbBulletChar->addItems({kFirstBullet, QStringLiteral("\u00b7"), QStringLiteral("*"), QStringLiteral("-")});

    auto *frame = new QGroupBox(QStringLiteral("Options"), this);
    optTab = ControlValues::optionPair(frame, QStringLiteral("optTab"), QStringLiteral("&Tab"),
                                       QStringLiteral("&Spaces"));
    // Holds "4" only until Form_Load loads the stored count.
    txtSpaces = new QLineEdit(QStringLiteral("4"), frame);
    txtSpaces->setObjectName(QStringLiteral("txtSpaces"));
    txtSpaces->setMaximumWidth(48);
    // The up-down steps the number in txtSpaces between 1 and SpacesRange.maximum.
    VScroll1 = new UpDown(txtSpaces, 1, SpacesRange.maximum, frame);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    txtSample = PreviewBox::make(this, QStringLiteral("txtSample"), 4);
    txtSample->setMinimumWidth(240);
    QWidget *okCancel = okCancelColumn(QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = okButton();
    cmdCancel = cancelButton();

    auto *frameLayout = new QGridLayout(frame);
    frameLayout->addWidget(new QLabel(QStringLiteral("Bullet character:"), frame), 0, 0);
    frameLayout->addWidget(cmbBulletChar, 0, 1, 1, 3);
    frameLayout->addWidget(new QLabel(QStringLiteral("Follow by:"), frame), 1, 0);
    frameLayout->addWidget(optTab[0], 1, 1, 1, 3);
    frameLayout->addWidget(optTab[1], 2, 1);
    frameLayout->addWidget(txtSpaces, 2, 2);
    frameLayout->addWidget(VScroll1, 2, 3);
    frameLayout->setColumnStretch(4, 1);

    auto *layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0);
    layout->addWidget(okCancel, 0, 1, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Sample:"), this), 1, 0);
    layout->addWidget(txtSample, 2, 0);

    // Each handler runs inside guarded, under the name of the event it stands for.
    connect(cmbBulletChar, &QComboBox::currentIndexChanged, this,
            [this] { guarded("cmbBulletChar_Click", [this] { showSample(); }); });
    ControlValues::onSelected(optTab, this, [this] { guarded("optTab_Click", [this] { showSample(); }); });
    connect(txtSpaces, &QLineEdit::textChanged, this,
            [this] { guarded("txtSpaces_Change", [this] { txtSpaces_Change(); }); });
    // Changing the count with the up-down also selects Spaces, because the count only matters
    // there.
    connect(VScroll1, &UpDown::userChanged, this, [this] { optTab[1]->setChecked(true); });
}

void dlgBullet::fontChanged(const QFont &newFont)
{
    // The bullet list uses the same preview font as the sample, so its characters look as they
    // will in the text.
    const QFont font = PreviewBox::previewFont(newFont);
    cmbBulletChar->setFont(font);
    PreviewBox::setFont(txtSample, font);
}

dlgBullet::Options dlgBullet::options() const
{
    // The space count comes from the box text through Vb::leadingWhole, not from the up-down.
    return Options {cmbBulletChar->currentText(), optTab[0]->isChecked(), Vb::leadingWhole(txtSpaces->text())};
}

QString dlgBullet::prefix(const QString &bullet, bool tab, qint32 spaces)
{
    if (tab)
        return bullet + QLatin1Char('\t');
    // Out-of-range counts are clamped: -3 gives no spaces and 70000 gives 65535. For example, "•"
    // with spaces 2 gives "•" followed by two spaces.
    return bullet + QString(qBound<qint32>(0, spaces, MaxPrefixSpaces), u' ');
}

QString dlgBullet::sample(const Options &o)
{
    return gTextMethods.Indent(QStringLiteral("First list item\r\nSecond list item\r\nThird list item"),
                               prefix(o.bullet, o.tab, o.spaces));
}

void dlgBullet::showSample()
{
    PreviewBox::show(txtSample, sample(options()));
}

void dlgBullet::txtSpaces_Change()
{
    // When keepDigits rewrites the box, the rewrite fires textChanged again, and that second call
    // shows the sample. Showing it here as well would draw it twice.
    if (ControlValues::keepDigits(txtSpaces, SpacesRange.maximum))
        showSample();
}

bool dlgBullet::keyDown(QWidget *control, int keyCode, int shift)
{
    // The key code for S: Alt+S selects Spaces, like that button's &Spaces shortcut, and consumes
    // the key. Any other key goes to DialogBase.
    if (keyCode == KeyTranslation::vbKeyA + ('S' - 'A') && shift == KeyTranslation::vbAltMask) {
        optTab[1]->setChecked(true);
        return true;
    }
    return DialogBase::keyDown(control, keyCode, shift);
}

void dlgBullet::Form_Load()
{
    cmbBulletChar->setCurrentIndex(0);
    fontChanged(MainWindowHost::current().textFont());
    mflgCancel = true;
    VScroll1->setRange(1, SpacesRange.maximum);
    // Tab is the default choice until the stored value is read.
    optTab[0]->setChecked(true);

    const QString stored = RememberedValues::text(kSection, kCharacter, kFirstBullet);
    // The match is exact and case-sensitive. An unmatched stored character keeps the first bullet
    // and is reported as an invalid property value.
    const int index = cmbBulletChar->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        cmbBulletChar->setCurrentIndex(index);
    else
        RememberedValues::reportUnusable(objectName(), kSection, kCharacter, stored, kFirstBullet,
                                         Vb::errInvalidPropertyValue);
    // Any stored text other than exactly "True" selects Spaces. setOptionPair differs: for such a
    // text it selects neither button.
    const bool tab = RememberedValues::text(kSection, kTab, QStringLiteral("True"))
                     == QLatin1String("True");
    optTab[tab ? 0 : 1]->setChecked(true);
    // setText runs txtSpaces_Change, so a stored count with stray characters or too large a value
    // is corrected on load.
    txtSpaces->setText(RememberedValues::text(kSection, kPadChars, QStringLiteral("2")));
    // Called last, so the sample shows every loaded value together.
    showSample();
}

void dlgBullet::Form_Unload()
{
    Settings::save(kSection, kCharacter, cmbBulletChar->currentText());
    // Saved as "True" or "False", which the comparison in Form_Load reads back.
    Settings::save(kSection, kTab, ControlValues::truthText(optTab[0]->isChecked()));
    Settings::save(kSection, kPadChars, txtSpaces->text());
}

void dlgBullet::settingsRemember()
{
    m_remembered.bullet = cmbBulletChar->currentText();
    m_remembered.tab = optTab[0]->isChecked();
    // The count is kept as raw box text, so restoring it brings back exactly what was typed.
    m_remembered.spaces = txtSpaces->text();
}

void dlgBullet::settingsApply(const CParams &params, const Apply &apply)
{
    apply([&] {
        // A text that is no item leaves the selection as it is.
        const int index = cmbBulletChar->findText(params.arg(QStringLiteral("Bullet")),
                                                  Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            cmbBulletChar->setCurrentIndex(index);
    });
    // A Tab argument that is neither "True" nor "False" leaves both buttons cleared.
    apply([&] { ControlValues::setOptionPair(optTab, params.arg(QStringLiteral("Tab"))); });
    // Setting the text runs txtSpaces_Change, which removes non-digits and caps the value.
    apply([&] { txtSpaces->setText(params.arg(QStringLiteral("Spaces"))); });
    apply([&] { showSample(); });
}

void dlgBullet::settingsWrite(SettingsStringWriter &settings) const
{
    settings.add(QStringLiteral("Bullet"), cmbBulletChar->currentText());
    settings.add(QStringLiteral("Tab"), ControlValues::truthText(optTab[0]->isChecked()));
    settings.add(QStringLiteral("Spaces"), txtSpaces->text(), {txtSpaces, QStringLiteral("Spaces"), SpacesRange});
}

void dlgBullet::settingsRestore()
{
    const int index = cmbBulletChar->findText(m_remembered.bullet, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        cmbBulletChar->setCurrentIndex(index);
    // Together the two calls leave just the remembered button selected, even if settingsApply had
    // left the pair with neither selected. Clearing first lifts exclusivity as needed.
    ControlValues::setOption(optTab[0], m_remembered.tab);
    ControlValues::setOption(optTab[1], !m_remembered.tab);
    txtSpaces->setText(m_remembered.spaces);
}
