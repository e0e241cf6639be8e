// The store beetle-server's --store names: a SQLite file or a Redis address, and nothing else.
#include <gtest/gtest.h>

#include "server/server_options.h"

namespace {

TEST(ServerOptions, TheStoreIsASqliteFileOrARedisAddress) {
    const struct {
        const char* store;
        bool taken;
    } cases[] = {
        {"sqlite:/tmp/board.sqlite", true},
        {"redis://127.0.0.1:6380", true},
        {"redis://cache.internal:7000", true},
        {"sqlite:", false},
        {"redis://", false},
        {"/tmp/board.sqlite", false},
        {"postgres://127.0.0.1:5432", false},
        {"redis:127.0.0.1:6380", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        std::string error;
        const auto options = server::ParseServerOptions({"--store", c.store}, error);
        EXPECT_EQ(options.has_value(), c.taken) << error;
        if (options) {
            EXPECT_EQ(options->store, c.store);
        } else {
            EXPECT_NE(error.find("redis://HOST:PORT"), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_TRUE(server::ParseServerOptions({}, error)->store.empty());  // SQLite in the data folder
}

}  // namespace
