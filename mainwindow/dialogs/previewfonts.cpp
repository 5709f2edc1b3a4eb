/*
 * Passes a new display font to the bullet, number style and line numbering dialogs in turn, each
 * obtained through DialogBase::single.
 */
#include "mainwindow/dialogs/previewfonts.h"

#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"

namespace PreviewFonts {

void fontChanged(const QFont &newFont)
{
    DialogBase::single<dlgBullet>().fontChanged(newFont);
    DialogBase::single<dlgNumberStyle>().fontChanged(newFont);
    DialogBase::single<dlgNumLines>().fontChanged(newFont);
}

} // namespace PreviewFonts
