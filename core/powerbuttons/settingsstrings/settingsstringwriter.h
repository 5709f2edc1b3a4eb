#pragma once

#include "core/platform/messages/messageservice.h"
#include "core/powerbuttons/settingsstrings/settingnumbers.h"

#include <QString>
#include <QVector>

#include <optional>

class QWidget;

// Builds a settings string ("Spaces=4, Text=>>, RadioButton=1") item by item, in the grammar
// that CParams reads, and knows which values the user typed that the string cannot give back.
//
// Values are written as they stand, without escapes (stored strings rely on that), so the one
// thing a value cannot hold is a comma followed by a blank: the item ends there and the rest
// becomes an item of its own. Everything else reads back exactly: a name ends at the first "=",
// a value keeps its blanks and any further "=", and a comma at the end of a value is followed
// by the separator's comma, so the split comes after the second one (",, ").
//
// A box of a whole number has a range: its value is kept only when a PowerButton run reads a
// number from it (SettingNumbers::read) that lies in the range, so that the action runs with
// the number the box showed.
class SettingsStringWriter {
public:
    // A box the user types a value in: the control, its caption as the user reads it, and how
    // to write a value that the string cannot hold (empty: leave out the blank after the comma).
    struct Box {
        Box(QWidget *boxControl = nullptr, const QString &boxCaption = QString(), const QString &advice = QString())
            : control(boxControl), caption(boxCaption), howToWrite(advice)
        {
        }
        // A box of a whole number in the range.
        Box(QWidget *boxControl, const QString &boxCaption, NumberRange numberRange)
            : control(boxControl), caption(boxCaption), range(numberRange)
        {
        }
        QWidget *control;
        QString caption;
        QString howToWrite;
        std::optional<NumberRange> range;
    };
    // A typed value that the string cannot hold: its box and what to tell the user, with the
    // icon of the message (a number out of range is told as the Word Wrap dialog tells it).
    struct Refusal {
        QWidget *control = nullptr;
        QString message;
        Msg::Icon icon = Msg::Icon::Exclamation;
    };

    // An item whose value the program forms itself (a number, "True", a list index).
    void add(const QString &name, const QString &value);
    // An item whose value the user typed in the box.
    void add(const QString &name, const QString &value, const Box &box);

    // The settings string.
    QString text() const;
    // The first typed value that the string cannot hold, if any.
    std::optional<Refusal> refusal() const;

    // Whether a value reads back exactly from an item of a settings string.
    static bool holds(const QString &value);

private:
    struct Item {
        QString name;
        QString value;
        std::optional<Box> box;
    };
    QVector<Item> m_items;
};
