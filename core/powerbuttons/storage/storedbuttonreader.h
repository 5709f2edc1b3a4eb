#pragma once

#include <QString>
#include <QVector>

#include <optional>

// Reads the stored values of one PowerButton one at a time, so that a value that cannot be
// used costs only itself: its default is used in its place and it is noted. report() then
// shows, in one report of the common form, the notes that this run has not shown before,
// each naming the button, the action and the value.
// Where a stored PowerButton value lives: the button's own section (action 0), or the
// sub-section of the action at the given position.
struct StoredButtonPlace {
    QString subSection;
    qint32 action = 0;
};

// Reads the stored values of one PowerButton one at a time, so that a value that cannot be
// used costs only itself: its default is used in its place and it is noted. report() then
// shows, in one report of the common form, the notes that this run has not shown before,
// each naming the button, the action and the value.
class StoredButtonReader {
public:
    using Place = StoredButtonPlace;

    explicit StoredButtonReader(qint32 buttonNumber);

    // The button's name as the reports give it.
    void setButtonName(const QString &name) { m_buttonName = name; }

    // Each getter gives std::nullopt for a missing value, the default for a value that
    // cannot be used (noted), else the value.
    // Text; a value that the store does not hold as text cannot be used.
    std::optional<QString> text(const QString &key, const QString &defaultValue, const Place &at = {});
    // A number, read in the form in which it is written.
    std::optional<double> number(const QString &key, double defaultValue, const Place &at = {});
    // A whole number (halves to even, 32 bits).
    std::optional<qint32> whole(const QString &key, qint32 defaultValue, const Place &at = {});
    // "True"/"False" in any case, or a number (0 is false).
    std::optional<bool> truth(const QString &key, bool defaultValue, const Place &at = {});

    // Notes a value that was read but cannot be used: "Text holds "ABCD", <reason>;
    // <used> is used".
    void noteUnusable(const QString &key, const QString &stored, const QString &reason, const QString &used, int number,
                      const Place &at = {});
    // Notes that the button has more actions than a button holds.
    void noteTooManyActions(qsizetype count);
    // Whether a value of that place was noted as unusable.
    bool isNoted(const QString &key, const Place &at = {}) const;

    // Shows the notes not shown before in this run, in the common error form.
    void report(const QString &module, const QString &procedure) const;

private:
    struct Note {
        QString onceKey;
        qint32 action = 0;
        QString key;
        QString phrase;
        int number = 0;
        bool plain = false; // the phrase is the whole text after the button
    };

    QString sectionOf(const Place &at) const;
    std::optional<QString> stored(const QString &key, const Place &at) const;
    // The value converted; a conversion that fails notes the value and gives the default.
    template <class T, class Convert>
    std::optional<T> converted(const QString &key, T defaultValue, const QString &used, const Place &at, Convert convert);
    void noteNumber(const QString &key, const QString &stored, const QString &used, int number, const Place &at);

    qint32 m_buttonNumber;
    QString m_section;
    QString m_buttonName;
    QVector<Note> m_notes;
};
