// The command line of beetle-server: where it listens, which store it keeps, its data folder,
// the page origins it answers across origins, how many rides it plays at once. It opens
// nothing; main() does.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8081;    // 0: any free one, printed when bound
    std::string store;  // "sqlite:PATH"; empty: sqlite in the data folder
    std::string dataDir = "server-data";
    std::set<std::string> origins;
    int verifiers = 2;          // rides played side by side
    std::string rewardKeyFile;  // the ad network's reward-signing key (reward_key.h)
};

// The options, or none with `error` said (`error` is "help" for --help).
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);
extern const char* const ServerUsage;

}  // namespace server
