#include "platform/store/prefs_json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

constexpr int FormatVersion = 1;

// JSON has no infinities or NaN, so those floats are written as words.
json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Widening is exact, and the double is written with enough digits to read back the same.
    return static_cast<double>(f);
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_string()) {
        const auto& word = j.get_ref<const std::string&>();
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
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Narrowing a double outside the float range is undefined, so such a file is refused.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

bool IntFromJson(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto i = j.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return false;
    out = static_cast<int>(i);
    return true;
}

bool ValueFromJson(const json& entry, PrefValue& out) {
    if (!entry.is_object() || entry.size() != 1) return false;
    const auto it = entry.begin();
    if (it.key() == "int") {
        int v = 0;
        if (!IntFromJson(it.value(), v)) return false;
        out = v;
    } else if (it.key() == "float") {
        float v = 0;
        if (!FloatFromJson(it.value(), v)) return false;
        out = v;
    } else if (it.key() == "string") {
        if (!it.value().is_string()) return false;
        out = it.value().get<std::string>();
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
    json entries = json::object();
    for (const auto& [key, value] : values) {
        json entry = json::object();
        if (const int* i = std::get_if<int>(&value))
            entry["int"] = *i;
        else if (const float* f = std::get_if<float>(&value))
            entry["float"] = FloatToJson(*f);
        else
            entry["string"] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    json root = json::object();
    root["format"] = FormatVersion;
    root["values"] = std::move(entries);
    // Bytes that are not UTF-8 would abort the writer; they are replaced instead.
    return root.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

DecodedPrefs DecodePrefs(std::string_view text) {
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Refused("not valid JSON");
    if (!root.is_object()) return Refused("not a JSON object");
    const auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer() || *format != FormatVersion)
        return Refused("unknown format");
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) return Refused("no values");
    DecodedPrefs r;
    for (auto it = values->begin(); it != values->end(); ++it) {
        PrefValue v;
        if (!ValueFromJson(it.value(), v))
            return Refused("bad value for key '" + Shown(it.key()) + "'");
        r.values.emplace(it.key(), std::move(v));
    }
    r.ok = true;
    return r;
}

}  // namespace engine
