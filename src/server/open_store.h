// The store --store names, opened: SQLite in a file (in the data folder by default) or a Redis
// by its address. It checks nothing of the board; the store's own Open does the rest.
#pragma once

#include <memory>
#include <string>

#include "server/server_options.h"
#include "server/store.h"

namespace server {

// Null with `error` said when it cannot be opened; `note` is a line for the log, or empty.
std::unique_ptr<Store> OpenStore(const ServerOptions& options, std::string& error,
                                 std::string& note);

}  // namespace server
