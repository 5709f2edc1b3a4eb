#pragma once

#include <QString>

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
namespace SettingNames {

class Section {
public:
    // How the section's values are named: each by its own name, or by letters ("a", "b",
    // ...) in a list the program reads in lower case.
    enum Values { Named, Letters };

    explicit Section(QString path, Values values = Named);

    const QString &path() const { return m_path; }
    operator const QString &() const { return m_path; }

    // Makes a value of the section known and gives back its name.
    QString value(const QString &name) const;

private:
    QString m_path;
};

// The program's spelling of a section path ("\" between its parts) that matches path without
// regard to case; empty when the program reads no such section.
QString section(const QString &path);

// The program's spelling of a value of a section (in the program's spelling) that matches
// name without regard to case; empty when the program reads no such value there.
QString value(const QString &section, const QString &name);

} // namespace SettingNames
