#pragma once

#include <QtGlobal>

// Layout sizes given in twips: 15 twips to one logical pixel.
namespace Twips {
constexpr double perPixel = 15.0;
constexpr double toPixels(double twips) { return twips / perPixel; }
constexpr double fromPixels(double pixels) { return pixels * perPixel; }
// Rounded to whole pixels.
inline int toPixelsRounded(double twips) { return qRound(twips / perPixel); }
} // namespace Twips
