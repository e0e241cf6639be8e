// A server's answer read as JSON: an empty object when it is not one, so that a test's look
// at a missing field fails as an expectation, not as a parse.
#pragma once

#include <nlohmann/json.hpp>

#include "server/server_process.h"

namespace testing_support {

inline nlohmann::json Body(const HttpAnswer& answer) {
    nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    return body.is_object() ? body : nlohmann::json::object();
}

}  // namespace testing_support
