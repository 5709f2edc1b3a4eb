#pragma once

#include "core/platform/messages/messageservice.h"

#include <QString>
#include <functional>

// Everything the text engine asks of the rest of the program, in one place, so that every
// member runs and is tested without a window: the status line, message boxes, the file types
// the system knows and the top-level-domain list.
namespace EngineHost {

// Sets the main window's status line.
void setStatus(const QString &text);
// A modal message box with OK; the title defaults to the program's title.
void message(const QString &text, Msg::Icon icon, const QString &title = QString());

// Whether the system knows the file extension (without the dot).
bool isKnownExtension(const QString &extension);
// The top-level-domain word list (",com,org,...,").
QString topLevelDomains();

// Replace the two lookups above (tests, or the program before its globals exist);
// an empty function puts back the default.
void setKnownExtensionTest(std::function<bool(const QString &)> test);
void setTopLevelDomains(std::function<QString()> source);

} // namespace EngineHost
