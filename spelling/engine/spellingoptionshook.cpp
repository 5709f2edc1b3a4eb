/*
 * Keeps the single opener in a function-local static, so registering and running may happen in any
 * order.
 */
#include "spelling/engine/spellingoptionshook.h"

namespace SpellingOptionsHook {

namespace {
Opener &opener()
{
    static Opener o;
    return o;
}
} // namespace

void setOpener(Opener o)
{
    opener() = std::move(o);
}

bool openSpellingTab()
{
    if (!opener())
        return false;
    opener()();
    return true;
}

} // namespace SpellingOptionsHook
