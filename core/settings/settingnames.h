#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The names of the sections and values that the program reads from its settings, in the
// program's own spelling. Each reader declares its section, and the names of the values it
// reads, as constants of its own file:
//
//     const SettingNames::Section kSection(QStringLiteral("Wordwrap"));
//     const QString kWidth = kSection.value(QStringLiteral("Width"));
//
// and reads and writes through those constants. Declaring them makes them known here when
// the program starts, before any window reads anything, so an import can match the names
// of a file to the program's without regard to case (the registry's rule) even where the
// store does not hold them yet.
//
// A value declared with its default (the text the program takes when the store does not
// hold it) is read with that default, and an export writes it for a value that is not
// stored, so that importing the export restores the value in effect.
namespace SettingNames {

class Section {
public:
    // How the section's values are named: each by its own name, or by letters ("a", "b",
    // ...) in a list the program reads in lower case.
    enum Values { Named, Letters };
    // How an export and an import take the section: value by value, or whole (a list the
    // program writes whole): an export holds it also when it is empty, and an import
    // replaces the stored list with the file's.
    enum Transfer { ValueByValue, Whole };

    explicit Section(QString path, Values values = Named, Transfer transfer = ValueByValue);

    const QString &path() const { return m_path; }
    operator const QString &() const { return m_path; }

    // Makes a value of the section known and gives back its name.
    QString value(const QString &name) const;
    // The same, with the text the program takes for the value when the store does not
    // hold it, in the form in which the program writes the value.
    QString value(const QString &name, const QString &defaultText) const;

private:
    QString m_path;
};

// The default declared for a value (section and name in the program's spelling); a null
// string when none was declared.
QString defaultText(const QString &section, const QString &name);

// Every value declared with a default, in the order of declaration.
struct Default {
    QString section;
    QString name;
    QString text;
};
QVector<Default> defaults();

// Whether the section (in the program's spelling) is taken whole by an export and an
// import; the sections that are, in the order of declaration.
bool isWhole(const QString &section);
QStringList wholeSections();

// The program's spelling of a section path ("\" between its parts) that matches path without
// regard to case; empty when the program reads no such section.
QString section(const QString &path);

// The program's spelling of a value of a section (in the program's spelling) that matches
// name without regard to case; empty when the program reads no such value there.
QString value(const QString &section, const QString &name);

} // namespace SettingNames
