// Where the data lives by default: XDG_DATA_HOME when it is a proper absolute path, else the
// home folder's share folder.
#include <gtest/gtest.h>

#include "platform/store/data_folder.h"

namespace {

TEST(DataFolder, FollowsTheDesktopConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expect;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/beetle"},
        {nullptr, "/home/me", "/home/me/.local/share/beetle"},
        {"", "/home/me", "/home/me/.local/share/beetle"},
        {"relative/share", "/home/me", "/home/me/.local/share/beetle"},
        {"/data/me", nullptr, "/data/me/beetle"},
        {nullptr, nullptr, "beetle-data"},
        {nullptr, "", "beetle-data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::DataFolderFrom(c.xdg, c.home), std::filesystem::path(c.expect))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

}  // namespace
