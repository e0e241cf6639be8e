#include "platform/sdk/online_files.h"

#include <nlohmann/json.hpp>

#include "platform/store/durable_file.h"

namespace engine::sdk {
namespace {

using nlohmann::json;

bool IsText(const json& o, const char* key) {
    return o.contains(key) && o[key].is_string() &&
           o[key].get_ref<const std::string&>().size() <= 256;
}

json EntriesJson(const std::vector<ScoreEntry>& entries) {
    json list = json::array();
    for (const ScoreEntry& e : entries)
        list.push_back({{"id", e.userId}, {"score", e.value}, {"rank", e.rank}});
    return list;
}

std::vector<ScoreEntry> EntriesOf(const json& list) {
    std::vector<ScoreEntry> out;
    if (!list.is_array()) return out;
    for (const json& e : list) {
        if (!e.is_object() || !IsText(e, "id") || !e.contains("score") ||
            !e["score"].is_number_integer() || !e.contains("rank") ||
            !e["rank"].is_number_integer())
            continue;
        out.push_back({e["id"].get<std::string>(), e["score"].get<std::int64_t>(),
                       e["rank"].get<std::int32_t>()});
    }
    return out;
}

std::optional<json> ParseObject(const std::string& text) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    return root;
}

}  // namespace

std::string WriteFolderFile(const std::filesystem::path& folder, const std::string& name,
                            const std::string& text) {
    if (folder.empty()) return "";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "create folder: " + ec.message();
    const auto temporary = folder / (name + ".tmp");
    std::string e = WriteDurably(temporary, text);
    if (e.empty()) e = RenameOver(temporary, folder / name);
    if (!e.empty()) {
        RemoveTemporary(temporary);
        return e;
    }
    return SyncFolder(folder);
}

std::string EncodeServerIdentity(const ServerIdentity& who) {
    const json body{
        {"server", who.server}, {"id", who.id}, {"name", who.name}, {"token", who.token}};
    return body.dump(1, ' ', false, json::error_handler_t::replace);
}

std::optional<ServerIdentity> DecodeServerIdentity(const std::string& text) {
    const auto root = ParseObject(text);
    if (!root) return std::nullopt;
    const json& o = *root;
    if (!IsText(o, "server") || !IsText(o, "id") || !IsText(o, "name") || !IsText(o, "token"))
        return std::nullopt;
    return ServerIdentity{o["server"].get<std::string>(), o["id"].get<std::string>(),
                          o["name"].get<std::string>(), o["token"].get<std::string>()};
}

std::optional<ServerIdentity> LoadServerIdentity(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    const ReadResult read = ReadSmallFile(folder / ServerIdentityFileName, MaxIdentityBytes);
    if (read.status != ReadResult::Status::Ok) return std::nullopt;
    return DecodeServerIdentity(read.text);
}

std::string EncodeCachedBoard(const CachedBoard& board) {
    json names = json::object();
    for (const auto& [id, name] : board.names)
        names[id] = name;
    const json body{
        {"top", EntriesJson(board.top)}, {"around", EntriesJson(board.around)}, {"names", names}};
    return body.dump(1, ' ', false, json::error_handler_t::replace);
}

std::optional<CachedBoard> DecodeCachedBoard(const std::string& text) {
    const auto root = ParseObject(text);
    if (!root) return std::nullopt;
    CachedBoard board;
    const json& o = *root;
    if (o.contains("top")) board.top = EntriesOf(o["top"]);
    if (o.contains("around")) board.around = EntriesOf(o["around"]);
    if (o.contains("names") && o["names"].is_object())
        for (const auto& [id, name] : o["names"].items())
            if (name.is_string() && id.size() <= 64) board.names[id] = name.get<std::string>();
    return board;
}

}  // namespace engine::sdk
