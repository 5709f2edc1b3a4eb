#pragma once

#include "core/mainwindowhost.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/window/mainwindowhooks.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CloseConfirmation;
class MainCommands;
class MainKeys;
class WindowIcons;
class PowerButtonBar;
class ToolDespatcher;
class ToolboxWidget;
class QKeyEvent;
class WindowCommands;
class dlgConfirmClose;
class PlainTextEditView;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TextView;

// The program's working window: the text view, the toolbox panel on the left, the
// favourites and window icons along the top, the PowerButton bar on the right, the command
// icons and the status line at the bottom, and the resize grip.
//
// The two text views of the design (plain and word-wrapped) are one QPlainTextEdit whose
// wrap mode is switched; its objectName is the name of the view in use ("txtText1" or
// "txtTextWW"). Every other control carries its design name as objectName; elements of a
// control array are named with their index, as "imgPower(3)".
//
// Sizes and places are given in twips (15 to a pixel).
class frmMain : public QWidget, public MainWindowHost, public LoadableWindow {
    Q_OBJECT
public:
    // The loaded window; the first call loads it, with the view that gWordWrap selects.
    static frmMain &instance();
    static bool isLoaded();

    // The text view in use.
    TextView &txtText();
    QPlainTextEdit *textEdit() const { return m_edit; }
    QLabel *labStatus() const { return m_labStatus; }
    QLabel *cmdUndo() const { return m_cmd[1]; }
    QLabel *cmdRedo() const { return m_cmd[2]; }

    // Switches to the word-wrapped view (true) or the plain view (false); stores the
    // choice as "Preferences"/"Wordwrap" and says so on the status line. Callers pass the
    // state opposite to the one in use. Like moving the text between two boxes, the switch
    // counts as a change of the text.
    void toggleWordwrap(bool flgWordwrap);
    // The word-wrap icon (and Alt+W): switches the views without counting as a change.
    void imgWordwrap_Click();
    // Paints the eight PowerButton faces and their tooltips from gPowerButtons.
    void initIcons();
    void initIcon(int index);

    // The resize-grip state. The alternative-action flag and the last tool run belong to
    // the dispatcher (despatcher().AltAction, despatcher().LastTool).
    bool Resizing = false;
    qint16 KeyShift = 0;

    // Hides the window; the start procedure then goes on with its shut-down.
    void hideWindow();

    // The command icons' procedures, the close request and the paste guard.
    WindowCommands &commands() { return *m_commands; }
    // The tool dispatcher (AltAction, LastTool, the repeat command) and the PowerButton bar.
    ToolDespatcher &despatcher();
    PowerButtonBar &powerBar() { return *m_powerBar; }
    // The close confirmation to ask (not owned); nullptr: the window's own dialog.
    void setCloseConfirmation(CloseConfirmation *confirmation);

    // The paste guard: whether Ctrl+V may paste the clipboard's text into the current text.
    // Shows the refusal when it may not.
    bool pasteAllowed();

    // The favourites (index 0 to 10, as their tags say) and the window icons.
    void imgFavourites_Click(int index);
    WindowIcons &icons() { return *m_icons; }
    // Callees of keys and icons that other parts of the program install (see the struct).
    MainWindowHooks hooks;

    // MainWindowHost
    void setStatus(const QString &text) override;
    QString status() const override;
    void setUndoEnabled(bool enabled) override;
    void setRedoEnabled(bool enabled) override;
    QFont textFont() const override;

    // LoadableWindow: unloading destroys the window, after the windows it owns unloaded.
    void unloadWindow() override;
    bool destroyedByUnload() const override { return true; }

    // Placed before each showing (WindowPlacer): centred on the screen the first time.
    void setVisible(bool visible) override;

signals:
    // The window's first paint is done (its pixels are on their way to the screen).
    void firstPainted();
    // The program hid the window (not the user minimising it): the modal show is over.
    void hiddenByProgram();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    frmMain();
    ~frmMain() override;

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    // True when the window may close.
    bool Form_QueryUnload();
    void applyWrapMode();
    // The command icons: refresh, undo, redo, cancel, copy and close (a disabled icon
    // ignores clicks).
    void commandIcon_Click(int index);
    // A mouse event on a favourite or a window icon; true when it was used.
    bool iconMouse(QLabel *icon, QEvent *event);
    void imgResize_MouseDown(QMouseEvent *event);
    void imgResize_MouseMove(QMouseEvent *event);
    void imgResize_MouseUp();

    QLabel *makeImage(QWidget *parent, const QString &name, int left, int top, int width, int height);
    static void place(QWidget *widget, int left, int top, int width, int height);

    QPlainTextEdit *m_edit = nullptr;
    PlainTextEditView *m_view = nullptr;
    QLabel *m_labStatus = nullptr;
    QWidget *m_picture1 = nullptr;
    QLabel *m_lblToolbar = nullptr;
    QLabel *m_lozL = nullptr;
    QLabel *m_lozMid = nullptr;
    QLabel *m_lozR = nullptr;
    QLabel *m_titleBar = nullptr;
    QLabel *m_flowerAT = nullptr;
    std::array<QLabel *, 4> m_rule {};      // Label1 .. Label4
    ToolboxWidget *m_toolbox = nullptr; // the rows lblToolbox(1..18) and imgNode(1..18), and Timer1
    std::array<QLabel *, 11> m_imgFavourites {};
    QLabel *m_imgOptions = nullptr;
    QLabel *m_imgWordwrap = nullptr;
    QLabel *m_imgHelp = nullptr;
    QLabel *m_imgAbout = nullptr;
    QFrame *m_frame1 = nullptr;
    std::array<QLabel *, 8> m_imgPower {};
    QPixmap m_powerFace;
    QFrame *m_frame2 = nullptr;
    QFrame *m_frmIcontray = nullptr;
    // cmdRefresh, cmdUndo, cmdRedo, cmdCancel, cmdClose
    std::array<QLabel *, 5> m_cmd {};
    QLabel *m_imgResize = nullptr;

    dlgConfirmClose *m_ownConfirmation = nullptr;
    std::unique_ptr<MainCommands> m_main;
    WindowCommands *m_commands = nullptr; // m_main's
    std::unique_ptr<PowerButtonBar> m_powerBar; // destroyed before m_main, whose dispatcher it uses
    std::unique_ptr<WindowIcons> m_icons;
    std::unique_ptr<MainKeys> m_keys;
    int m_reloadId = 0;
    bool m_paintedOnce = false;
    bool m_hiding = false;
};
