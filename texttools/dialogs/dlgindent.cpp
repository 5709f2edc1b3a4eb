/*
 * Runs the Indent dialog, which offers a tab, a number of spaces or a text from an editable list
 * of recent texts, and turns the selected option into the indent string that the indent and
 * unindent tools read. Form_Load fills the recent list from the store and then restores the
 * remembered values; Form_Unload writes them back. onOK moves the chosen text to the front of the
 * list. The m_loading flag is set while the dialog itself fills the list, so the list's handlers
 * do not select "This text" as a side effect. settingsRemember and settingsRestore keep a snapshot
 * of the controls; settingsApply and settingsWrite read and write the action's settings string.
 */
#include "texttools/dialogs/dlgindent.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/dialogs/keys/tabchain.h"
#include "core/dialogs/controls/updown.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

const SettingNames::Section kSection(QStringLiteral("Indent"));
const QString kSpaces = kSection.value(QStringLiteral("Spaces"));
const QString kText = kSection.value(QStringLiteral("Text"));
const QString kOption = kSection.value(QStringLiteral("Option"));
// The value names in this section are single letters: Form_Load maps "a" to place 0, "b" to place
// 1, and so on.
const SettingNames::Section kRecentSection(QStringLiteral("Indent\\TextMRU"), SettingNames::Section::Letters);

// The number of spaces an indent may have: at most 65,535 (a stored or typed count beyond it
// would build a huge indent on every line), never below 0.
constexpr int MaxIndentSpaces = 65535;

} // namespace

