#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "powerbuttons/engine/iconlayout.h"

#include <QFont>

#include <functional>
#include <optional>

class CPowerButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

// "Edit Button Icon": the icon of one PowerButton, a symbol of up to three characters
// printed in white in a chosen font at an offset on the face. The symbol is typed or taken
// from the character picker, the font chosen in the font dialog, its size set with a scroll
// bar and its place nudged with four arrows; the preview is painted by the faces' painter.
class dlgEditIcon : public DialogBase {
    Q_OBJECT
public:
    dlgEditIcon();

    // Shows the dialog with the button's icon; OK writes the icon back into the button and
    // returns true. Cancel, Esc and the close box leave the button as it was.
    bool showDialog(CPowerButton &oButton);

    // The working values.
    struct Icon {
        QString fontName;
        double fontSize = 16;
        bool bold = false;
        bool italic = false;
        QString symbol;
        IconLayout::Offset offset;
    };
    const Icon &icon() const { return m_icon; }

    // The size bar's range, in points.
    static constexpr int MinSize = 4;
    static constexpr int MaxSize = 72;


private:
    void txtSymbol_Change();
    void FlatScrollBar1_Change();
    void imgSetFont_Click();
    void imgGetSymbol_Click();
    void adjust(IconLayout::Nudge direction);
    void centre();
    void SetPreviewFont();
    // The font description into its box.
    void showFontDescription();
    void DrawIcon();
    // The working icon into a button's icon properties.
    void writeIcon(CPowerButton &button) const;

    Icon m_icon;
    // While the button's own icon is put into the controls: nothing recentres or resizes.
    bool m_showingButton = false;

    QLineEdit *txtSymbol;
    QLineEdit *txtFont;
    QToolButton *imgGetSymbol;
    QToolButton *imgSetFont;
    QScrollBar *FlatScrollBar1;
    QGroupBox *frmPreview;
    QToolButton *AdjustUp;
    QToolButton *AdjustDown;
    QToolButton *AdjustLeft;
    QToolButton *AdjustRight;
    QLabel *picIcon;
};
