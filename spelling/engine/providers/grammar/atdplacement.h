#pragma once

#include <QString>
#include <QStringView>

// Finding the grammar service's errors in the unchanged text: the service saw a tidied copy,
// so an error is found by its wording and the word in front of it (its pre-context).
namespace AtdPlacement {

// The position (from 1) of the first whole-word occurrence of word at or after start (from
// 1), compared without regard to case, whose preceding text matches the pre-context; 0 when
// none does. When the word does not occur at all, error 5007 "Text '...' cannot be found" is
// reported (procedure "findThePlace"). The word is matched literally; "whole word" is
// checked only at an end of it that is a word character. An empty word gives 0.
int findThePlace(int start, const QString &text, const QString &word, const QString &precontext);

// Whether the text in front of a match fits the pre-context.
bool matchesPrecontext(QStringView before, const QString &precontext);

} // namespace AtdPlacement
