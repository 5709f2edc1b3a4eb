#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The registry editor's text files (".reg", and the program's ".pref"): what a settings
// export writes and an import reads. Nothing here touches the settings store.
//
// Written form (version 5, what the editor itself writes):
//   - UTF-16LE with a byte order mark, lines ending in CR LF;
//   - the line "Windows Registry Editor Version 5.00";
//   - per key: an empty line, then "[" path "]", then one line per value;
//   - a text value is "name"="text", where "\" is written "\\" and a double quote "\"" in
//     both the name and the text;
//   - a text holding CR, LF or NUL, which a quoted line cannot carry, is written as
//     "name"=hex(1): followed by its UTF-16LE bytes and two NUL bytes, each byte as two
//     lower-case hexadecimal digits, separated by commas; a line ends with ",\" before the
//     next byte would take it past 79 characters, and the next line starts with two blanks;
//   - the file ends with an empty line.
// Read form: the above, or the older "REGEDIT4" form (8-bit text: UTF-8 when valid, else
// Windows-1252). A version 5 file saved as 8-bit text by an editor is read too. A byte order
// mark is dropped only at the start of the file: a value's text may start with U+FEFF.
// Blank lines and lines starting with ";" are skipped; "[-path]" (delete a key), "name"=-
// (delete a value), "@" (the unnamed value), dword: and hex: values are read and marked as
// such, so that the caller can say what it does not take. In a quoted text, "\r", "\n" and "\0"
// (which other editors write for CR, LF and NUL) are read as those characters. A key's path
// keeps blanks at its end. How the file ends is noted: inside a line (cut short), or with
// the empty line that ends every file the editor writes.
namespace RegistryFile {

struct Value {
    enum class Kind {
        Text,   // a string value, quoted or as hex(1)
        Other,  // dword, hex, hex(n) other than hex(1); typeName says which
        Delete, // "name"=-
        Bad,    // the line could not be read; problem says why
    };
    QString name;
    bool unnamed = false; // "@"
    Kind kind = Kind::Text;
    QString text;
    QString typeName;
    QString problem;
    int line = 0;
};

struct Key {
    QString path;
    bool remove = false; // "[-path]"
    int line = 0;
    QVector<Value> values;
};

struct Document {
    bool regedit4 = false;
    QVector<Key> keys;
    // Lines that belong to no key or could not be read at all: "line 7: ...".
    QStringList problems;
    // The last line has no line break (or the last character is cut in half): the file was
    // probably cut short.
    bool endsInsideLine = false;
    // The file ends with an empty line, as every file the editor writes does.
    bool endsWithEmptyLine = false;
};

// The file's bytes for the keys (only their text values are written; paths as given).
QByteArray write(const QVector<Key> &keys);

// Reads a file's bytes. False (with the reason in error) when the bytes are not a
// registry file: no known first line.
bool read(const QByteArray &bytes, Document &document, QString *error = nullptr);

// "text" with "\" and the double quote escaped, in double quotes.
QString quoted(const QString &text);

} // namespace RegistryFile
