/*
 * Builds the main window by hand from twip positions: green rules and heading strips, the toolbox
 * panel, the favourites and window icons, the eight PowerButton faces, the bottom strip with the
 * command icons, the status line, the resize grip and the text view. Every picture is painted at
 * start-up from gradients, lines and glyphs. One window exists at a time: instance() makes and
 * registers it, and unloadWindow() unloads the windows it owns, unregisters it and deletes it.
 * Work is handed to MainCommands, PowerButtonBar, WindowIcons and MainKeys, whose callbacks the
 * constructor wires. eventFilter routes the child widgets' mouse and key events to them and
 * reports VbError and out-of-memory failures instead of letting them escape. Form_Resize keeps the
 * layout tied to the right and bottom edges.
 */
#include "mainwindow/window/frmmain.h"

#include "core/dialogs/longtext/tooltiptext.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/powerbuttons/face/powerbuttonface.h"
#include "core/platform/appinfo.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/windows/keytranslation.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/text/plaintexteditview.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/windows/twips.h"
#include "core/platform/windows/windowplacer.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/window/dlgconfirmclose.h"
#include "mainwindow/window/maincommands.h"
#include "mainwindow/window/mainkeys.h"
#include "mainwindow/window/modmain.h"
#include "mainwindow/window/windowicons.h"
#include "core/settings/settingsreload.h"
#include "mainwindow/powerbar/powerbuttonbar.h"
#include "mainwindow/toolbox/toolboxwidget.h"
#include "mainwindow/window/windowcommands.h"
#include "powerbuttons/dialogs/frmpowerbutton.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QTimer>

#include <algorithm>
#include <new>

namespace {

// The window made by instance(); the destructor clears it again.
frmMain *s_instance = nullptr;

const SettingNames::Section &kPreferences = PreferenceNames::section;
const QString &kWordwrap = PreferenceNames::Wordwrap;

// Design sizes, in twips.
constexpr int DesignWidth = 7905;
constexpr int DesignHeight = 4965;

const QColor ruleGreen(1, 99, 49); // &H316301
const QColor statusGrey(0xC0, 0xC0, 0xC0);

int px(double twips)
{
    return Twips::toPixelsRounded(twips);
}

// Pixels to twips; the int cast drops the fraction.
int tw(int pixels)
{
    return int(Twips::fromPixels(pixels));
}

// For example, arrayName("imgPower", 3) gives "imgPower(3)".
QString arrayName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}


