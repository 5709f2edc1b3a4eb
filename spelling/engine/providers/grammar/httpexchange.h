#pragma once

#include "spelling/engine/providers/grammar/grammarservice.h"

// What the network module (spelling/engine/providers/grammar/modules/httpexchangemodule.cpp, built as the
// module "murvane-http" beside the program) gives the grammar service: one HTTP GET waited
// for synchronously. The program loads the module when the grammar service is first asked,
// so that it starts without the network libraries.
class HttpExchange {
public:
    virtual ~HttpExchange() = default;
    // Sends the GET and fills the reply (kind, status, text, body); a reply larger than
    // maxBytes (marked tooLarge), or no answer within timeoutMs, is no reply. Redirects are
    // not followed; a loopback address is reached without a proxy.
    virtual void get(const QUrl &url, bool loopback, int timeoutMs, qint64 maxBytes, GrammarService::Reply &reply) = 0;
};

// The module's one entry: a new exchange, owned by the caller.
extern "C" {
using CreateHttpExchange = HttpExchange *(*)();
}
#define MURVANE_HTTP_EXCHANGE_ENTRY "murvane_create_http_exchange"
