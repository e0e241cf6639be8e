// beetle-server: the game's online services (docs/server.md).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/api.h"
#include "server/http_server.h"
#include "server/open_store.h"
#include "server/reward_key.h"
#include "server/ride_score_verifier.h"
#include "server/server_options.h"
#include "server/verifier_pool.h"

// Sets the server up in order of dependence, then stays in Serve until it stops. Exit code 2 means
// a bad option, page folder or reward key, 1 a failure to prepare the data folder, open the store
// or listen.
int main(int argc, char** argv) {
    using namespace server;
    // Before any thread starts, so that only the signal thread takes them.
    HoldStopSignals();
    std::string error;
    // The error text "help" is a signal rather than a failure: usage then goes to standard output
    // with exit code 0.
    const auto options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        if (error == "help") {
            std::fputs(ServerUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "beetle-server: %s\n%s", error.c_str(), ServerUsage);
        return 2;
    }
    std::error_code made;
    // With an error code passed, a path that cannot be examined yields false instead of throwing,
    // and is reported like one that is not a folder.
    if (!options->webDir.empty() && !std::filesystem::is_directory(options->webDir, made)) {
        std::fprintf(stderr, "beetle-server: --web %s is not a folder\n", options->webDir.c_str());
        return 2;
    }
    std::filesystem::create_directories(options->dataDir, made);
    if (made) {
        std::fprintf(stderr, "beetle-server: cannot make %s: %s\n", options->dataDir.c_str(),
                     made.message().c_str());
        return 1;
    }
    std::string note;
    auto store = OpenStore(*options, error, note);
    if (!store) {
        std::fprintf(stderr, "beetle-server: %s\n", error.c_str());
        return 1;
    }
    if (!note.empty()) std::fprintf(stderr, "beetle-server: %s\n", note.c_str());
    const auto rewardKey =
        ResolveRewardKey(options->rewardKeyFile, std::getenv("BEETLE_REWARD_KEY"), error);
    if (!rewardKey) {
        std::fprintf(stderr, "beetle-server: %s\n", error.c_str());
        return 2;
    }
    if (rewardKey->source == "test key")
        std::fprintf(stderr,
                     "beetle-server: rewards are checked with the built-in test key; "
                     "give --reward-key-file or BEETLE_REWARD_KEY in production\n");
    // Api keeps references to the store, pool and metrics, so they are declared before it: locals
    // are destroyed in reverse order, and Api goes first.
    RideScoreVerifier verifier(GameRideRules());
    VerifierPool pool(verifier, options->verifiers);
    Metrics metrics;
    Api api(*store, pool, metrics, options->origins, [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    });
    // Must come before Serve: the setter assigns a plain string without a lock, and requests are
    // handled on other threads once listening starts.
    api.UseRewardKey(rewardKey->key);
    return Serve(*options, api);
}
