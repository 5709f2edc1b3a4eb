#pragma once

// The program's one random generator: x = (x * 1140671485 + 12820163) mod 2^24, starting
// from 327680 and never seeded, so every run draws the same sequence.
namespace VbRandom {
// The next value in [0, 1).
double rnd();
// Starts the sequence again (tests).
void reset();
} // namespace VbRandom
