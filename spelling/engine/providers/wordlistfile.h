#pragma once

#include <QString>
#include <QStringList>

// The plain word-list files: the personal word list of the Hunspell provider and the custom
// dictionary that stands in for Word's. One word a line, lines ended by CR LF, written UTF-8.
namespace WordListFile {

// "persdict.dat" in the user's data folder.
QString personalWordListPath();
// Creates the file empty when it is missing; false when that fails.
bool ensureExists(const QString &path);
// Every line in file order (empty lines too, a last empty line after the final line end
// excepted). Raises 53 when the file cannot be read.
QStringList readLines(const QString &path);
// Appends the word as one line to an existing file (a missing file is not created). Line
// breaks inside the word are dropped, so that one word stays one line; a word that is then
// empty is not written. A failure is reported ("CSpelling", "AddWordToDict") and the caller
// goes on; returns whether the word was written.
bool AddWordToDict(const QString &path, const QString &word);

} // namespace WordListFile
