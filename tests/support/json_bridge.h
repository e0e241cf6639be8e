// The game's JSON values seen through nlohmann-json, which the tests compare and look into
// with: the text between the two is the game's writer's, read back by a parser of its own.
#pragma once

#include <nlohmann/json.hpp>
#include <utility>

#include "app/driver/trace_providers.h"
#include "platform/core/json_read.h"
#include "platform/core/json_write.h"

namespace testing_support {

inline nlohmann::json AsNlohmann(const engine::json::Value& value) {
    return nlohmann::json::parse(engine::json::Write(value), nullptr, false);
}

// A trace provider written against nlohmann's values: what it leaves in an empty line is added
// to the game's (or, when it replaced the line with something else, replaces the game's).
template <typename Fill>
beetle::TraceProviders::Provider Bridged(Fill fill) {
    return [fill = std::move(fill)](engine::json::Value& frame) mutable {
        nlohmann::json mine = nlohmann::json::object();
        fill(mine);
        engine::json::Parsed parsed = engine::json::Parse(mine.dump());
        if (!parsed.value.IsObject()) {
            frame = std::move(parsed.value);
            return;
        }
        for (const auto& [key, value] : parsed.value.members())
            frame[key] = value;
    };
}

}  // namespace testing_support
