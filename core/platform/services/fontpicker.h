#pragma once

#include <QFont>
#include <QVector>

#include <optional>

class QWidget;

// The font dialog of the program. The real one is QFontDialog (qtfontpicker.h); tests
// install a ScriptedFontPicker.
class FontPicker {
public:
    virtual ~FontPicker() = default;

    // Shows the font dialog over parent, preset with the font's name, bold, italic and size;
    // monospacedOnly offers fixed-pitch fonts alone. The chosen font, or nothing when the
    // user cancelled.
    virtual std::optional<QFont> pick(QWidget *parent, const QFont &initial, bool monospacedOnly) = 0;

    static FontPicker &current();
    // Installs a picker (not owned); nullptr puts back the real one.
    static void install(FontPicker *picker);
};

// A font picker for tests: records every request and answers from a script.
class ScriptedFontPicker : public FontPicker {
public:
    struct Request {
        QFont initial;
        bool monospacedOnly = false;
    };

    std::optional<QFont> pick(QWidget *parent, const QFont &initial, bool monospacedOnly) override;

    // Answers used in order (nothing: the user cancels); when they run out, the user cancels.
    void script(const QVector<std::optional<QFont>> &answers) { m_answers = answers; }
    void clear() { m_requests.clear(); m_answers.clear(); }
    const QVector<Request> &requests() const { return m_requests; }

private:
    QVector<Request> m_requests;
    QVector<std::optional<QFont>> m_answers;
};

// Installs a scripted picker for the lifetime of the object.
class ScopedScriptedFontPicker : public ScriptedFontPicker {
public:
    ScopedScriptedFontPicker() { FontPicker::install(this); }
    ~ScopedScriptedFontPicker() override { FontPicker::install(nullptr); }
};
