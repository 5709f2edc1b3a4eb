#pragma once

#include <QString>
#include <exception>

// A run-time error as the program's procedures raise and trap them: a number, the place
// that raised it and its description.
struct VbError : public std::exception {
    VbError(int number, QString source, QString description)
        : number(number), source(std::move(source)), description(std::move(description)) {}

    const char *what() const noexcept override { return "VbError"; }

    int number;
    QString source;
    QString description;
};
