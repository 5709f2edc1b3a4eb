// What the user types in the free-text boxes of the dialogs that edit a PowerButton action's
// settings: OK refuses a value that the stored settings string cannot give back whole (the
// dialog stays open and the message names the box), and every value it takes reads back
// exactly from the string. A box of a number takes a number only: any other text is refused
// with the box's range.
#include "pbfixture.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "search/dialogs/frmsearch.h"
#include "texttools/dialogs/dlgindent.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/dialogs/dlgwordwrap.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A free-text box of a settings editor: the dialog, the box, the key it writes and its
// caption; prefix goes before every typed value (a page width must stay a width, a start and
// an increment at least 1 when their box is left).
struct Box {
    const char *dialog;
    const char *control;
    const char *key;
    const char *caption;
    const char *prefix;
    bool escapes; // a search box: the message tells the escapes for the comma and the space
    bool number;  // a box of a whole number
};

const Box kBoxes[] = {
    {"dlgIndent", "txtSpaces", "Spaces", "Spaces", "", false, true},
    {"dlgIndent", "cmbIndentText", "Text", "This text", "", false, false},
    {"dlgWordWrap", "txtWidth", "Width", "Page width", "50", false, true},
    {"dlgNumLines", "txtStart", "Start", "Start", "1", false, true},
    {"dlgNumLines", "txtStep", "Step", "Increment", "1", false, true},
    {"dlgNumLines", "txtEvery", "Every", "Every", "", false, true},
    {"frmSearch", "cmbSearchText", "Find", "Find", "", true, false},
    {"frmSearch", "cmbReplaceText", "Replace", "Replace with", "", true, false},
    {"frmSearch", "cmbThousandsSep", "GroupingSep", "Thousands separator", "", false, false},
    {"frmSearch", "cmbDecimalSep", "DecimalSep", "Decimal separator", "", false, false},
};

// The settings editor of the dialog, shown for an action whose string is details.
QString getSettings(const QString &dialog, const QString &details)
{
    if (dialog == QLatin1String("dlgIndent"))
        return dlgIndent::instance().getSettings(details);
    if (dialog == QLatin1String("dlgWordWrap"))
        return dlgWordWrap::instance().getSettings(details);
    if (dialog == QLatin1String("dlgNumLines"))
        return dlgNumLines::instance().getSettings(details);
    return frmSearch::instance().getSettings(details, true);
}

void type(QDialog &d, const QString &control, const QString &text)
{
    QWidget *box = d.findChild<QWidget *>(control);
    QVERIFY2(box, qPrintable(control));
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
    else
        qobject_cast<QLineEdit *>(box)->setText(text);
}

void press(QDialog &d, const char *cmdName, const char *okCancelName)
{
    auto *button = d.findChild<QPushButton *>(QLatin1String(cmdName));
    if (!button)
        button = d.findChild<QPushButton *>(QLatin1String(okCancelName));
    QVERIFY2(button, cmdName);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestTypedValues : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<PBFixture>(); }
    void cleanup()
    {
        const QStringList leftOpen = ModalScript::leftOpen();
        m_fixture.reset();
        QCOMPARE(leftOpen, QStringList());
    }

    void valueTypedInASettingsEditor_data();
    void valueTypedInASettingsEditor();
    void ownUseOfADialogTakesAnyValue();

private:
    std::unique_ptr<PBFixture> m_fixture;
};

