#include "platform/sdk/pending_scores.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/base64.h"
#include "platform/sdk/online_files.h"
#include "platform/store/durable_file.h"

namespace engine::sdk {
namespace {

using nlohmann::json;

bool IsShortText(const json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           value.get_ref<const std::string&>().size() <= 256;
}

}  // namespace

void AddPending(std::vector<PendingScore>& pending, PendingScore score) {
    const auto at = std::find_if(pending.begin(), pending.end(),
                                 [&](const PendingScore& p) { return p.score < score.score; });
    pending.insert(at, std::move(score));
    if (pending.size() > MaxPendingScores) pending.resize(MaxPendingScores);
}

std::string EncodePendingScores(const std::vector<PendingScore>& pending) {
    json list = json::array();
    for (const PendingScore& p : pending) {
        json entry{
            {"player", p.playerId}, {"score", p.score}, {"recording", ToBase64(p.recording)}};
        if (p.reward)
            entry["reward"] = {{"unit", p.reward->unitId},
                               {"frames", p.reward->frames},
                               {"signature", p.reward->signature}};
        list.push_back(std::move(entry));
    }
    return json{{"reports", list}}.dump(1);
}

std::vector<PendingScore> DecodePendingScores(const std::string& text, std::string& problem) {
    std::vector<PendingScore> out;
    const json root = json::parse(text, nullptr, false);
    const json* reports = root.is_object() && root.contains("reports") ? &root["reports"] : nullptr;
    if (!reports || !reports->is_array()) {
        problem = "not a list of reports";
        return out;
    }
    for (const json& e : *reports) {
        PendingScore p;
        const bool shaped = e.is_object() && e.contains("player") && IsShortText(e["player"]) &&
                            e.contains("score") && e["score"].is_number_integer() &&
                            e.contains("recording") && e["recording"].is_string();
        std::optional<std::string> bytes;
        if (shaped) bytes = FromBase64(e["recording"].get_ref<const std::string&>());
        if (!bytes || bytes->empty()) {
            problem = "a report that cannot be read is dropped";
            continue;
        }
        p.playerId = e["player"].get<std::string>();
        p.score = e["score"].get<std::int64_t>();
        p.recording = std::move(*bytes);
        if (e.contains("reward")) {
            const json& r = e["reward"];
            if (r.is_object() && r.contains("unit") && IsShortText(r["unit"]) &&
                r.contains("frames") && r["frames"].is_number_unsigned() &&
                r.contains("signature") && IsShortText(r["signature"]))
                p.reward =
                    RewardToken{r["unit"].get<std::string>(), r["frames"].get<std::uint64_t>(),
                                r["signature"].get<std::string>()};
            else
                problem = "a report's reward token cannot be read; it goes without";
        }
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
    if (read.status == ReadResult::Status::Missing) return {};
    if (read.status != ReadResult::Status::Ok) {
        problem = read.problem.empty() ? "too large" : read.problem;
        return {};
    }
    return DecodePendingScores(read.text, problem);
}

}  // namespace engine::sdk
