/*
 * Holds the installed SearchHost; current falls back to a recorder made on first use.
 */
#include "search/engine/searchhost.h"

namespace {
SearchHost *g_host = nullptr;
} // namespace

SearchHost &SearchHost::current()
{
    static RecordingSearchHost builtIn;
    return g_host ? *g_host : builtIn;
}

void SearchHost::install(SearchHost *host)
{
    g_host = host;
}
