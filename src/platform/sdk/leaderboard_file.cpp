#include "platform/sdk/leaderboard_file.h"

#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "platform/store/durable_file.h"

namespace engine::sdk {

namespace {

using nlohmann::json;

constexpr int FormatVersion = 1;
constexpr std::size_t MaxFileBytes = 1024 * 1024;
constexpr std::size_t MaxTextBytes = 128;

bool IsShortText(const json& j) {
    return j.is_string() && !j.get_ref<const std::string&>().empty() &&
           j.get_ref<const std::string&>().size() <= MaxTextBytes;
}

LeaderboardLoad Broken(std::string problem) {
    LeaderboardLoad load;
    load.status = LeaderboardLoad::Status::Broken;
    load.problem = std::move(problem);
    return load;
}

}  // namespace

std::string EncodeLeaderboard(const std::vector<LeaderboardRow>& rows) {
    json list = json::array();
    for (const auto& r : rows)
        list.push_back({{"id", r.playerId},
                        {"name", r.name},
                        {"score", r.value},
                        {"order", r.order},
                        {"picture", r.hasPicture}});
    // One line: indentation would make a long table pass the size a load accepts.
    return json{{"version", FormatVersion}, {"rows", list}}.dump() + "\n";
}

LeaderboardLoad DecodeLeaderboard(std::string_view text) {
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Broken("not a JSON object");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() ||
        version->get<int>() != FormatVersion)
        return Broken("unknown format version");
    const auto list = root.find("rows");
    if (list == root.end() || !list->is_array()) return Broken("no list of rows");
    LeaderboardLoad load;
    std::set<std::string> ids;
    for (const json& row : *list) {
        if (!row.is_object()) return Broken("a row is not an object");
        const auto id = row.find("id"), name = row.find("name"), score = row.find("score"),
                   order = row.find("order"), picture = row.find("picture");
        if (id == row.end() || !IsShortText(*id) || name == row.end() || !IsShortText(*name) ||
            score == row.end() || !score->is_number_integer() || order == row.end() ||
            !order->is_number_unsigned() || picture == row.end() || !picture->is_boolean())
            return Broken("a row lacks a field or has one of the wrong kind");
        if (!ids.insert(id->get<std::string>()).second) return Broken("a player appears twice");
        load.rows.push_back({id->get<std::string>(), name->get<std::string>(),
                             score->get<std::int64_t>(), order->get<std::uint64_t>(),
                             picture->get<bool>()});
    }
    load.status = LeaderboardLoad::Status::Ok;
    return load;
}

LeaderboardLoad LoadLeaderboard(const std::filesystem::path& folder) {
    const ReadResult read = ReadSmallFile(folder / LeaderboardFileName, MaxFileBytes);
    if (read.status == ReadResult::Status::Missing) return {};
    if (read.status != ReadResult::Status::Ok) return Broken(read.problem);
    return DecodeLeaderboard(read.text);
}

std::string SaveLeaderboard(const std::filesystem::path& folder,
                            const std::vector<LeaderboardRow>& rows) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "create folder: " + ec.message();
    const auto file = folder / LeaderboardFileName;
    const auto temporary = folder / (std::string(LeaderboardFileName) + ".tmp");
    const std::string text = EncodeLeaderboard(rows);
    // What the next start could not load is not written: the table on disk stays.
    if (text.size() > MaxFileBytes)
        return "the table takes " + std::to_string(text.size()) + " bytes, more than a load reads";
    std::string e = WriteDurably(temporary, text);
    if (e.empty()) e = RenameOver(temporary, file);
    if (!e.empty()) {
        RemoveTemporary(temporary);
        return e;
    }
    return SyncFolder(folder);
}

}  // namespace engine::sdk