// Every free-text box against the values the grammar has to be sure of: only a comma followed
// by a space cuts a value; a comma alone, "=", blanks at either end and text that looks like
// an item all come back whole.
void TestTypedValues::valueTypedInASettingsEditor_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("escapes");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");

    const struct {
        const char *name;
        QString value;
        bool refused;
    } values[] = {
        {"comma and space", QStringLiteral(", "), true},
        {"comma and space between words", QStringLiteral("a, b"), true},
        {"comma and space at the end", QStringLiteral("a, "), true},
        {"a second item", QStringLiteral("x, Find=y"), true},
        {"comma alone", QStringLiteral(","), false},
        {"comma at the end", QStringLiteral("a,"), false},
        {"two commas", QStringLiteral(",,"), false},
        {"blank before the comma", QStringLiteral("a ,b"), false},
        {"comma and tab", QStringLiteral("a,\tb"), false},
        {"comma and no-break space", QStringLiteral("a,\u00A0b"), false},
        {"equals sign", QStringLiteral("a=b"), false},
        {"equals sign alone", QStringLiteral("="), false},
        {"blanks at both ends", QStringLiteral("  a  "), false},
        {"blank alone", QStringLiteral(" "), false},
        {"looks like an item", QStringLiteral("Find=y"), false},
        {"escapes for comma and space", QStringLiteral("\\u002C\\u0020"), false},
    };
    for (const Box &box : kBoxes) {
        for (const auto &v : values) {
            const QString value = QString::fromLatin1(box.prefix) + v.value;
            // A box of a number keeps a number (its prefix, blanks around it too), nothing else.
            const bool refused = box.number ? value.trimmed() != QLatin1String(box.prefix) || value.trimmed().isEmpty()
                                            : v.refused;
            QTest::addRow("%s %s: %s", box.dialog, box.control, v.name)
                << QString::fromLatin1(box.dialog) << QString::fromLatin1(box.control) << QString::fromLatin1(box.key)
                << QString::fromLatin1(box.caption) << box.escapes << box.number << value << refused;
        }
    }
}

void TestTypedValues::valueTypedInASettingsEditor()
{
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(bool, escapes);
    QFETCH(bool, number);
    QFETCH(QString, value);
    QFETCH(bool, refused);

    // A replace action in wildcard mode writes all four search boxes.
    const QString details = dialog == QLatin1String("frmSearch") ? QStringLiteral("Mode=2, Find=x, Replace=y") : QString();
    bool stayedOpen = false;
    bool boxFocused = false;
    ModalScript::next(dialog, [&](QDialog &d) {
        type(d, control, value);
        press(d, "cmdOK", "OKButton");
        stayedOpen = d.isVisible();
        QWidget *box = d.findChild<QWidget *>(control);
        boxFocused = d.focusWidget() && (d.focusWidget() == box || box->isAncestorOf(d.focusWidget()));
        if (stayedOpen)
            press(d, "cmdCancel", "CancelButton");
    });
    const bool search = dialog == QLatin1String("frmSearch");
    const bool expanded = search && frmSearch::instance().isExpanded();
    const QString result = getSettings(dialog, details);
    QCOMPARE(ModalScript::pending(), 0);
    // A separator is shown in the lower part, which closes again afterwards.
    if (search)
        QCOMPARE(frmSearch::instance().isExpanded(), expanded);
    QCOMPARE(stayedOpen, refused);

    if (refused) {
        QVERIFY(boxFocused);
        QCOMPARE(result, details);
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const QString message = m_fixture->messages.lastText();
        if (number) {
            QVERIFY2(message.startsWith(caption + QStringLiteral(" must lie between ")), qPrintable(message));
            QCOMPARE(m_fixture->messages.shown().first().icon, Msg::Icon::Information);
            return;
        }
        QVERIFY2(message.contains(QLatin1Char('\'') + caption + QLatin1Char('\'')), qPrintable(message));
        QCOMPARE(message.contains(QStringLiteral("\\u002C")) && message.contains(QStringLiteral("\\u0020")), escapes);
        QCOMPARE(m_fixture->messages.shown().first().icon, Msg::Icon::Exclamation);
        return;
    }
    QVERIFY2(m_fixture->messages.shown().isEmpty(), qPrintable(m_fixture->messages.lastText()));
    CParams read;
    read.init(result);
    QCOMPARE(read.arg(key), value);
}

// The grammar limits only what a PowerButton action stores: a tool run from the dialog takes
// the text as typed.
void TestTypedValues::ownUseOfADialogTakesAnyValue()
{
    ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
        type(d, QStringLiteral("cmbIndentText"), QStringLiteral("a, b"));
        press(d, "cmdOK", "OKButton");
        QVERIFY(!d.isVisible());
    });
    dlgIndent &d = dlgIndent::instance();
    QVERIFY(d.showModal());
    QCOMPARE(d.indentText(), QStringLiteral("a, b"));
    QVERIFY(m_fixture->messages.shown().isEmpty());
}

QTEST_MAIN(TestTypedValues)
#include "test_typedvalues.moc"
