/*
 * Edits a PowerButton's icon on a working copy, m_icon, which showDialog fills from the button and
 * writes back only on OK. Each change (a typed symbol, the size bar, a picked font or symbol, an
 * arrow nudge) updates m_icon and repaints the preview. The preview is painted by writing m_icon
 * into a scratch CPowerButton and handing that to the face painter, so it is drawn as the bar
 * draws the button. Symbol and font changes recentre the offset through centre(); size changes and
 * nudges keep it. m_showingButton stays raised while showDialog loads the button's values, so the
 * change handlers those assignments fire leave m_icon alone.
 */
#include "powerbuttons/dialogs/dlgediticon.h"

#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/platform/services/fontpicker.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/windows/twips.h"
#include "core/powerbuttons/face/powerbuttonface.h"
#include "powerbuttons/dialogs/dlgcharpicker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include "core/platform/services/fontpicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>


namespace {

// Builds one of the four nudge arrows. NoFocus keeps the keyboard focus in the text fields when an
// arrow is clicked.
QToolButton *arrow(QWidget *parent, const char *name, Qt::ArrowType type)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(type);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The symbol row and font row sit above the size bar, and the preview frame holds picIcon ringed
// by its four arrows. Every signal reaches its handler through guarded() under that handler's
// name.
dlgEditIcon::dlgEditIcon() : DialogBase(QStringLiteral("dlgEditIcon"), QStringLiteral("Edit Button Icon"))
{
    auto *symbolLabel = new QLabel(QStringLiteral("Characters to use as symbol:"), this);
    txtSymbol = new QLineEdit(this);
    txtSymbol->setObjectName(QStringLiteral("txtSymbol"));
    txtSymbol->setMaximumWidth(80);
    symbolLabel->setBuddy(txtSymbol);
    imgGetSymbol = new QToolButton(this);
    imgGetSymbol->setObjectName(QStringLiteral("imgGetSymbol"));
    imgGetSymbol->setText(QStringLiteral("\u03a9"));
    imgGetSymbol->setToolTip(QStringLiteral("Choose symbol"));

    auto *fontLabel = new QLabel(QStringLiteral("Font for symbol:"), this);
    txtFont = new QLineEdit(this);
    txtFont->setObjectName(QStringLiteral("txtFont"));
    txtFont->setReadOnly(true);
    // Room for a long family name with its style and size.
    txtFont->setMinimumWidth(txtFont->fontMetrics().horizontalAdvance(QStringLiteral("DejaVu Sans Condensed Bold Italic (72pt)"))
                             + 12);
    fontLabel->setBuddy(txtFont);
    imgSetFont = new QToolButton(this);
    imgSetFont->setObjectName(QStringLiteral("imgSetFont"));
    imgSetFont->setText(QStringLiteral("F"));
    imgSetFont->setToolTip(QStringLiteral("Choose font"));

    FlatScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    FlatScrollBar1->setObjectName(QStringLiteral("FlatScrollBar1"));
    // From 4 to 72 points; FlatScrollBar1_Change copies the bar's value into the icon's font size.
    FlatScrollBar1->setRange(MinSize, MaxSize);
    FlatScrollBar1->setToolTip(QStringLiteral("Adjust size"));

    frmPreview = new QGroupBox(QStringLiteral("Adjust"), this);
    frmPreview->setObjectName(QStringLiteral("frmPreview"));
    AdjustUp = arrow(frmPreview, "AdjustUp", Qt::UpArrow);
    AdjustDown = arrow(frmPreview, "AdjustDown", Qt::DownArrow);
    AdjustLeft = arrow(frmPreview, "AdjustLeft", Qt::LeftArrow);
    AdjustRight = arrow(frmPreview, "AdjustRight", Qt::RightArrow);
    picIcon = new QLabel(frmPreview);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // The face's size in twips, converted to pixels, so the preview has the size of a button on
    // the bar.
    picIcon->setFixedSize(Twips::toPixelsRounded(PowerButtonFace::WidthTwips),
                          Twips::toPixelsRounded(PowerButtonFace::HeightTwips));
    auto *preview = new QGridLayout(frmPreview);
    preview->addWidget(AdjustUp, 0, 1, Qt::AlignCenter);
    preview->addWidget(AdjustLeft, 1, 0, Qt::AlignCenter);
    preview->addWidget(picIcon, 1, 1, Qt::AlignCenter);
    preview->addWidget(AdjustRight, 1, 2, Qt::AlignCenter);
    preview->addWidget(AdjustDown, 2, 1, Qt::AlignCenter);

    auto *fields = new QGridLayout;
    fields->addWidget(symbolLabel, 0, 0);
    fields->addWidget(txtSymbol, 0, 1, Qt::AlignLeft);
    fields->addWidget(imgGetSymbol, 0, 2);
    fields->addWidget(fontLabel, 1, 0);
    fields->addWidget(txtFont, 1, 1);
    fields->addWidget(imgSetFont, 1, 2);
    fields->addWidget(FlatScrollBar1, 2, 1);
    fields->setColumnStretch(1, 1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(frmPreview);
    middle->addStretch();
    middle->addWidget(okCancelColumn());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(middle);
    setMinimumWidth(380);

    // These connections are live before showDialog runs, so its setText and setValue calls fire
    // the handlers; m_showingButton is what keeps them from changing m_icon then.
    connect(txtSymbol, &QLineEdit::textChanged, this, [this] { guarded("txtSymbol_Change", [this] { txtSymbol_Change(); }); });
    connect(FlatScrollBar1, &QScrollBar::valueChanged, this,
            [this] { guarded("FlatScrollBar1_Change", [this] { FlatScrollBar1_Change(); }); });
    connect(imgSetFont, &QToolButton::clicked, this, [this] { guarded("imgSetFont_Click", [this] { imgSetFont_Click(); }); });
    connect(imgGetSymbol, &QToolButton::clicked, this,
            [this] { guarded("imgGetSymbol_Click", [this] { imgGetSymbol_Click(); }); });
    connect(AdjustUp, &QToolButton::clicked, this,
            [this] { guarded("AdjustUp_Click", [this] { adjust(IconLayout::Nudge::Up); }); });
    connect(AdjustDown, &QToolButton::clicked, this,
            [this] { guarded("AdjustDown_Click", [this] { adjust(IconLayout::Nudge::Down); }); });
    connect(AdjustLeft, &QToolButton::clicked, this,
            [this] { guarded("AdjustLeft_Click", [this] { adjust(IconLayout::Nudge::Left); }); });
    connect(AdjustRight, &QToolButton::clicked, this,
            [this] { guarded("AdjustRight_Click", [this] { adjust(IconLayout::Nudge::Right); }); });
}

bool dlgEditIcon::showDialog(CPowerButton &oButton)
{
    ensureLoaded();
    // Starts as cancelled: the button is written only when something clears mflgCancel before
    // showModal returns.
    mflgCancel = true;
    m_showingButton = true;
    // A button with no icon font counts as having no icon. It gets the default icon, a bold Arial
    // "A" at 16 points, centred on the face.
    if (!oButton.IconFontName().isEmpty()) {
        m_icon.fontName = oButton.IconFontName();
        m_icon.fontSize = oButton.IconFontSize();
        m_icon.bold = oButton.IconFontBold();
        m_icon.italic = oButton.IconFontItalic();
        m_icon.symbol = IconLayout::fitSymbol(oButton.IconText());
        m_icon.offset = {oButton.IconX(), oButton.IconY()};
        // A size beyond the bar's range puts the bar at its nearest end; the size stays as
        // stored until the user moves the bar.
        FlatScrollBar1->setValue(m_icon.fontSize >= MaxSize ? MaxSize
                                 : m_icon.fontSize >= MinSize ? int(std::nearbyint(m_icon.fontSize))
                                                              : MinSize);
        txtSymbol->setText(m_icon.symbol);
    } else {
        m_icon = Icon {QStringLiteral("Arial"), 16, true, false, QStringLiteral("A"), {}};
        FlatScrollBar1->setValue(16);
        txtSymbol->setText(m_icon.symbol);
        centre();
    }
    // Lowered before the first paint, so every later edit by the user reaches m_icon.
    m_showingButton = false;
    showFontDescription();
    SetPreviewFont();

    showModal();
    if (mflgCancel)
        return false;
    // Only OK gets this far; the button receives all seven icon properties together.
    writeIcon(oButton);
    return true;
}

void dlgEditIcon::writeIcon(CPowerButton &button) const
{
    button.setIconFontName(m_icon.fontName);
    button.setIconFontSize(m_icon.fontSize);
    button.setIconFontBold(m_icon.bold);
    button.setIconFontItalic(m_icon.italic);
    button.setIconText(m_icon.symbol);
    button.setIconX(m_icon.offset.x);
    button.setIconY(m_icon.offset.y);
}

void dlgEditIcon::centre()
{
    // The ink measured in the icon's own font as the face draws it, so that the symbol stands
    // in the middle of the face here and on the PowerButton bar.
    CPowerButton face;
    // The scratch button carries only the icon properties, so symbolInk measures the current
    // symbol, font, size and style. The offset copied into it is then replaced by the centred one.
    writeIcon(face);
    m_icon.offset = IconLayout::centred(PowerButtonFace::WidthTwips, PowerButtonFace::HeightTwips,
                                        PowerButtonFace::symbolInk(face));
}

void dlgEditIcon::txtSymbol_Change()
{
    const QString text = txtSymbol->text();
    // Three units at most, never half a surrogate pair (a pasted or typed pair that does
    // not fit is left out whole).
    const QString fitted = IconLayout::fitSymbol(text);
    if (fitted != text) {
        txtSymbol->setText(fitted);
        return; // the assignment runs this handler again
    }
    // Emptying the box keeps the previous symbol in m_icon, so the icon is never blank. While
    // showDialog loads, the symbol is already set from the button.
    if (text.isEmpty() || m_showingButton)
        return;
    m_icon.symbol = text;
    centre();
    SetPreviewFont();
}

void dlgEditIcon::FlatScrollBar1_Change()
{
    if (m_showingButton)
        return;
    // The bar holds whole points: a fractional size, from the button or the font dialog, becomes
    // the bar's integer once the bar moves. The offset is kept as it is.
    m_icon.fontSize = FlatScrollBar1->value();
    SetPreviewFont();
}

void dlgEditIcon::SetPreviewFont()
{
    DrawIcon();
}

void dlgEditIcon::DrawIcon()
{
    // Paints from a scratch button made from m_icon, on the face background at this window's
    // device pixel ratio.
    CPowerButton face;
    writeIcon(face);
    picIcon->setPixmap(PowerButtonFace::paint(face, PowerButtonFace::background(devicePixelRatioF())));
}

void dlgEditIcon::adjust(IconLayout::Nudge direction)
{
    // nudge receives the face height along with the direction. When it reports false the user
    // hears a beep; the preview is repainted either way.
    if (!IconLayout::nudge(m_icon.offset, direction, PowerButtonFace::HeightTwips))
        beep();
    DrawIcon();
}

void dlgEditIcon::imgSetFont_Click()
{
    // The font dialog opens on the icon's own font. A size of zero or less leaves QFont's default
    // point size.
    QFont font(m_icon.fontName);
    font.setBold(m_icon.bold);
    font.setItalic(m_icon.italic);
    if (m_icon.fontSize > 0)
        font.setPointSizeF(m_icon.fontSize);
    const std::optional<QFont> chosen = FontPicker::current().pick(this, font, false);
    // A cancelled font dialog leaves the icon as it was.
    if (!chosen)
        return;
    font = *chosen;
    m_icon.fontName = font.family();
    // QFont reports -1 for a font sized in pixels; the previous size is then kept.
    m_icon.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : m_icon.fontSize;
    m_icon.bold = font.bold();
    m_icon.italic = font.italic();
    // The symbol's box shows the symbol in its font, at the box's own size.
    txtSymbol->setFont(QFont(m_icon.fontName, txtSymbol->font().pointSize(), m_icon.bold ? QFont::Bold : QFont::Normal,
                             m_icon.italic));
    showFontDescription();
    // Recentred because a new font changes the ink the symbol covers.
    centre();
    SetPreviewFont();
}

void dlgEditIcon::imgGetSymbol_Click()
{
    // The picker opens in the icon's font and keeps the font the symbol was picked in. The
    // font is set for the picker each time, also when this window set the same font before
    // and another program wrote the picker's since.
    SettingsStore::instance().save(Settings::appName(), dlgCharPicker::fontSection(), dlgCharPicker::fontKey(),
                                   m_icon.fontName, SettingsStore::Write::Always);
    const QString picked = DialogBase::single<dlgCharPicker>().pick().trimmed();
    // An empty pick, blanks removed, means the picker closed without a choice.
    if (picked.isEmpty())
        return;
    const QString symbol = IconLayout::fitSymbol(picked);
    // Read back after the pick: the picker's stored font is the one the symbol was picked in. An
    // empty value keeps the current font.
    const QString family = Settings::get(dlgCharPicker::fontSection(), dlgCharPicker::fontKey());
    if (!family.isEmpty())
        m_icon.fontName = family;
    if (txtSymbol->text() == symbol) {
        // The same text runs no change: the font may still be new.
        m_icon.symbol = symbol;
        centre();
        SetPreviewFont();
    } else {
        // setText fires txtSymbol_Change, which stores the symbol, recentres and repaints. The
        // font was set above, so the centring uses it.
        txtSymbol->setText(symbol);
    }
    showFontDescription();
}

void dlgEditIcon::showFontDescription()
{
    const QString description = IconLayout::fontDescription(m_icon.fontName, m_icon.fontSize, m_icon.bold, m_icon.italic);
    txtFont->setText(description);
    // From its start (the box would show its end), and whole in the tooltip.
    txtFont->setCursorPosition(0);
    txtFont->setToolTip(description);
}
