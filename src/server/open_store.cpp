#include "server/open_store.h"

#include <filesystem>

#include "server/redis_store.h"
#include "server/sqlite_store.h"

namespace server {

std::unique_ptr<Store> OpenStore(const ServerOptions& options, std::string& error,
                                 std::string& note) {
    if (options.store.rfind("redis://", 0) == 0) {
        auto redis = RedisStore::Open(options.store, error, options.keep);
        if (!redis) return nullptr;
        if (!redis->Healthy()) {
            // A Redis that does not answer still yields a store; null comes only from a failed
            // Open.
            note = options.store + " does not answer yet: every call answers 503 until it does";
        } else if (const auto warning = redis->DurabilityWarning()) {
            note = *warning;
        }
        return redis;
    }
    // The prefix is dropped by its length, seven characters, without a check: sqlite:/tmp/a.db
    // gives /tmp/a.db.
    const std::string path =
        options.store.empty() ? (std::filesystem::path(options.dataDir) / "beetle.sqlite").string()
                              : options.store.substr(std::string("sqlite:").size());
    return SqliteStore::Open(path, error, options.keep);
}

}  // namespace server
