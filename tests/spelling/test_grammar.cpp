// placeholder, filled below
#include "spellingfixture.h"
#include <QTest>
class TestGrammar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture.setUp(); }
private:
    SpellingFixture m_fixture;
};
SPELLING_TEST_MAIN(TestGrammar)
#include "test_grammar.moc"
