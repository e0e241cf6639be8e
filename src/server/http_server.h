// Serves the API over HTTP/1.1 with cpp-httplib, the one file that includes it (its header is
// costly to compile). It maps requests to ApiRequest and back, and stops on SIGTERM or SIGINT.
#pragma once

#include "server/api.h"
#include "server/server_options.h"

namespace server {

// Blocks SIGTERM and SIGINT in the calling thread and those it starts later; call first.
void HoldStopSignals();
// Listens until a stop signal; the bound address is printed on standard output once listening.
// The exit code: 0 after a stop, 1 when it cannot listen.
int Serve(const ServerOptions& options, Api& api);

}  // namespace server
