/*
 * Qt Test cases for the core model: the parser of "name=value, name=value" parameter strings, the
 * writer that builds such strings and reports a value it cannot hold, tools and actions made by
 * the factory, a power button's ordered action list with its capacity rules, and the fixed-size
 * button collection. The helpers in the anonymous namespace build throwaway actions whose token is
 * all that matters, read a button's tokens back in list order, and turn a thrown VbError into its
 * number. That last helper lets every error case be compared as a plain int; the index and
 * capacity failures shown here all raise 5.
 */
#include "core/powerbuttons/buttons/caction.h"
#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/powerbuttons/buttons/cpowerbuttoncollection.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vberror.h"

#include <QTest>

using Table = QList<QPair<QString, QString>>;
// Registers Table with the meta-type system so a QTest data column can carry the expected
// name/value pairs in order.
Q_DECLARE_METATYPE(Table)

namespace {

// The token serves as both the tool's name and its token, with no tip, no dialog, dialog option 1
// and empty details, so the button tests can tell actions apart by token alone.
CActionPtr action(const QString &token)
{
    return modFactory::NewAction(modFactory::NewTool(token, token, QString(), false), 1, QString());
}

// The tokens of the button's actions in list order.
QStringList tokens(const CPowerButton &b)
{
    // Button items are 1-based, so the loop runs from 1 up to Count inclusive.
    QStringList out;
    for (qint32 i = 1; i <= b.Count(); ++i)
        out << b.Item(i)->Tool()->Token();
    return out;
}

// Returns the number of the VbError that f throws, or 0 when f returns normally; any other
// exception propagates out of the test.
int raisedNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VbError &e) {
        return e.number;
    }
    return 0;
}

} // namespace

class TestCoreModel : public QObject {
    Q_OBJECT
private slots:
    void paramsGrammar_data();
    void paramsGrammar();
    void paramsReplacedByInit();
    void paramsErrorReportForm();
    void writerRefusesTheFirstTypedValueItCannotHold();
    void factoryAndAction();
    void newButton();
    void buttonEditing();
    void buttonManyAppendsAndClear();
    void buttonErrors();
    void roomForActionAfterRemovals();
    void iconTextLimit();
    void collection();
    void constants();
};

// The rows pin the grammar: items split only at a comma followed by a space, the name is trimmed
// but the value is kept as written, a later duplicate name is ignored, an item without '=' has an
// empty value, and only the first '=' separates name from value.
void TestCoreModel::paramsGrammar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Table>("expected");
    QTest::newRow("empty") << "" << Table{};
    QTest::newRow("three items") << "Spaces=4, Text=>>, RadioButton=1"
                                 << Table{{"Spaces", "4"}, {"Text", ">>"}, {"RadioButton", "1"}};
    QTest::newRow("first wins") << "a=1, a=2" << Table{{"a", "1"}};
    QTest::newRow("blanks") << "  Text =  x , b" << Table{{"Text", "  x "}, {"b", ""}};
    QTest::newRow("equals in value") << "Find=a=b" << Table{{"Find", "a=b"}};
    QTest::newRow("empty item") << "x=1, , y=2" << Table{{"x", "1"}, {"", ""}, {"y", "2"}};
    QTest::newRow("comma without blank") << "Width=50,Justify=0" << Table{{"Width", "50,Justify=0"}};
    QTest::newRow("empty value") << "Text=, n=2" << Table{{"Text", ""}, {"n", "2"}};
}

// names() must equal the expected names in order, so a duplicate must appear only once and the
// empty item must appear as an empty name; an absent name reads as an empty string.
void TestCoreModel::paramsGrammar()
{
    QFETCH(QString, text);
    QFETCH(Table, expected);
    const CParamsPtr p = modFactory::NewParams(text);
    QStringList names;
    for (const auto &kv : expected) {
        names << kv.first;
        QVERIFY2(p->contains(kv.first), qPrintable(kv.first));
        QCOMPARE(p->arg(kv.first), kv.second);
    }
    QCOMPARE(p->names(), names);
    QCOMPARE(p->arg(QStringLiteral("absent")), QString());
}

