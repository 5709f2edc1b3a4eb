#pragma once

#include "core/platform/text/textview.h"

#include <QString>
#include <QVector>

// Where the search dialog's direction choice goes after a search.
enum class SearchDirection { Up, Down, FromStart };

// One entry of a Find All list: "Line n: context", and the hit in the text view (offset from 0
// and length, both counted with CR LF as two characters).
struct FindAllEntry {
    QString text;
    int offset = 0;
    int length = 0;
};
using FindAllResults = QVector<FindAllEntry>;

// What the search engine needs of the windows above it: the main window's text view, the
// search dialog's direction choice and the Find All results window. The main window installs
// one at start-up; without one (tests, tools run without a window) a recorder with a text view
// in memory answers.
class SearchHost {
public:
    virtual ~SearchHost() = default;

    // The text view the engine searches and changes.
    virtual TextView &textView() = 0;
    // Sets the search dialog's direction choice (Down after a hit from the start, From Start
    // after nothing was found).
    virtual void setDirection(SearchDirection direction) = 0;
    // Shows the results window modally with its heading and entries.
    virtual void showResults(const QString &heading, const FindAllResults &results) = 0;

    // The installed host, or a built-in recorder when none is installed.
    static SearchHost &current();
    // Installs a host (not owned); nullptr puts back the built-in recorder.
    static void install(SearchHost *host);
};

// Remembers what was asked of it; the built-in host and the tests' host.
class RecordingSearchHost : public SearchHost {
public:
    TextView &textView() override { return m_view; }
    void setDirection(SearchDirection direction) override { m_directions.append(direction); }
    void showResults(const QString &heading, const FindAllResults &results) override
    {
        m_heading = heading;
        m_results = results;
        ++m_shown;
    }

    MemoryTextView &view() { return m_view; }
    const QVector<SearchDirection> &directions() const { return m_directions; }
    QString heading() const { return m_heading; }
    const FindAllResults &results() const { return m_results; }
    int timesShown() const { return m_shown; }
    void clear()
    {
        m_directions.clear();
        m_heading.clear();
        m_results.clear();
        m_shown = 0;
    }

private:
    MemoryTextView m_view;
    QVector<SearchDirection> m_directions;
    QString m_heading;
    FindAllResults m_results;
    int m_shown = 0;
};
