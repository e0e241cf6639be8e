// Where the stand-in leaderboard is kept when it has no data folder: its text (as
// EncodeLeaderboard writes it) under one name of a page's storage, which the backend reads
// and writes through these two calls. It knows nothing of the table's rows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

struct KeptLeaderboard {
    std::optional<std::string> text;  // empty: nothing kept yet
    std::string refused;              // why it could not be read; empty when it could
};

struct LeaderboardKeeper {
    std::function<KeptLeaderboard()> read;
    // Empty when the text is kept, else why not.
    std::function<std::string(std::string_view text)> write;

    explicit operator bool() const { return read && write; }
};

}  // namespace engine::sdk