// A second init replaces the earlier contents rather than merging with them, so only c remains and
// the count is 1.
void TestCoreModel::paramsReplacedByInit()
{
    CParams p;
    p.init(QStringLiteral("A=1, b=2"));
    QCOMPARE(p.arg(QStringLiteral("a")), QString()); // names are case-sensitive
    p.init(QStringLiteral("c=3"));
    QCOMPARE(p.arg(QStringLiteral("b")), QString());
    QCOMPARE(p.arg(QStringLiteral("c")), QStringLiteral("3"));
    QCOMPARE(p.count(), 1);
}

// Comparing the whole string fixes the layout of the report, with message, error number and source
// separated by CR LF pairs.
void TestCoreModel::paramsErrorReportForm()
{
    QCOMPARE(CParams::errorReportText(QStringLiteral("Overflow"), 6, QStringLiteral("CParams::parse")),
             QStringLiteral("Sorry, Veldrake has encountered an error.\r\n\r\nDetails:\r\n"
                            "Overflow (error 6)\r\n\r\nin CParams::parse"));
}

// Only a typed value is checked, the first that cannot be held is named, and the string is
// still built as given.
void TestCoreModel::writerRefusesTheFirstTypedValueItCannotHold()
{
    // "Fixed" has no third argument, so its comma-space is written without a check; "Kept" holds
    // commas with no space after them and is accepted.
    SettingsStringWriter w;
    w.add(QStringLiteral("Fixed"), QStringLiteral("a, b"));
    w.add(QStringLiteral("Kept"), QStringLiteral(" x=,"), {nullptr, QStringLiteral("Kept box")});
    QVERIFY(!w.refusal());
    // Comma plus two spaces is refused; "Also" is refused too, but the message still names only
    // "Cut box" and ends with the default advice rather than Also's own hint.
    w.add(QStringLiteral("Cut"), QStringLiteral("a,  b"), {nullptr, QStringLiteral("Cut box")});
    w.add(QStringLiteral("Also"), QStringLiteral(", "), {nullptr, QStringLiteral("Also box"), QStringLiteral("Escape it.")});
    QCOMPARE(w.text(), QStringLiteral("Fixed=a, b, Kept= x=,, Cut=a,  b, Also=, "));
    const auto refusal = w.refusal();
    QVERIFY(refusal);
    QVERIFY2(refusal->message.startsWith(QStringLiteral("'Cut box' holds a comma followed by a space")),
             qPrintable(refusal->message));
    QVERIFY(refusal->message.endsWith(QStringLiteral("\r\n\r\nLeave out the space after the comma.")));
}

void TestCoreModel::factoryAndAction()
{
    const CToolPtr tool = modFactory::NewTool(QStringLiteral("Tabs && spaces"), QStringLiteral("foTAB"),
                                              QStringLiteral("tip"), true);
    // A doubled ampersand in the tool name reads back as a single one.
    QCOMPARE(tool->Name(), QStringLiteral("Tabs & spaces"));
    QCOMPARE(tool->Token(), QStringLiteral("foTAB"));
    QVERIFY(tool->gotDialog());

    // A default action has no tool, dialog option 0 and an empty value for any parameter name.
    CAction fresh;
    QVERIFY(!fresh.Tool());
    QCOMPARE(fresh.DlgOption(), 0);
    QCOMPARE(fresh.Param(QStringLiteral("x")), QString());

    const CActionPtr a = modFactory::NewAction(tool, 2, QStringLiteral("Spaces=4, Text=>>"));
    QCOMPARE(a->Tool(), tool);
    QCOMPARE(a->DlgOption(), 2);
    QCOMPARE(a->Param(QStringLiteral("Text")), QStringLiteral(">>"));
    // setDetails reparses from scratch, so Text from the old details no longer reads back.
    a->setDetails(QStringLiteral("Spaces=8"));
    QCOMPARE(a->Details(), QStringLiteral("Spaces=8"));
    QCOMPARE(a->Param(QStringLiteral("Spaces")), QStringLiteral("8"));
    QCOMPARE(a->Param(QStringLiteral("Text")), QString());
}

