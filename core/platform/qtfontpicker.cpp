#include "core/platform/qtfontpicker.h"

#include <QFontDialog>

std::optional<QFont> QtFontPicker::pick(QWidget *parent, const QFont &initial, bool monospacedOnly)
{
    // The dialog lists the fonts that exist; the fixed font is chosen among fixed-pitch ones.
    QFontDialog::FontDialogOptions options;
    if (monospacedOnly)
        options |= QFontDialog::MonospacedFonts;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Font"), options);
    if (!ok)
        return std::nullopt;
    return chosen;
}
