#include "core/platform/services/qtfontpicker.h"

#include <QFontDialog>
#include <QFontInfo>

std::optional<QFont> QtFontPicker::pick(QWidget *parent, const QFont &initial, bool monospacedOnly)
{
    // The dialog lists the fonts that exist; the fixed font is chosen among fixed-pitch ones.
    QFontDialog::FontDialogOptions options;
    if (monospacedOnly)
        options |= QFontDialog::MonospacedFonts;
    // Preset with the font that is shown for the name (a name without a font of its own is
    // shown in a substitute), so that the dialog finds its family and style in its lists.
    QFont preset = initial;
    const QFontInfo shown(initial);
    preset.setFamily(shown.family());
    preset.setStyleName(shown.styleName());
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, parent, QStringLiteral("Font"), options);
    if (!ok)
        return std::nullopt;
    return chosen;
}
