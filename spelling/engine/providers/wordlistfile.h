#pragma once

#include <QString>
#include <QStringList>

// The plain word-list files: the personal word list of the Hunspell provider and the custom
// dictionary that stands in for Word's. One word a line. A list is read in the encoding that
// WordListEncoding finds (UTF-16 after its byte-order mark, else UTF-8 when it is valid UTF-8,
// else Windows-1252: a list brought from another system), and written back in that encoding
// and with the line end it uses; a new list is UTF-8 with CR LF.
namespace WordListFile {

// "persdict.dat" in the user's data folder.
QString personalWordListPath();
// Creates the file empty when it is missing; false when that fails.
bool ensureExists(const QString &path);
// Every line in file order (empty lines too, a last empty line after the final line end
// excepted). Raises 53 when the file cannot be read.
QStringList readLines(const QString &path);
// The words added to the list during this run that could not be written to it: an engine
// that reads the list takes them too, so that they stay accepted until the program ends.
QStringList unwrittenWords(const QString &path);
// The words an engine takes from a list at its start: the list is made empty when missing,
// then its lines (readLines), then its unwritten words. A list that cannot be made or read
// gives only the unwritten words: the check runs without it, and adding a word says that
// the list could not be written (AddWordToDict).
QStringList engineWords(const QString &path);
// Adds the word as one line at the end of an existing list (a missing list is not created),
// the list rewritten whole (core/platform/files/atomicfile.h), with the words of this run
// that could not be written before, every word it held unchanged. A Windows-1252 list that
// cannot hold a word becomes UTF-8 whole. Line breaks inside the word are dropped, so that one
// word stays one line; a word that is then empty is not written. A list that cannot be
// written stays as it was and is reported once a run ("CSpelling", "AddWordToDict", error
// 75 naming the file and the reason: the folder that could not be made, for one whose folder
// is missing); the caller goes on. Returns whether the word was written.
bool AddWordToDict(const QString &path, const QString &word);
// The end of the run: the words that could not be written are written to their lists now;
// each list that still cannot be written is said (error 75, naming the list, its words and
// the reason), also when it was said before, since its words are lost now. Whether every
// list was written.
bool writeUnwrittenAtEnd(const QString &module, const QString &procedure);

} // namespace WordListFile
