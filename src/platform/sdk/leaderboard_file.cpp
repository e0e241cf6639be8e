/*
 * Turns leaderboard rows into one line of versioned JSON and back, and keeps that text in a
 * folder. Loading reads the file under a size limit and then decodes it; saving encodes, checks
 * the same limit, writes a temporary file and renames it. Decoding is all or nothing: one bad row
 * refuses the table, and the result says why. Rows are returned in file order, since ranking is
 * left to the table that receives them.
 */
#include "platform/sdk/leaderboard_file.h"

#include <set>
#include <system_error>

#include "platform/core/json_read.h"
#include "platform/core/json_write.h"
#include "platform/store/durable_file.h"

namespace engine::sdk {

namespace {

using Json = engine::json::Value;

constexpr int FormatVersion = 1;
constexpr std::size_t MaxFileBytes = 1024 * 1024;
// Counted in bytes, so a name in a non-Latin script reaches the limit with fewer characters.
constexpr std::size_t MaxTextBytes = 128;

bool IsShortText(const Json& j) {
    return j.IsString() && !j.AsString().empty() && j.AsString().size() <= MaxTextBytes;
}

// Builds a fresh result, so rows decoded before the fault are not handed out with the refusal.
LeaderboardLoad Broken(std::string problem) {
    LeaderboardLoad load;
    load.status = LeaderboardLoad::Status::Broken;
    load.problem = std::move(problem);
    return load;
}

}  // namespace

std::string EncodeLeaderboard(const std::vector<LeaderboardRow>& rows) {
    Json list = Json::Array();
    for (const auto& r : rows) {
        Json row = Json::Object();
        row["id"] = r.playerId;
        row["name"] = r.name;
        row["score"] = r.value;
        row["order"] = r.order;
        row["picture"] = r.hasPicture;
        list.Push(std::move(row));
    }
    Json root = Json::Object();
    root["version"] = FormatVersion;
    root["rows"] = std::move(list);
    // One line: indentation would make a long table pass the size a load accepts.
    return engine::json::Write(root) + "\n";
}

LeaderboardLoad DecodeLeaderboard(std::string_view text) {
    const engine::json::Parsed parsed = engine::json::Parse(text, {.maxBytes = MaxFileBytes});
    const Json& root = parsed.value;
    if (!parsed.ok || !root.IsObject()) return Broken("not a JSON object");
    const Json* version = root.Find("version");
    std::int64_t v = 0;
    // The version must equal FormatVersion exactly, so raising that constant makes files already
    // on disk load as Broken unless older versions are handled here.
    if (!version || !version->GetInt64(v) || v != FormatVersion)
        return Broken("unknown format version");
    const Json* list = root.Find("rows");
    if (!list || !list->IsArray()) return Broken("no list of rows");
    LeaderboardLoad load;
    std::set<std::string> ids;
    for (const Json& row : list->items()) {
        if (!row.IsObject()) return Broken("a row is not an object");
        const Json *id = row.Find("id"), *name = row.Find("name"), *score = row.Find("score"),
                   *order = row.Find("order"), *picture = row.Find("picture");
        std::int64_t value = 0;
        std::uint64_t place = 0;
        // An order of -1 is refused, because order is unsigned in a row and decides ties between
        // equal scores.
        if (!id || !IsShortText(*id) || !name || !IsShortText(*name) || !score ||
            !score->GetInt64(value) || !order || !order->IsUnsigned() || !order->GetUint64(place) ||
            !picture || !picture->IsBool())
            return Broken("a row lacks a field or has one of the wrong kind");
        // The table's lookups stop at the first row with a matching id, so a second row for the
        // same player would stay listed but never be updated.
        if (!ids.insert(id->AsString()).second) return Broken("a player appears twice");
        load.rows.push_back({id->AsString(), name->AsString(), value, place, picture->AsBool()});
    }
    load.status = LeaderboardLoad::Status::Ok;
    return load;
}

LeaderboardLoad LoadLeaderboard(const std::filesystem::path& folder) {
    const ReadResult read = ReadSmallFile(folder / LeaderboardFileName, MaxFileBytes);
    // A default LeaderboardLoad has status Missing, which lets a caller tell a first start from a
    // damaged file.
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
    // The rename runs only after the temporary file is written durably; the other order could put
    // an incomplete table in place of the good one.
    std::string e = WriteDurably(temporary, text);
    if (e.empty()) e = RenameOver(temporary, file);
    if (!e.empty()) {
        RemoveTemporary(temporary);
        return e;
    }
    // Runs after the rename, and its result is the function's: a non-empty text here means the new
    // file is already in place.
    return SyncFolder(folder);
}

}  // namespace engine::sdk
