// The store beetle-server's --store names: a SQLite file or a Redis address, and nothing else;
// how much history it keeps: a whole number in range, the defaults without the flags.
#include <gtest/gtest.h>

#include "server/server_options.h"

namespace {

// Each store is parsed alone, as the value of --store. The refused ones include a prefix with
// nothing after it, a path with no prefix, another scheme, and "redis:" without its two slashes.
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
            // The store is kept as given, prefix included, so what reads it can still tell the two
            // kinds apart.
            EXPECT_EQ(options->store, c.store);
        } else {
            // A refusal has to show the form of address that would be taken.
            EXPECT_NE(error.find("redis://HOST:PORT"), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_TRUE(server::ParseServerOptions({}, error)->store.empty());  // SQLite in the data folder
}

TEST(ServerOptions, TheHistoryKeptIsAWholeNumberInRange) {
    std::string error;
    const auto defaults = server::ParseServerOptions({}, error);
    // Stops here when parsing failed, since the lines below dereference the optional.
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->keep.crashReports, 10000);
    EXPECT_EQ(defaults->keep.ridesPerPlayer, 100);
    // 1 is taken for the rides while 0 is refused below, so 1 is the lowest bound.
    const auto set =
        server::ParseServerOptions({"--keep-crash-reports", "250", "--keep-rides", "1"}, error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->keep.crashReports, 250);
    EXPECT_EQ(set->keep.ridesPerPlayer, 1);
    // "1e4" would be 10000, a number in range, yet it is refused for how it is written. A word and
    // an empty value are refused too.
    const struct {
        const char* flag;
        const char* value;
    } refused[] = {
        {"--keep-crash-reports", "0"},
        {"--keep-crash-reports", "-5"},
        {"--keep-crash-reports", "10000001"},
        {"--keep-crash-reports", "1e4"},
        {"--keep-rides", "0"},
        {"--keep-rides", "100001"},
        {"--keep-rides", "ten"},
        {"--keep-rides", ""},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.flag) + " " + r.value);
        EXPECT_FALSE(server::ParseServerOptions({r.flag, r.value}, error));
        // The message names the flag at fault.
        EXPECT_NE(error.find(r.flag), std::string::npos) << error;
    }
}

}  // namespace
