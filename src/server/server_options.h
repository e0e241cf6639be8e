// The command line of beetle-server: where it listens, which store it keeps, its data folder,
// the page origins it answers across origins, how many rides it plays at once, the page it
// serves itself, the certificate it speaks TLS with and how much history its store keeps. It
// opens nothing; main() does.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/store.h"

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8081;    // 0: any free one, printed when bound
    std::string store;  // "sqlite:PATH" or "redis://HOST:PORT"; empty: sqlite in the data folder
    std::string dataDir = "server-data";
    std::set<std::string> origins;
    int verifiers = 2;     // rides played side by side
    std::string webDir;    // empty: no page, the API only
    std::string certFile;  // both or neither: HTTPS with this certificate chain and key
    std::string keyFile;
    std::string rewardKeyFile;  // the ad network's reward-signing key (reward_key.h)
    StoreBounds keep;           // --keep-crash-reports, --keep-rides
};

// The options, or none with `error` said (`error` is "help" for --help).
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);
extern const char* const ServerUsage;

}  // namespace server
