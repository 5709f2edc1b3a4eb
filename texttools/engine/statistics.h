#pragma once

#include <QString>
#include <QStringView>
#include <QVector>
#include <functional>

// The figures of the statistics window.
namespace TextStatistics {

struct Figures {
    qint64 bytes = 0;
    qint64 characters = 0;          // other than CR and LF
    qint64 printableCharacters = 0; // other than white space
    qint64 words = 0;
    qint64 lines = 0;
    qint64 paragraphs = 0;          // lines that are not blank
    qint64 sentences = 0;
    double avgSentenceLength = 0;   // words per sentence, 2 decimals
};

Figures measure(QStringView text);

qint64 countWords(QStringView text);
qint64 countSentences(QStringView text);
// Words per sentence rounded to 2 decimals (halves to even), 0 without sentences.
double avgSentenceLength(qint64 words, qint64 sentences);

struct Row {
    QString caption;
    QString fullText;
    QString selection;
    bool bold = false;
};

// The rows of the statistics list, the header row first.
QVector<Row> rows(const Figures &full, const Figures &selection);

// Shows the rows in the statistics window; selectionHidden when the selection is empty, so
// that its column is drawn invisible. The window installs itself; without one nothing is shown.
using Presenter = std::function<void(const QVector<Row> &rows, bool selectionHidden)>;
void setPresenter(Presenter presenter);
void present(const QVector<Row> &rows, bool selectionHidden);

} // namespace TextStatistics