void TestCoreModel::newButton()
{
    CPowerButton b;
    QCOMPARE(b.Name(), QStringLiteral("<Enter a name>"));
    QCOMPARE(b.Count(), 0);
    QVERIFY(!b.Item(1));
}

// By position, the second Add argument replaces the item at that index, the third inserts before
// it and the fourth inserts after it; an index past the end appends, and inserting after 0 puts
// the action first.
void TestCoreModel::buttonEditing()
{
    CPowerButton b;
    for (const char *t : {"A1", "A2", "A3"})
        b.Add(action(QString::fromLatin1(t)));
    const CActionPtr x = action(QStringLiteral("X"));
    QCOMPARE(b.Add(x, std::nullopt, 2), x);
    QCOMPARE(tokens(b), (QStringList{"A1", "X", "A2", "A3"}));
    b.Add(action(QStringLiteral("Y")), std::nullopt, std::nullopt, 4);
    QCOMPARE(tokens(b), (QStringList{"A1", "X", "A2", "A3", "Y"}));
    b.Remove(1);
    QCOMPARE(tokens(b), (QStringList{"X", "A2", "A3", "Y"}));
    b.Add(action(QStringLiteral("Z")), 2);
    QCOMPARE(tokens(b), (QStringList{"X", "Z", "A3", "Y"}));
    b.Add(action(QStringLiteral("F")), std::nullopt, std::nullopt, 0);
    b.Add(action(QStringLiteral("E")), std::nullopt, 99);
    b.Add(action(QStringLiteral("G")), 99);
    QCOMPARE(tokens(b), (QStringList{"F", "X", "Z", "A3", "Y", "E", "G"}));
}

// Forty appends keep their order and identity. Clear empties the list but keeps the name, and
// numbering restarts at 1.
void TestCoreModel::buttonManyAppendsAndClear()
{
    CPowerButton b;
    b.setName(QStringLiteral("Mine"));
    QVector<CActionPtr> added;
    for (int i = 0; i < 40; ++i)
        added << b.Add(action(QString::number(i)));
    QCOMPARE(b.Count(), 40);
    for (int i = 0; i < 40; ++i)
        QCOMPARE(b.Item(i + 1), added.at(i));

    b.Clear();
    QCOMPARE(b.Count(), 0);
    QCOMPARE(b.Name(), QStringLiteral("Mine"));
    const CActionPtr a = b.Add(action(QStringLiteral("a")));
    const CActionPtr c = b.Add(action(QStringLiteral("c")));
    const CActionPtr d = b.Add(action(QStringLiteral("d")));
    QCOMPARE(b.Item(1), a);
    QCOMPARE(b.Item(2), c);
    QCOMPARE(b.Item(3), d);
}

void TestCoreModel::buttonErrors()
{
    CPowerButton b;
    b.Add(action(QStringLiteral("a")));
    // Index 0 and an index past the end both raise 5, and none of the failed calls changes the
    // count.
    QCOMPARE(raisedNumber([&] { b.Item(0); }), 5);
    QCOMPARE(raisedNumber([&] { b.Remove(2); }), 5);
    QCOMPARE(raisedNumber([&] { b.Remove(0); }), 5);
    QCOMPARE(b.Count(), 1);

    // 192 new keys between two clears, then the next one fails.
    CPowerButton full;
    for (int i = 0; i < 192; ++i)
        full.Add(action(QString::number(i)));
    for (int i = 0; i < 192; ++i)
        full.Remove(1);
    // The list is empty here, yet the add still fails; only Clear makes room again.
    QCOMPARE(raisedNumber([&] { full.Add(action(QStringLiteral("x"))); }), 5);
    full.Clear();
    full.Add(action(QStringLiteral("y")));
    QCOMPARE(full.Count(), 1);
}

