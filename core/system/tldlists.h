#pragma once

#include <QString>

// The Internet top-level-domain word lists: lower-case domains separated by commas, with a
// comma before the first and after the last.
namespace TLDs {

// 247 domains, leaving out those that are also English words.
QString shortList();
// The short list followed by 32 more, 279 in all.
QString fullList();
QString listFor(bool full);
// Whether the preference "TLD_Full" chooses the full list (default: the short one).
bool fullChosen();
// Sets gTLDs to the list the preference chooses.
void loadPreference();

} // namespace TLDs
