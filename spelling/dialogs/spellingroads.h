#pragma once

// Registers the spelling library's answers to the calls from below: the text engine's two
// proofing roads (the word processor's own dialog, and dlgSpelling) and the word processor
// stand-in's check dialog (dlgSpelling with the stand-in as its provider, in the document's
// language, so that it finds what the stand-in finds). Safe to call more than once.
namespace SpellingRoads {

void install();

} // namespace SpellingRoads