// The keys used up by removals are given back in list order; a list of 192 stays full.
void TestCoreModel::roomForActionAfterRemovals()
{
    // Fills the button to MaxActions, which the last checks show is 192.
    CPowerButton b;
    for (int i = 1; i <= CPowerButton::MaxActions; ++i)
        b.Add(action(QString::number(i)));
    QVERIFY(!b.makeRoomForAction());
    QCOMPARE(raisedNumber([&] { b.Add(action(QStringLiteral("x"))); }), 5);
    b.Remove(1);
    // After the first removal the item at 100 holds token "101", so the list keeps "2".."100" and
    // "102".."192", 190 items in all.
    b.Remove(100);
    QVERIFY(b.makeRoomForAction());
    // Inserting before item 50 puts "mid" ahead of token "51", so tokens up to "100" shift one
    // place right.
    b.Add(action(QStringLiteral("mid")), std::nullopt, 50);
    QVERIFY(b.makeRoomForAction());
    b.Add(action(QStringLiteral("end")));
    QCOMPARE(b.Count(), CPowerButton::MaxActions);
    QVERIFY(!b.makeRoomForAction());
    QCOMPARE(b.Item(1)->Tool()->Token(), QStringLiteral("2"));
    QCOMPARE(b.Item(50)->Tool()->Token(), QStringLiteral("mid"));
    QCOMPARE(b.Item(51)->Tool()->Token(), QStringLiteral("51"));
    QCOMPARE(b.Item(100)->Tool()->Token(), QStringLiteral("100"));
    QCOMPARE(b.Item(101)->Tool()->Token(), QStringLiteral("102"));
    QCOMPARE(b.Item(192)->Tool()->Token(), QStringLiteral("end"));
}

// The four-character text is refused and the three-character one stays; an empty string is
// accepted and clears it.
void TestCoreModel::iconTextLimit()
{
    CPowerButton b;
    b.setIconText(QStringLiteral("ABC"));
    b.setIconText(QStringLiteral("ABCD"));
    QCOMPARE(b.IconText(), QStringLiteral("ABC"));
    b.setIconText(QString());
    QCOMPARE(b.IconText(), QString());
}

// The collection holds PowerButtonCount slots, which is 8 here; an item past them reads as null.
void TestCoreModel::collection()
{
    CPowerButtonCollection c;
    for (int n = 1; n <= PowerButtonCount; ++n)
        c.Add(std::make_shared<CPowerButton>(), n);
    QCOMPARE(c.Count(), 8);
    QVERIFY(!c.Item(9));
    auto replacement = std::make_shared<CPowerButton>();
    // A key given as the text "3" addresses the same slot as the number 3, so the button there is
    // replaced and the count stays 8.
    c.Add(replacement, QStringLiteral("3"));
    QCOMPARE(c.Count(), 8);
    QCOMPARE(c.Item(3), replacement);
    c.Remove(3);
    QVERIFY(!c.Item(3));
    // Removing an already empty slot raises 5.
    QCOMPARE(raisedNumber([&] { c.Remove(3); }), 5);
}

void TestCoreModel::constants()
{
    // The globals are only valid after buildConstants has run.
    Globals::buildConstants();
    QCOMPARE(gWhiteSpace, QString::fromUtf16(u" \t\u00A0\r\n"));
    QCOMPARE(gSettingsKey, QStringLiteral("Software\\VB and VBA Program Settings\\Murvane"));
    QCOMPARE(gSettingsKeyFull, QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane"));
    QCOMPARE(gSpellErrorTypes.size(), 6);
    QCOMPARE(gSpellErrorTypes.at(2), QStringLiteral("Not in dictionary"));
    QCOMPARE(MaxTextChars, 65535);
}

// Runs without a GUI application, as this file needs only core types.
QTEST_GUILESS_MAIN(TestCoreModel)
#include "test_core_model.moc"
