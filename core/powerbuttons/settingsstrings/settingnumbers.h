#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The whole numbers of settings strings ("Spaces=4"): how a PowerButton run reads one, and
// the range of a box that holds one. A settings editor keeps a number only when the run can
// read it and it lies in the box's range, so that what is stored runs as the box showed it.
struct NumberRange {
    qint32 minimum;
    qint32 maximum;
};

namespace SettingNumbers {

// How a run reads a whole number of a settings string: the text as a 32-bit integer. A text
// that is no number (the empty text included) raises error 13, one beyond a 32-bit integer 6.
qint32 read(const QString &value);

// The number a run reads from the text, when it reads one and it lies within the range.
std::optional<qint32> within(const QString &value, NumberRange range);

// What a box says of a number it cannot take: "<caption> must lie between <minimum> and
// <maximum> inclusive" (the Word Wrap dialog's "Page width must lie between 12 and 255
// inclusive").
QString outOfRange(const QString &caption, NumberRange range);

} // namespace SettingNumbers
