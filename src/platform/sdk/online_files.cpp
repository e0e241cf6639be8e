/*
 * Encodes and decodes two small JSON records, the player's identity on a server and the last board
 * received, and writes named files durably into a folder. The two decoders differ in strictness:
 * an identity is refused unless all its fields are sound, while a board keeps whatever entries can
 * be read. Neither decoder reports a reason; a refusal is just an empty optional.
 */
#include "platform/sdk/online_files.h"

#include <limits>

#include "platform/core/json_read.h"
#include "platform/core/json_write.h"
#include "platform/store/durable_file.h"

namespace engine::sdk {
namespace {

using json::Value;

// Accepts an empty string; the limit of 256 is in bytes.
bool IsText(const Value& o, const char* key) {
    const Value* v = o.Find(key);
    return v && v->IsString() && v->AsString().size() <= 256;
}

// Call only after IsText has passed for the same key, since the result of Find is dereferenced
// unchecked.
const std::string& Text(const Value& o, const char* key) {
    return o.Find(key)->AsString();
}

Value EntriesJson(const std::vector<ScoreEntry>& entries) {
    Value list = Value::Array();
    for (const ScoreEntry& e : entries) {
        Value entry = Value::Object();
        entry["id"] = e.userId;
        entry["score"] = e.value;
        entry["rank"] = e.rank;
        list.Push(std::move(entry));
    }
    return list;
}

// Skips a bad entry and keeps the rest; a missing list gives an empty one. A rank of 3000000000
// fits the 64-bit read but not the 32-bit field, so that entry is left out.
std::vector<ScoreEntry> EntriesOf(const Value* list) {
    std::vector<ScoreEntry> out;
    if (!list || !list->IsArray()) return out;
    for (const Value& e : list->items()) {
        const Value* score = e.Find("score");
        const Value* rank = e.Find("rank");
        std::int64_t value = 0, place = 0;
        if (!IsText(e, "id") || !score || !score->GetInt64(value) || !score->IsInteger() || !rank ||
            !rank->IsInteger() || !rank->GetInt64(place) ||
            place < std::numeric_limits<std::int32_t>::min() ||
            place > std::numeric_limits<std::int32_t>::max())
            continue;
        out.push_back({Text(e, "id"), value, static_cast<std::int32_t>(place)});
    }
    return out;
}

std::optional<Value> ParseObject(const std::string& text) {
    json::Parsed root = json::Parse(text);
    if (!root.ok || !root.value.IsObject()) return std::nullopt;
    return std::move(root.value);
}

}  // namespace

std::string WriteFolderFile(const std::filesystem::path& folder, const std::string& name,
                            const std::string& text) {
    // Without a folder nothing is written, yet the empty text returned is the same as for success.
    if (folder.empty()) return "";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "create folder: " + ec.message();
    const auto temporary = folder / (name + ".tmp");
    std::string e = WriteDurably(temporary, text);
    // Renaming over the old file comes last, so a failed write leaves the old content readable
    // under its name.
    if (e.empty()) e = RenameOver(temporary, folder / name);
    if (!e.empty()) {
        RemoveTemporary(temporary);
        return e;
    }
    return SyncFolder(folder);
}

std::string EncodeServerIdentity(const ServerIdentity& who) {
    Value body = Value::Object();
    body["server"] = who.server;
    body["id"] = who.id;
    body["name"] = who.name;
    body["token"] = who.token;
    return json::Write(body);
}

std::optional<ServerIdentity> DecodeServerIdentity(const std::string& text) {
    const auto root = ParseObject(text);
    if (!root) return std::nullopt;
    const Value& o = *root;
    if (!IsText(o, "server") || !IsText(o, "id") || !IsText(o, "name") || !IsText(o, "token"))
        return std::nullopt;
    return ServerIdentity{Text(o, "server"), Text(o, "id"), Text(o, "name"), Text(o, "token")};
}

// No folder, a failed read and text that does not decode all give the same empty answer, so the
// caller cannot tell them apart.
std::optional<ServerIdentity> LoadServerIdentity(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    const ReadResult read = ReadSmallFile(folder / ServerIdentityFileName, MaxIdentityBytes);
    if (read.status != ReadResult::Status::Ok) return std::nullopt;
    return DecodeServerIdentity(read.text);
}

std::string EncodeCachedBoard(const CachedBoard& board) {
    Value names = Value::Object();
    for (const auto& [id, name] : board.names)
        names[id] = name;
    Value body = Value::Object();
    body["top"] = EntriesJson(board.top);
    body["around"] = EntriesJson(board.around);
    body["names"] = std::move(names);
    return json::Write(body);
}

// Only text that is not a JSON object is refused; an object without any of the three keys decodes
// to an empty board.
std::optional<CachedBoard> DecodeCachedBoard(const std::string& text) {
    const auto root = ParseObject(text);
    if (!root) return std::nullopt;
    CachedBoard board;
    const Value& o = *root;
    board.top = EntriesOf(o.Find("top"));
    board.around = EntriesOf(o.Find("around"));
    // A name that is not a string, or whose id is longer than 64 bytes, is left out without
    // affecting the others.
    if (const Value* names = o.Find("names"); names && names->IsObject())
        for (const auto& [id, name] : names->members())
            if (name.IsString() && id.size() <= 64) board.names[id] = name.AsString();
    return board;
}

}  // namespace engine::sdk
