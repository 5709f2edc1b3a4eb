/*
 * Keeps two process-wide hooks in function-local statics: the factory that createApplication
 * calls, which falls back to the Hunspell-backed application when empty, and the runner that
 * documents use for the check dialog.
 */
#include "spelling/engine/providers/word/wordautomation.h"

#include "spelling/engine/providers/word/hunspellwordautomation.h"

namespace WordAutomation {

namespace {
Factory &factory()
{
    static Factory f;
    return f;
}
CheckDialogRunner &runner()
{
    static CheckDialogRunner r;
    return r;
}
} // namespace

ApplicationPtr createApplication()
{
    if (factory())
        return factory()();
    return std::make_shared<HunspellWordApplication>();
}

void setFactory(Factory f)
{
    factory() = std::move(f);
}

void setCheckDialogRunner(CheckDialogRunner r)
{
    runner() = std::move(r);
}

const CheckDialogRunner &checkDialogRunner()
{
    return runner();
}

} // namespace WordAutomation
