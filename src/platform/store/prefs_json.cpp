#include "platform/store/prefs_json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/core/json_read.h"
#include "platform/core/json_write.h"

namespace engine {

namespace {

using Json = engine::json::Value;

constexpr int FormatVersion = 1;

// JSON has no infinities or NaN, so those floats are written as words.
Json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Widening is exact, and the double is written with enough digits to read back the same.
    return static_cast<double>(f);
}

bool FloatFromJson(const Json& j, float& out) {
    if (j.IsString()) {
        const std::string& word = j.AsString();
        if (word == "nan")
            out = NAN;
        else if (word == "inf")
            out = INFINITY;
        else if (word == "-inf")
            out = -INFINITY;
        else
            return false;
        return true;
    }
    if (!j.IsNumber()) return false;
    const double d = j.AsDouble();
    // Narrowing a double outside the float range is undefined, so such a file is refused.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

bool IntFromJson(const Json& j, int& out) {
    std::int64_t i = 0;
    if (!j.GetInt64(i) || i < INT_MIN || i > INT_MAX) return false;
    out = static_cast<int>(i);
    return true;
}

bool ValueFromJson(const Json& entry, PrefValue& out) {
    if (!entry.IsObject() || entry.size() != 1) return false;
    const auto& [key, value] = entry.members().front();
    if (key == "int") {
        int v = 0;
        if (!IntFromJson(value, v)) return false;
        out = v;
    } else if (key == "float") {
        float v = 0;
        if (!FloatFromJson(value, v)) return false;
        out = v;
    } else if (key == "string") {
        if (!value.IsString()) return false;
        out = value.AsString();
    } else {
        return false;
    }
    return true;
}

// Keys come from the file itself; a long one must not flood the log.
std::string Shown(const std::string& key) {
    return key.size() <= 40 ? key : key.substr(0, 40) + "...";
}

DecodedPrefs Refused(std::string problem) {
    DecodedPrefs r;
    r.problem = std::move(problem);
    return r;
}

}  // namespace

std::string EncodePrefs(const PrefValues& values) {
    Json entries = Json::Object();
    for (const auto& [key, value] : values) {
        Json entry = Json::Object();
        if (const int* i = std::get_if<int>(&value))
            entry["int"] = *i;
        else if (const float* f = std::get_if<float>(&value))
            entry["float"] = FloatToJson(*f);
        else
            entry["string"] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    Json root = Json::Object();
    root["format"] = FormatVersion;
    root["values"] = std::move(entries);
    // Bytes that are not UTF-8 are replaced by the writer.
    return engine::json::Write(root) + "\n";
}

DecodedPrefs DecodePrefs(std::string_view text) {
    const engine::json::Parsed parsed = engine::json::Parse(text, {.maxBytes = MaxPrefsTextBytes});
    if (!parsed.ok) return Refused("not valid JSON");
    const Json& root = parsed.value;
    if (!root.IsObject()) return Refused("not a JSON object");
    const Json* format = root.Find("format");
    std::int64_t version = 0;
    if (!format || !format->GetInt64(version) || version != FormatVersion)
        return Refused("unknown format");
    const Json* values = root.Find("values");
    if (!values || !values->IsObject()) return Refused("no values");
    DecodedPrefs r;
    for (const auto& [key, entry] : values->members()) {
        PrefValue v;
        if (!ValueFromJson(entry, v)) return Refused("bad value for key '" + Shown(key) + "'");
        r.values.emplace(key, std::move(v));
    }
    r.ok = true;
    return r;
}

}  // namespace engine