// An empty, transparent picture of the size in twips (at least one pixel each way).
QPixmap canvas(int widthTwips, int heightTwips)
{
    // The picture is made at the device pixel ratio so that it stays sharp on dense screens;
    // without an application object the ratio is 1.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(qMax(1, px(widthTwips)), qMax(1, px(heightTwips))) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

// The undo and redo arrows and the tick are drawn as lines: the icon font has no such
// glyphs, and looking for a font that has them costs the start-up a search of every font.
bool drawnSymbol(QPainter &p, const QString &glyph, int size)
{
    // Only the undo, redo and tick glyphs are drawn as lines; for any other glyph the function
    // returns false and the caller draws it as text.
    const bool undo = glyph == QStringLiteral("\u21b6");
    const bool redo = glyph == QStringLiteral("\u21b7");
    const bool tick = glyph == QStringLiteral("\u2713");
    if (!undo && !redo && !tick)
        return false;
    const qreal s = size;
    // The pen is a ninth of the size but never thinner than 1.5 pixels; a 21-pixel icon gets a pen
    // of about 2.33.
    QPen pen(Qt::white, qMax(1.5, s / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (tick) {
        const QPointF points[] = {{s * 0.26, s * 0.54}, {s * 0.43, s * 0.72}, {s * 0.76, s * 0.30}};
        p.drawPolyline(points, 3);
        return true;
    }
    // A half circle over the middle with an arrowhead at its left end (undo) or right end
    // (redo), pointing down.
    const QRectF arc(s * 0.26, s * 0.30, s * 0.48, s * 0.48);
    // Angles are in sixteenths of a degree, so 0 to 180 × 16 draws the upper half of the circle.
    p.drawArc(arc, 0, 180 * 16);
    const qreal x = undo ? arc.left() : arc.right();
    const qreal y = arc.center().y();
    const qreal head = s * 0.14;
    // The head is a triangle whose tip lies below the arc's end, 0.14 of the size out to each
    // side.
    const QPointF arrow[] = {{x - head, y - head * 0.2}, {x, y + head}, {x + head, y - head * 0.2}};
    p.setBrush(Qt::white);
    p.drawPolygon(arrow, 3);
    return true;
}

// The small pictures of the icons: a rounded tile with a glyph.
QPixmap iconPicture(const QString &glyph, const QColor &tile, int sizeTwips = 315)
{
    const int size = px(sizeTwips);
    QPixmap pm = canvas(sizeTwips, sizeTwips);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, tile.lighter(150));
    g.setColorAt(1, tile);
    p.setBrush(g);
    p.setPen(tile.darker(140));
    // The half-pixel offset puts the one-pixel outline on pixel centres, so antialiasing draws it
    // sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 4, 4);
    if (drawnSymbol(p, glyph, size))
        return pm;
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(size / 2);
    p.setFont(f);
    p.setPen(Qt::white);
    // A glyph wider than the tile keeps its height and is drawn narrowed to fit (at least to
    // half its width), with the one font all the icons share.
    const int room = size - 4;
    const int width = QFontMetrics(f).horizontalAdvance(glyph);
    if (width > room) {
        // With a 21-pixel tile the room is 17 pixels: a glyph 28 pixels wide is drawn at 17/28 ≈
        // 0.61 of its width, and one 40 pixels wide would need 0.425, so it is held at 0.5 and
        // comes out 20 pixels wide.
        const qreal narrow = qMax(0.5, qreal(room) / width);
        // Together the three transforms scale from the left edge: a point at x lands at narrow ×
        // x, so the text rectangle, widened to size / narrow, maps back onto exactly the tile and
        // the centred glyph stays centred.
        p.translate(size / 2.0, 0);
        p.scale(narrow, 1);
        p.translate(-size / 2.0 / narrow, 0);
        p.drawText(QRectF(0, 0, size / narrow, size), Qt::AlignCenter, glyph);
    } else {
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    }
    return pm;
}

QPixmap stripPicture(int widthTwips, int heightTwips, bool rounded)
{
    const int w = qMax(1, px(widthTwips));
    const int h = qMax(1, px(heightTwips));
    QPixmap pm = canvas(widthTwips, heightTwips);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, ruleGreen.lighter(190));
    g.setColorAt(1, ruleGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (rounded)
        p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    else
        p.drawRect(0, 0, w, h);
    return pm;
}

QPixmap gripPicture()
{
    const int w = px(180);
    const int h = px(195);
    QPixmap pm = canvas(180, 195);
    QPainter p(&pm);
    p.setPen(QPen(Qt::darkGray, 1));
    // Each line runs from (w − 1, i) on the right to (i, h − 1) at the bottom, 4 pixels apart,
    // which hatches the corner; parts that fall outside the picture are clipped.
    for (int i = 3; i < w + h; i += 4)
        p.drawLine(w - 1, i, i, h - 1);
    return pm;
}

// The favourites bar, left to right: left, index, tag, tooltip, glyph.
struct Favourite {
    int left;
    int index;
    const char *tag;
    const char *tooltip;
    const char *glyph;
};

// Eleven favourites, 330 twips apart from 2790; index is the slot in m_imgFavourites, so the
// leftmost one, "ccTIT", takes slot 10. The tag becomes the image's "Tag" property and goes to the
// favourites handler on a click.
constexpr Favourite favourites[] = {
    {2790, 10, "ccTIT", "Title case", "Tt"},
    {3120, 0, "foTRM", "Trim white space", "|a|"},
    {3450, 1, "foBOTH", "Trim trailing space and single space", "a b"},
    {3780, 2, "foREM", "Remove extra lines", "=-"},
    {4110, 3, "foPAR", "Paragraph", "\xc2\xb6"},
    {4440, 4, "foIND", "Indent", ">|"},
    {4770, 5, "foUNI", "Unindent", "|<"},
    {5100, 6, "liNUM", "Numbered List", "1."},
    {5430, 7, "liBUL", "Bullet List", "\xe2\x80\xa2"},
    {5760, 8, "chGRA", "Spelling and Grammar", "abc"},
    {6090, 9, "chPNC", "Plain characters and check punctuation", "?!"},
};

} // namespace

frmMain &frmMain::instance()
{
    // The window is made on first use, registered with WindowRegistry and installed as the main
    // window host; later calls return the same window until it is deleted.
    if (!s_instance) {
        s_instance = new frmMain;
        WindowRegistry::loaded(s_instance);
        MainWindowHost::install(s_instance);
    }
    return *s_instance;
}

bool frmMain::isLoaded()
{
    return s_instance != nullptr;
}

void frmMain::place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

QLabel *frmMain::makeImage(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    place(label, left, top, width, height);
    return label;
}

frmMain::frmMain()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmMain"));
    // Closing this window does not by itself end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(px(DesignWidth), px(DesignHeight));
    setMinimumSize(px(DesignWidth), px(DesignHeight));

    // Green rules framing the panels.
    for (int i = 0; i < 4; ++i) {
        m_rule[size_t(i)] = new QLabel(this);
        m_rule[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        fillBackground(m_rule[size_t(i)], ruleGreen);
    }
    // m_rule[0] is placed later, inside Frame2.
    place(m_rule[1], 30, 4530, 2790, 150);
    place(m_rule[2], 0, 0, 105, 4680);
    place(m_rule[3], 2645, 360, 105, 4185);

    // Heading strips.
    m_lozL = makeImage(this, QStringLiteral("LozL"), 105, 0, 150, 375);
    m_lozMid = makeImage(this, QStringLiteral("LozMid"), 255, 0, 2235, 375);
    m_lozR = makeImage(this, QStringLiteral("LozR"), 2475, 0, 150, 375);
    // Both end caps are cut from one rounded 300-twip strip: its left half goes to LozL and its
    // right half to LozR, so together they form one lozenge around LozMid.
    m_lozL->setPixmap(stripPicture(300, 375, true).copy(0, 0, px(150), px(375)));
    m_lozR->setPixmap(stripPicture(300, 375, true).copy(px(150), 0, px(150), px(375)));
    m_lozMid->setPixmap(stripPicture(2235, 375, false));
    m_lozMid->setScaledContents(true);
    m_lblToolbar = makeImage(this, QStringLiteral("lblToolbar"), 255, 45, 2235, 240);
    m_lblToolbar->setText(QStringLiteral("Tools"));
    m_lblToolbar->setAlignment(Qt::AlignCenter);
    {
        QFont f = m_lblToolbar->font();
        f.setBold(true);
        m_lblToolbar->setFont(f);
        QPalette p = m_lblToolbar->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        m_lblToolbar->setPalette(p);
    }
    m_titleBar = makeImage(this, QStringLiteral("TitleBar"), 2640, 0, 5310, 345);
    m_titleBar->setPixmap(stripPicture(5310, 345, false));
    m_titleBar->setScaledContents(true);
    m_flowerAT = makeImage(this, QStringLiteral("FlowerAT"), 4515, 165, 600, 480);
    // Its place lies under the favourites and the text view, which would leave a sliver of
    // it between two favourites: the decoration is not drawn.
    m_flowerAT->hide();

    // The toolbox panel.
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    place(m_picture1, 105, 375, 2535, 4170);
    fillBackground(m_picture1, palette().color(QPalette::Base));

    // Favourites and window icons.
    for (const Favourite &f : favourites) {
        QLabel *image = makeImage(this, arrayName("imgFavourites", f.index), f.left, 15, 315, 315);
        image->setProperty("Tag", QString::fromLatin1(f.tag));
        image->setToolTip(QString::fromLatin1(f.tooltip));
        image->setPixmap(iconPicture(QString::fromUtf8(f.glyph), QColor(40, 120, 80)));
        m_imgFavourites[size_t(f.index)] = image;
    }
    m_imgOptions = makeImage(this, QStringLiteral("imgOptions"), 6570, 15, 315, 315);
    m_imgOptions->setToolTip(QStringLiteral("Options"));
    m_imgOptions->setPixmap(iconPicture(QStringLiteral("O"), QColor(90, 90, 140)));
    m_imgWordwrap = makeImage(this, QStringLiteral("imgWordwrap"), 6900, 15, 315, 315);
    m_imgWordwrap->setToolTip(QStringLiteral("Toggle word wrap"));
    m_imgWordwrap->setPixmap(iconPicture(QStringLiteral("W"), QColor(90, 90, 140)));
    m_imgWordwrap->installEventFilter(this);
    m_imgHelp = makeImage(this, QStringLiteral("imgHelp"), 7230, 15, 315, 315);
    m_imgHelp->setToolTip(QStringLiteral("Help"));
    m_imgHelp->setPixmap(iconPicture(QStringLiteral("?"), QColor(90, 90, 140)));
    m_imgAbout = makeImage(this, QStringLiteral("imgAbout"), 7560, 15, 315, 315);
    m_imgAbout->setToolTip(QStringLiteral("About ") + AppInfo::title());
    m_imgAbout->setPixmap(iconPicture(QStringLiteral("i"), QColor(90, 90, 140)));

    // The PowerButton bar.
    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    place(m_frame1, 7395, 345, 555, 3960);
    fillBackground(m_frame1, statusGrey);
    m_powerFace = PowerButtonFace::background(devicePixelRatio());
    // Eight faces, 480 twips apart in Frame1, each starting with the blank face; initIcon later
    // paints a button over it.
    for (int i = 0; i < 8; ++i) {
        QLabel *face = makeImage(m_frame1, arrayName("imgPower", i), 0, 30 + 480 * i, 480, 450);
        face->setPixmap(m_powerFace);
        m_imgPower[size_t(i)] = face;
    }

    // The bottom strip with the command icons.
    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    place(m_frame2, 2745, 4230, 5115, 540);
    // Rule 0 moves into Frame2 as its top line, and Form_Resize keeps it as wide as the frame.
    m_rule[0]->setParent(m_frame2);
    place(m_rule[0], 0, 0, 5115, 60);
    m_frmIcontray = new QFrame(m_frame2);
    m_frmIcontray->setObjectName(QStringLiteral("frmIcontray"));
    place(m_frmIcontray, 2900, 218, 1575, 315);
    struct Command {
        const char *name;
        int left;
        const char *tooltip;
        const char *glyph;
    };
    // Each left is in twips within the icon tray; the order matches m_cmd and the clicks table in
    // commandIcon_Click.
    const Command commands[] = {
        {"cmdRefresh", 0, "Refresh with current Clipboard", "R"},
        {"cmdUndo", 315, "Undo", "\xe2\x86\xb6"},
        {"cmdRedo", 630, "Redo", "\xe2\x86\xb7"},
        {"cmdCancel", 940, "Cancel", "X"},
        {"cmdClose", 1260, "Copy and Close", "\xe2\x9c\x93"},
    };
    for (int i = 0; i < 5; ++i) {
        QLabel *icon = makeImage(m_frmIcontray, QLatin1String(commands[i].name), commands[i].left, 0, 315, 315);
        icon->setToolTip(QString::fromLatin1(commands[i].tooltip));
        icon->setPixmap(iconPicture(QString::fromUtf8(commands[i].glyph), QColor(30, 90, 60)));
        m_cmd[size_t(i)] = icon;
    }
    // Undo and redo start disabled; setUndoEnabled and setRedoEnabled switch them on and off.
    m_cmd[1]->setEnabled(false);
    m_cmd[2]->setEnabled(false);

    // The status line and the resize grip.
    m_labStatus = makeImage(this, QStringLiteral("labStatus"), 200, 4740, 4935, 200);
    m_labStatus->setTextFormat(Qt::PlainText);
    fillBackground(m_labStatus, statusGrey);
    {
        // The largest font whose lines, descenders included, fit the line's height.
        QFont f = m_labStatus->font();
        // Measured once at 12 pixels; a line's height grows with the pixel size.
        f.setPixelSize(12);
        const int tall = QFontMetrics(f).height();
        // For a label 13 pixels tall and a 15-pixel line at 12 pixels, the size becomes 12 × 13 /
        // 15 = 10 pixels; it never goes below 7.
        if (tall > m_labStatus->height())
            f.setPixelSize(qMax(7, 12 * m_labStatus->height() / tall));
        m_labStatus->setFont(f);
        m_labStatus->setIndent(4);
        m_labStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_imgResize = makeImage(this, QStringLiteral("imgResize"), 7710, 4755, 180, 195);
    m_imgResize->setPixmap(gripPicture());
    m_imgResize->setCursor(Qt::SizeFDiagCursor);
    m_imgResize->installEventFilter(this);

    // The text view, above the strips it overlaps.
    m_edit = new QPlainTextEdit(this);
    place(m_edit, 2760, 345, 4590, 3975);
    m_edit->setFont(PreferenceNames::initialFont(0));
    m_view = new PlainTextEditView(m_edit, this);
    // Any change in the view marks the working text as changed.
    connect(m_view, &TextView::changed, this, [] { gTextChanged = true; });
    // Installed after the view's own filter, so the window sees keys first (key preview).
    m_edit->installEventFilter(this);
    m_edit->raise();
    applyWrapMode();

    // The window's own confirmation dialog, which the window commands use unless
    // setCloseConfirmation gives them another.
    m_ownConfirmation = new dlgConfirmClose(this);
    m_main = std::make_unique<MainCommands>(*m_view, gUndo, gTextMethods, *m_ownConfirmation);
    m_commands = &m_main->window();
    // The window commands hide the window through this callback.
    m_commands->hideWindow = [this] { hideWindow(); };
    // Clear selection, copy, cut, delete and paste give the focus back to the text.
    m_main->selection().focusView = [this] { m_edit->setFocus(); };
    m_powerBar = std::make_unique<PowerButtonBar>(m_main->despatcher(), *m_view, gUndo);
    m_powerBar->focusText = [this] { m_edit->setFocus(); };
    // The PowerButton bar's procedures are wired to the main commands.
    m_main->wireProcedures(m_powerBar->despatcher().procedures);
    m_powerBar->initIcon = [this](int index) { initIcon(index); };
    m_powerBar->editPowerButton = [this](int index) { frmPowerButton::edit(index, this); };
    m_main->spelling().bringToFront = [this] {
        raise();
        activateWindow();
    };
    for (QLabel *face : m_imgPower)
        face->installEventFilter(this);
    // WindowIcons and MainKeys are made only now, because they take the main commands, the
    // PowerButton bar and the icons as references.
    m_icons = std::make_unique<WindowIcons>(*this, *m_edit, m_main->despatcher(), hooks);
    m_keys = std::make_unique<MainKeys>(*m_main, *m_powerBar, *m_icons, hooks, KeyShift);
    m_keys->wordwrap = [this] { imgWordwrap_Click(); };
    for (QLabel *icon : m_imgFavourites)
        icon->installEventFilter(this);
    for (QLabel *icon : {m_imgOptions, m_imgHelp, m_imgAbout})
        icon->installEventFilter(this);
    // An import takes the program's own state from the store again (fonts, PowerButtons...).
    m_reloadId = SettingsReload::add([] { modMain::ReloadSettings(); });

    // The toolbox rows fill the panel; its timer paces the roll.
    m_toolbox = new ToolboxWidget(gToolbox, m_main->despatcher(), m_picture1);
    m_toolbox->setGeometry(m_picture1->rect());
    for (QLabel *icon : m_cmd)
        icon->installEventFilter(this);

    // Form_Load runs last, once every widget it touches exists.
    Form_Load();
}

frmMain::~frmMain()
{
    // Deleted without unloading: the windows it owns still unload before they go with it.
    WindowRegistry::unloadOwnedBy(this);
    SettingsReload::remove(m_reloadId);
    // The pointer is cleared only for the current instance, so a later instance() makes a new
    // window.
    if (s_instance == this)
        s_instance = nullptr;
}

void frmMain::Form_Load()
{
    setWindowTitle(AppInfo::title() + QLatin1Char(' ') + AppInfo::versionText());
    m_labStatus->clear();
    m_main->despatcher().AltAction = false;
    Resizing = false;
    m_main->despatcher().LastTool.clear();
}

void frmMain::unloadWindow()
{
    // The dialogs shown over the window are its children: they unload (and write what they
    // remember) while the window and its text are still there, before they go with it.
    WindowRegistry::unloadOwnedBy(this);
    WindowRegistry::unloaded(this);
    if (&MainWindowHost::current() == this)
        MainWindowHost::install(nullptr);
    // The destructor runs here and clears s_instance; nothing of the window may be used after this
    // line.
    delete this;
}

ToolDespatcher &frmMain::despatcher()
{
    return m_main->despatcher();
}

TextView &frmMain::txtText()
{
    return *m_view;
}

void frmMain::setStatus(const QString &text)
{
    m_labStatus->setText(text);
}

QString frmMain::status() const
{
    return m_labStatus->text();
}

QFont frmMain::textFont() const
{
    return m_edit->font();
}

void frmMain::setUndoEnabled(bool enabled)
{
    m_cmd[1]->setEnabled(enabled);
}

void frmMain::setRedoEnabled(bool enabled)
{
    m_cmd[2]->setEnabled(enabled);
}

void frmMain::applyWrapMode()
{
    if (gWordWrap) {
        m_edit->setObjectName(QStringLiteral("txtTextWW"));
        m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        m_edit->setObjectName(QStringLiteral("txtText1"));
        m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void frmMain::toggleWordwrap(bool flgWordwrap)
{
    // The setting is saved as "1" or "0", and the preferences dialog's check box is set to match.
    Settings::save(kPreferences, kWordwrap, flgWordwrap ? QStringLiteral("1") : QStringLiteral("0"));
    DialogBase::single<dlgPreferences>().chkWordwrap->setChecked(flgWordwrap);
    // gWordWrap is set only while applyWrapMode reads it and is then put back, so the global keeps
    // whatever value the caller had set.
    const bool keep = gWordWrap;
    gWordWrap = flgWordwrap;
    applyWrapMode();
    gWordWrap = keep;
    // Moving the text from one box to the other was a change of both boxes.
    gTextChanged = true;
    m_edit->setFocus();
    setStatus(flgWordwrap ? QStringLiteral("Word wrap now ON") : QStringLiteral("Word wrap now OFF"));
}

void frmMain::imgWordwrap_Click()
{
    // gTextChanged is restored after the call, because toggleWordwrap sets it; a wrap switched
    // from the icon or the keys therefore does not count as an edit of the text.
    const bool changed = gTextChanged;
    gWordWrap = !gWordWrap;
    toggleWordwrap(gWordWrap);
    gTextChanged = changed;
}

void frmMain::initIcons()
{
    for (int i = 0; i < 8; ++i)
        initIcon(i);
}

void frmMain::initIcon(int index)
{
    // Index 0 to 7 stands for PowerButton 1 to 8; an empty slot gets the blank face.
    QLabel *face = m_imgPower.at(size_t(index));
    const CPowerButtonPtr button = gPowerButtons.Item(index + 1);
    if (!button) {
        face->setPixmap(m_powerFace);
        return;
    }
    face->setPixmap(PowerButtonFace::paint(*button, m_powerFace));
    // The name is the user's, of any length: the tip keeps to the screen.
    face->setToolTip(ToolTipText::fitted(PowerButtonBar::tooltip(*button, index), face->screen()));
}

void frmMain::Form_Resize()
{
    // Nothing is laid out while the window is minimised.
    if (isMinimized())
        return;
    // Everything is worked out in twips from the window's size; at the design height of 4965 the
    // toolbox panel gets 4965 − 795 = 4170 twips, its height in the constructor, and at the design
    // width imgAbout lands at 7905 − 345 = 7560.
    const int W = tw(width());
    const int H = tw(height());
    m_edit->resize(px(W - 3315), px(H - 850));
    m_frame1->move(px(W - 525), m_frame1->y());
    m_picture1->resize(m_picture1->width(), px(H - 795));
    // The toolbox widget takes the panel's new size, so its rows cover the whole panel.
    m_toolbox->resize(m_picture1->size());
    m_rule[2]->resize(m_rule[2]->width(), px(H - 285));
    m_rule[3]->resize(m_rule[3]->width(), px(H - 780));
    m_rule[1]->move(m_rule[1]->x(), px(H - 435));
    m_frame2->setGeometry(m_frame2->x(), px(H - 735), px(W - 2790), m_frame2->height());
    m_rule[0]->resize(m_frame2->width(), m_rule[0]->height());
    m_flowerAT->move(px(W - 3405), m_flowerAT->y());
    m_imgResize->move(px(W - 195), px(H - 210));
    m_titleBar->resize(px(W - 2595), m_titleBar->height());
    m_frmIcontray->move(px(W - 5005), m_frmIcontray->y());
    m_imgAbout->move(px(W - 345), m_imgAbout->y());
    m_imgHelp->move(px(W - 675), m_imgHelp->y());
    m_imgWordwrap->move(px(W - 1005), m_imgWordwrap->y());
    m_imgOptions->move(px(W - 1335), m_imgOptions->y());
    m_labStatus->move(m_labStatus->x(), px(H - 225));
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMain::imgResize_MouseDown(QMouseEvent *event)
{
    // A drag of the grip starts only with the left button and never while the window is maximised.
    if (event->button() == Qt::LeftButton && !isMaximized())
        Resizing = true;
}

void frmMain::imgResize_MouseMove(QMouseEvent *event)
{
    if (!Resizing)
        return;
    const QPointF at = event->position();
    // The new size is the grip's position plus the mouse's offset within it, and the height adds
    // the grip's own height; with the grip at x 7710 twips and the mouse 60 twips into it, the
    // width becomes 7770.
    const int width = tw(m_imgResize->x()) + tw(qRound(at.x()));
    const int height = tw(m_imgResize->y()) + tw(qRound(at.y())) + tw(m_imgResize->height());
    // A drag that would go below the design width or height leaves the window's size as it is.
    if (width >= DesignWidth && height >= DesignHeight)
        resize(px(width), px(height));
}

void frmMain::imgResize_MouseUp()
{
    Resizing = false;
}

bool frmMain::pasteAllowed()
{
    return m_commands->pasteAllowed();
}

void frmMain::setCloseConfirmation(CloseConfirmation *confirmation)
{
    // A null confirmation brings back the window's own dialog.
    m_commands->setConfirmation(confirmation ? *confirmation : *m_ownConfirmation);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    try {
        if (watched == m_edit) {
            // The window sees the text view's keys first (key preview).
            if (event->type() == QEvent::KeyPress)
                return m_keys->textViewKeyPress(*static_cast<QKeyEvent *>(event));
            if (event->type() == QEvent::KeyRelease)
                m_keys->keyRelease(*static_cast<QKeyEvent *>(event));
        } else if (auto *icon = qobject_cast<QLabel *>(watched); icon && iconMouse(icon, event)) {
            return true;
        } else if (watched == m_imgResize) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                imgResize_MouseDown(static_cast<QMouseEvent *>(event));
                return true;
            case QEvent::MouseMove:
                imgResize_MouseMove(static_cast<QMouseEvent *>(event));
                return true;
            case QEvent::MouseButtonRelease:
                imgResize_MouseUp();
                return true;
            default:
                break;
            }
        } else if (const auto face = std::find(m_imgPower.begin(), m_imgPower.end(), watched);
                   face != m_imgPower.end()) {
            // imgPower_MouseDown and imgPower_Click; a right click edits the button. Other
            // events (tooltips, moves, property changes) reach the face too: only mouse events
            // are read as such.
            if (event->type() == QEvent::MouseButtonPress) {
                m_powerBar->imgPower_MouseDown(static_cast<QMouseEvent *>(event)->button() == Qt::RightButton);
                return true;
            }
            if (event->type() == QEvent::MouseButtonDblClick) {
                // The second click of a double click is no click of its own.
                (*face)->setProperty("dblClick", true);
                return true;
            }
            if (event->type() == QEvent::MouseButtonRelease) {
                auto *m = static_cast<QMouseEvent *>(event);
                const bool second = (*face)->property("dblClick").toBool();
                (*face)->setProperty("dblClick", false);
                // A click is a left or right release inside the face that is not the end of a
                // double click.
                if (!second && (m->button() == Qt::LeftButton || m->button() == Qt::RightButton)
                    && (*face)->rect().contains(m->position().toPoint()))
                    m_powerBar->imgPower_Click(int(face - m_imgPower.begin()));
                return true;
            }
        } else if (const auto icon = std::find(m_cmd.begin(), m_cmd.end(), watched); icon != m_cmd.end()) {
            if (event->type() == QEvent::MouseButtonRelease) {
                auto *m = static_cast<QMouseEvent *>(event);
                // Clicks on a disabled command icon, such as undo with nothing to undo, are
                // ignored.
                if (m->button() == Qt::LeftButton && (*icon)->isEnabled()
                    && (*icon)->rect().contains(m->position().toPoint()))
                    commandIcon_Click(int(icon - m_cmd.begin()));
                return true;
            }
        } else if (watched == m_imgWordwrap) {
            if (event->type() == QEvent::MouseButtonRelease) {
                auto *m = static_cast<QMouseEvent *>(event);
                if (m->button() == Qt::LeftButton && m_imgWordwrap->rect().contains(m->position().toPoint()))
                    imgWordwrap_Click();
                return true;
            }
        }
    } catch (const VbError &e) {
        // A failure in any handler is reported and the event is consumed.
        Gen_Procs::reportError(QStringLiteral("frmMain"), QStringLiteral("eventFilter"), e);
        return true;
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("frmMain"), QStringLiteral("eventFilter"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::commandIcon_Click(int index)
{
    using Click = void (WindowCommands::*)();
    static constexpr Click clicks[] = {&WindowCommands::cmdRefresh_Click, &WindowCommands::cmdUndo_Click,
                                       &WindowCommands::cmdRedo_Click, &WindowCommands::cmdCancel_Click,
                                       &WindowCommands::cmdClose_Click};
    // The index follows m_cmd: refresh, undo, redo, cancel and close; any other index does
    // nothing.
    if (index >= 0 && index < int(std::size(clicks)))
        (m_commands->*clicks[index])();
}

bool frmMain::iconMouse(QLabel *icon, QEvent *event)
{
    const auto favourite = std::find(m_imgFavourites.begin(), m_imgFavourites.end(), icon);
    const bool isFavourite = favourite != m_imgFavourites.end();
    if (!isFavourite && icon != m_imgOptions && icon != m_imgHelp && icon != m_imgAbout)
        return false;
    // A press on a favourite or the Options icon sets the alternative action for a right
    // press and clears it for any other; a click (left, or right on those two) follows the
    // release over the icon. Other events reach the icons too: only mouse events are read as
    // such.
    const bool takesRight = isFavourite || icon == m_imgOptions;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (takesRight)
            despatcher().mousePressed(static_cast<QMouseEvent *>(event)->button() == Qt::RightButton);
        return true;
    // Double clicks are consumed so that they start no click of their own.
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease:
        if (const auto *m = static_cast<QMouseEvent *>(event);
            (m->button() == Qt::LeftButton || (takesRight && m->button() == Qt::RightButton))
            && icon->rect().contains(m->position().toPoint())) {
            if (isFavourite)
                imgFavourites_Click(int(favourite - m_imgFavourites.begin()));
            else if (icon == m_imgOptions)
                m_icons->imgOptions_Click();
            else if (icon == m_imgHelp)
                m_icons->imgHelp_Click();
            else
                m_icons->imgAbout_Click();
        }
        return true;
    default:
        // Events that are not mouse presses, double clicks or releases go on to the label.
        return false;
    }
}

void frmMain::imgFavourites_Click(int index)
{
    QLabel *image = m_imgFavourites.at(size_t(index));
    // The favourite's "Tag" property, set from the favourites table, tells the handler which tool
    // to run.
    m_main->favourites().imgFavourites_Click(image->property("Tag").toString());
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    try {
        // Keys that MainKeys handles stop here; all others go on to QWidget.
        if (m_keys->windowKeyPress(*event))
            return;
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("frmMain"), QStringLiteral("Form_KeyDown"), e);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMain::keyReleaseEvent(QKeyEvent *event)
{
    // Every key release reaches both MainKeys and QWidget.
    m_keys->keyRelease(*event);
    QWidget::keyReleaseEvent(event);
}

bool frmMain::Form_QueryUnload()
{
    return m_commands->queryUnload();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    bool close = true;
    try {
        // The window closes only when queryUnload agrees; an error during the question keeps it
        // open.
        close = Form_QueryUnload();
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("frmMain"), QStringLiteral("Form_QueryUnload"), e);
        close = false;
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("frmMain"), QStringLiteral("Form_QueryUnload"));
        close = false;
    }
    if (close)
        event->accept();
    else
        event->ignore();
}

void frmMain::hideWindow()
{
    hide();
}

void frmMain::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only hides that the program asks for emit hiddenByProgram; a hide from the window system,
    // which is spontaneous, does not.
    if (!event->spontaneous())
        emit hiddenByProgram();
}

void frmMain::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // firstPainted is emitted only once, on the first paint.
    if (!m_paintedOnce) {
        m_paintedOnce = true;
        emit firstPainted();
    }
}

void frmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frmMain::setVisible(bool visible)
{
    // Every showing is placed by WindowPlacer first.
    if (visible)
        WindowPlacer::place(this);
    QWidget::setVisible(visible);
}

void frmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Form_Activate also runs on each activation, so the text gets the focus whenever the window
    // becomes active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmMain::Form_Activate()
{
    // A failure to take the focus is of no consequence.
    if (m_edit->isVisible())
        m_edit->setFocus();
}
