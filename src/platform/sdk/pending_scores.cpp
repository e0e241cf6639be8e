/*
 * Keeps unsent score reports as a short list, best score first, and carries that list to and from
 * a JSON file. AddPending sets the order and the cap, and decoding passes each entry back through
 * it, so a loaded list is sorted whatever order the file had. Saving encodes the whole list and
 * replaces the file's contents; loading reads with a size limit and then decodes. Damage is
 * handled entry by entry: a bad report is skipped, while a bad reward token costs only the token.
 */
#include "platform/sdk/pending_scores.h"

#include <algorithm>

#include "platform/core/base64.h"
#include "platform/core/json_read.h"
#include "platform/core/json_write.h"
#include "platform/sdk/online_files.h"
#include "platform/store/durable_file.h"

namespace engine::sdk {
namespace {

using json::Value;

// A member that is a string of 1 to 256 bytes, else null.
const std::string* ShortText(const Value& o, const char* key) {
    const Value* v = o.Find(key);
    // The length is counted in bytes, not characters. The result points into the parsed document,
    // so it must be copied before that document goes.
    if (!v || !v->IsString() || v->AsString().empty() || v->AsString().size() > 256) return nullptr;
    return &v->AsString();
}

}  // namespace

// Relies on the list already being sorted from high to low.
void AddPending(std::vector<PendingScore>& pending, PendingScore score) {
    const auto at = std::find_if(pending.begin(), pending.end(),
                                 [&](const PendingScore& p) { return p.score < score.score; });
    // With 900, 700, 500, 300, 100 waiting, a 600 goes in before the 500 and the resize drops the
    // 100. A 50 would go in at the end and be dropped itself.
    pending.insert(at, std::move(score));
    if (pending.size() > MaxPendingScores) pending.resize(MaxPendingScores);
}

std::string EncodePendingScores(const std::vector<PendingScore>& pending) {
    Value list = Value::Array();
    for (const PendingScore& p : pending) {
        Value entry = Value::Object();
        entry["player"] = p.playerId;
        entry["score"] = p.score;
        // The recording is raw bytes, which a JSON string cannot carry as they are.
        entry["recording"] = ToBase64(p.recording);
        // The member is written only when there is a token; the decoder takes its absence as a
        // report without a reward, not as damage.
        if (p.reward) {
            Value& reward = entry["reward"];
            reward["unit"] = p.reward->unitId;
            reward["frames"] = p.reward->frames;
            reward["signature"] = p.reward->signature;
        }
        list.Push(std::move(entry));
    }
    Value root = Value::Object();
    root["reports"] = std::move(list);
    return json::Write(root);
}

// The problem text is written only when something goes wrong and never cleared, so the caller
// should pass it in empty. Several faults leave just the last one's line.
std::vector<PendingScore> DecodePendingScores(const std::string& text, std::string& problem) {
    std::vector<PendingScore> out;
    const json::Parsed root = json::Parse(text);
    const Value* reports = root.ok ? root.value.Find("reports") : nullptr;
    if (!reports || !reports->IsArray()) {
        problem = "not a list of reports";
        return out;
    }
    for (const Value& e : reports->items()) {
        PendingScore p;
        const std::string* player = ShortText(e, "player");
        const Value* score = e.Find("score");
        const Value* recording = e.Find("recording");
        std::int64_t value = 0;
        // The order of the tests matters: each pointer is checked before it is used, and the score
        // is read into value on the way. Only when all pass may the recording be dereferenced
        // below.
        const bool shaped = player && score && score->IsInteger() && score->GetInt64(value) &&
                            recording && recording->IsString();
        std::optional<std::string> bytes;
        if (shaped) bytes = FromBase64(recording->AsString());
        // Catches three cases at once: a misshapen entry, text that is not base64, and a recording
        // of no bytes.
        if (!bytes || bytes->empty()) {
            problem = "a report that cannot be read is dropped";
            continue;
        }
        p.playerId = *player;
        p.score = value;
        p.recording = std::move(*bytes);
        if (const Value* r = e.Find("reward")) {
            const std::string* unit = ShortText(*r, "unit");
            const std::string* signature = ShortText(*r, "signature");
            const Value* frames = r->Find("frames");
            std::uint64_t count = 0;
            if (unit && signature && frames && frames->IsUnsigned() && frames->GetUint64(count))
                p.reward = RewardToken{*unit, count, *signature};
            else
                problem = "a report's reward token cannot be read; it goes without";
        }
        // In a file with more entries than the cap, the first readable ones are kept and later
        // ones ignored, whatever their scores.
        if (out.size() < MaxPendingScores) AddPending(out, std::move(p));
    }
    return out;
}

std::string SavePendingScores(const std::filesystem::path& folder,
                              const std::vector<PendingScore>& pending) {
    return WriteFolderFile(folder, PendingScoresFileName, EncodePendingScores(pending));
}

std::vector<PendingScore> LoadPendingScores(const std::filesystem::path& folder,
                                            std::string& problem) {
    if (folder.empty()) return {};
    const ReadResult read = ReadSmallFile(folder / PendingScoresFileName, MaxPendingFileBytes);
    // No file yet is the ordinary first run, so it is not reported as a problem.
    if (read.status == ReadResult::Status::Missing) return {};
    if (read.status != ReadResult::Status::Ok) {
        // A failed read that brings no text of its own is put down to the size limit.
        problem = read.problem.empty() ? "too large" : read.problem;
        return {};
    }
    return DecodePendingScores(read.text, problem);
}

}  // namespace engine::sdk