dlgIndent::dlgIndent() : DialogBase(QStringLiteral("dlgIndent"), QStringLiteral("Indent"))
{
    auto *frame = new QGroupBox(QStringLiteral("Options"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    auto *label = new QLabel(QStringLiteral("Indent with:"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(label, 0, 0, 1, 3);

    // A button's place in optTab is the option number that selectedOption, indentString,
    // Form_Unload and the "RadioButton" setting all use: 0 tab, 1 spaces, 2 text.
    const QString captions[3] = {QStringLiteral("&Tab"), QStringLiteral("&Spaces"), QStringLiteral("This te&xt:")};
    for (int i = 0; i < 3; ++i) {
        optTab[i] = new QRadioButton(captions[i], frame);
        optTab[i]->setObjectName(QStringLiteral("optTab(%1)").arg(i));
        grid->addWidget(optTab[i], i + 1, 0);
    }
    txtSpaces = new QLineEdit(QStringLiteral("4"), frame);
    txtSpaces->setObjectName(QStringLiteral("txtSpaces"));
    txtSpaces->setMaximumWidth(48);
    VScroll1 = new UpDown(txtSpaces, SpacesRange.minimum, SpacesRange.maximum, frame);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    auto *spaces = new QHBoxLayout;
    spaces->setSpacing(0);
    spaces->addWidget(txtSpaces);
    spaces->addWidget(VScroll1);
    spaces->addStretch(1);
    grid->addLayout(spaces, 2, 1);

    cmbIndentText = new QComboBox(frame);
    cmbIndentText->setObjectName(QStringLiteral("cmbIndentText"));
    cmbIndentText->setEditable(true);
    // With NoInsert, pressing Enter never adds the typed text to the list; only addRecent adds
    // texts, when OK is pressed.
    cmbIndentText->setInsertPolicy(QComboBox::NoInsert);
    // As wide as 16 characters whatever the recent texts hold: a long one never widens the
    // dialog.
    cmbIndentText->setMinimumContentsLength(16);
    cmbIndentText->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grid->addWidget(cmbIndentText, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addWidget(okCancelColumn());
    // The options are made before their boxes: Tab goes from each option to its box.
    setTabChain({optTab[0], optTab[1], txtSpaces, optTab[2], cmbIndentText, okButton(), cancelButton()});

    // A choice in the list or a change of its text selects "This text"; a step of the
    // spinner selects "Spaces".
    auto chooseText = [this] {
        // setRecentTexts, Form_Load and addRecent set m_loading while they clear and refill the
        // list; without this check, those changes would select "This text".
        if (!m_loading)
            selectOption(2);
    };
    connect(cmbIndentText, &QComboBox::currentIndexChanged, this, chooseText);
    connect(cmbIndentText, &QComboBox::editTextChanged, this, chooseText);
    connect(VScroll1, &UpDown::userChanged, this, [this] { selectOption(1); });
}

// The first checked button wins; -1 comes back while no button is checked.
int dlgIndent::selectedOption() const
{
    for (int i = 0; i < 3; ++i) {
        if (optTab[i]->isChecked())
            return i;
    }
    return -1;
}

QString dlgIndent::spacesText() const
{
    return txtSpaces->text();
}

QString dlgIndent::indentText() const
{
    return cmbIndentText->currentText();
}

QString dlgIndent::indentString() const
{
    switch (selectedOption()) {
    case 0:
        return QStringLiteral("\t");
    case 1:
        // The box can hold any count, not just the spinner's 1 to 12: a typed "100" gives 100
        // spaces, and the clamp caps a larger count at 65,535.
        return QString(std::clamp(Vb::leadingWhole(spacesText()), 0, MaxIndentSpaces), QLatin1Char(' '));
    case 2:
        return indentText();
    default:
        return QString();
    }
}

QStringList dlgIndent::recentTexts() const
{
    QStringList items;
    for (int i = 0; i < cmbIndentText->count(); ++i)
        items.append(cmbIndentText->itemText(i));
    return items;
}

// An index outside 0 to 2, such as -1 or a "RadioButton=7" setting, leaves the current selection
// unchanged.
void dlgIndent::selectOption(int index)
{
    if (index >= 0 && index < 3)
        optTab[index]->setChecked(true);
}

void dlgIndent::setRecentTexts(const QStringList &items)
{
    m_loading = true;
    // clear() would empty the edit text, so the text is saved here and put back after the new
    // items are added.
    const QString text = cmbIndentText->currentText();
    cmbIndentText->clear();
    cmbIndentText->addItems(items);
    cmbIndentText->setEditText(text);
    m_loading = false;
}

void dlgIndent::Form_Load()
{
    // The recent texts: one placeholder per value, then each value at the place its letter
    // names ("a" first); a name that is no letter of the list, or lies beyond the count,
    // is skipped and its place keeps the placeholder.
    m_loading = true;
    cmbIndentText->clear();
    QVector<QPair<int, QString>> recent;
    for (const auto &[name, value] : SettingsStore::instance().values(Settings::appName(), kRecentSection)) {
        // A name such as "c" gives 2; a name like "aa" gives -1, and "A" gives 65 - 97 = -32, so
        // both are dropped.
        const int index = name.size() == 1 ? name.at(0).unicode() - 'a' : -1;
        if (index >= 0 && index < MaxRecent)
            recent.append({index, value});
    }
    if (!recent.isEmpty()) {
        for (qsizetype i = 0; i < recent.size(); ++i)
            cmbIndentText->addItem(QStringLiteral("-"));
        for (const auto &[index, value] : recent) {
            // With values "a" and "c" there are two placeholders, and "c" (place 2) is not below
            // the count of 2, so the list reads [value of a, "-"].
            if (index < cmbIndentText->count())
                cmbIndentText->setItemText(index, value);
        }
        cmbIndentText->setCurrentIndex(0);
        cmbIndentText->setEditText(cmbIndentText->itemText(0));
    }
    m_loading = false;

    txtSpaces->setText(RememberedValues::text(kSection, kSpaces, QStringLiteral("4")));
    cmbIndentText->setEditText(RememberedValues::text(kSection, kText, QString()));
    // The option is set last because setting the edit text just above, with m_loading already
    // false, selects "This text"; the remembered option then overrides it.
    const QString option = RememberedValues::text(kSection, kOption, QStringLiteral("Tab"));
    if (option == QLatin1String("Tab"))
        selectOption(0);
    else if (option == QLatin1String("Spaces"))
        selectOption(1);
    else
        selectOption(2);
}

void dlgIndent::Form_Unload()
{
    SettingsStore::instance().saveList(Settings::appName(), kRecentSection, recentTexts(), MaxRecent);
    static const QString options[3] = {QStringLiteral("Tab"), QStringLiteral("Spaces"), QStringLiteral("Text")};
    // When no option is checked, the key is not written, so the earlier stored option stays.
    if (const int option = selectedOption(); option >= 0)
        Settings::save(kSection, kOption, options[option]);
    Settings::save(kSection, kSpaces, spacesText());
    Settings::save(kSection, kText, indentText());
}

void dlgIndent::addRecent(const QString &text)
{
    // Duplicates are matched by their trimmed text, so " >> " replaces ">>". The untrimmed text
    // goes to the top, and a text of only whitespace is never added.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    m_loading = true;
    for (int i = 0; i < cmbIndentText->count(); ++i) {
        if (cmbIndentText->itemText(i).trimmed() == trimmed) {
            cmbIndentText->removeItem(i);
            break;
        }
    }
    cmbIndentText->insertItem(0, text);
    cmbIndentText->setEditText(text);
    m_loading = false;
}

void dlgIndent::onOK()
{
    mflgCancel = false;
    // Only a non-empty text is added. A text of only whitespace passes this check, but addRecent
    // then drops it.
    if (!indentText().isEmpty())
        addRecent(indentText());
    hide();
}

void dlgIndent::settingsRemember()
{
    // When no option is checked, -1 is stored as 0, so a restore selects Tab.
    m_remembered.option = std::max(selectedOption(), 0);
    // The spaces text as it stands: a text that is not a number comes back unchanged.
    m_remembered.spaces = spacesText();
    m_remembered.text = indentText();
    m_remembered.recent = recentTexts();
}

void dlgIndent::settingsApply(const CParams &params, const Apply &apply)
{
    // The box gets the number the Spaces argument starts with, written back as digits.
    apply([&] { txtSpaces->setText(QString::number(Vb::leadingWhole(params.arg(QStringLiteral("Spaces"))))); });
    apply([&] { cmbIndentText->setEditText(params.arg(QStringLiteral("Text"))); });
    // The RadioButton argument goes through selectOption, so an index outside 0 to 2 is ignored.
    apply([&] { selectOption(Vb::leadingWhole(params.arg(QStringLiteral("RadioButton")))); });
}

void dlgIndent::settingsWrite(SettingsStringWriter &settings) const
{
    settings.add(QStringLiteral("Spaces"), spacesText(), {txtSpaces, QStringLiteral("Spaces"), SpacesRange});
    settings.add(QStringLiteral("Text"), indentText(), {cmbIndentText, QStringLiteral("This text")});
    // When no option is checked, the string has no RadioButton entry.
    if (const int option = selectedOption(); option >= 0)
        settings.add(QStringLiteral("RadioButton"), QString::number(option));
}

void dlgIndent::settingsRestore()
{
    // The list is refilled first, because setRecentTexts keeps the current edit text. Setting the
    // remembered text then selects "This text" through the list's handler, so the option is
    // restored last.
    setRecentTexts(m_remembered.recent);
    txtSpaces->setText(m_remembered.spaces);
    cmbIndentText->setEditText(m_remembered.text);
    selectOption(m_remembered.option);
}
