// Where the desktop game keeps its shader between runs.
#include <gtest/gtest.h>

#if BEETLE_DESKTOP
#include "platform/backend/desktop/cache_folder.h"

namespace {

TEST(CacheFolder, FollowsTheDataFolderElseTheDesktopConvention) {
    struct Case {
        std::optional<std::string> dataDir;
        const char* xdgCacheHome;
        const char* home;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/tmp/run", "/x/cache", "/home/p", "/tmp/run/cache"},  // a run's own folder wins
        {std::nullopt, "/x/cache", "/home/p", "/x/cache/beetle"},
        {std::nullopt, "relative", "/home/p", "/home/p/.cache/beetle"},  // invalid: ignored
        {std::nullopt, nullptr, "/home/p", "/home/p/.cache/beetle"},
        {std::string(), nullptr, "/home/p", "/home/p/.cache/beetle"},  // an empty flag is none
        {std::nullopt, nullptr, nullptr, ""},                          // nowhere: no cache
        {std::nullopt, nullptr, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::CacheFolderFrom(c.dataDir, c.xdgCacheHome, c.home), c.expected)
            << c.dataDir.value_or("(none)") << " " << (c.xdgCacheHome ? c.xdgCacheHome : "null")
            << " " << (c.home ? c.home : "null");
}

}  // namespace
#endif
