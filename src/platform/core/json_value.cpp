/*
 * Reads, edits and compares a JSON value whose kind_ tells which of its storage fields counts.
 * Reading it as another kind gives false, zero, null or an empty string, while operator[] and Push
 * turn the value into the container they need and drop what it held. Find and operator[] search
 * members_ by halves, which works only because operator[] inserts each new key at its sorted
 * place.
 */
#include "platform/core/json_value.h"

#include <algorithm>
#include <limits>

namespace engine::json {

namespace {

// AsString returns a reference, so a value of another kind needs a string that outlives the call.
const std::string EmptyString;

auto KeyBelow(std::string_view key) {
    return [key](const Member& m) { return std::string_view(m.first) < key; };
}

}  // namespace

bool Value::GetInt64(std::int64_t& out) const {
    if (kind_ == Kind::Int) {
        out = int_;
        return true;
    }
    // An Unsigned of 9223372036854775807 still fits; one more would turn negative in the cast, so
    // it is refused and out stays untouched.
    if (kind_ == Kind::Unsigned &&
        unsigned_ <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        out = static_cast<std::int64_t>(unsigned_);
        return true;
    }
    return false;
}

bool Value::GetUint64(std::uint64_t& out) const {
    if (kind_ == Kind::Unsigned) {
        out = unsigned_;
        return true;
    }
    if (kind_ == Kind::Int && int_ >= 0) {
        out = static_cast<std::uint64_t>(int_);
        return true;
    }
    return false;
}

double Value::AsDouble() const {
    switch (kind_) {
        case Kind::Int:
            return static_cast<double>(int_);
        case Kind::Unsigned:
            return static_cast<double>(unsigned_);
        case Kind::Double:
            return double_;
        default:
            return 0;
    }
}

const std::string& Value::AsString() const {
    return kind_ == Kind::String ? string_ : EmptyString;
}

std::size_t Value::size() const {
    if (kind_ == Kind::Array) return items_.size();
    if (kind_ == Kind::Object) return members_.size();
    return 0;
}

const Value* Value::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    // The search stops at the first key not below the wanted one, so an absent key lands on its
    // larger neighbour or the end; hence both tests below.
    const auto it = std::partition_point(members_.begin(), members_.end(), KeyBelow(key));
    return it != members_.end() && it->first == key ? &it->second : nullptr;
}

Value& Value::operator[](std::string_view key) {
    if (kind_ != Kind::Object) *this = Object();
    auto it = std::partition_point(members_.begin(), members_.end(), KeyBelow(key));
    // Inserting here keeps the order: "b" goes between "a" and "c". It may move the members, so
    // pointers and references from earlier calls no longer hold.
    if (it == members_.end() || it->first != key)
        it = members_.emplace(it, std::string(key), Value());
    return it->second;
}

void Value::Push(Value item) {
    if (kind_ != Kind::Array) *this = Array();
    items_.push_back(std::move(item));
}

bool operator==(const Value& a, const Value& b) {
    using Kind = Value::Kind;
    // Numbers of different kinds compare by value: Int 5 equals Unsigned 5 and Double 5.0.
    if (a.IsNumber() && b.IsNumber() && a.kind_ != b.kind_) {
        std::int64_t i = 0, j = 0;
        // An Unsigned too large for int64 fails GetInt64 and so equals no Int; a cast could have
        // made it match a negative one.
        if (a.IsInteger() && b.IsInteger()) return a.GetInt64(i) && b.GetInt64(j) && i == j;
        return a.AsDouble() == b.AsDouble();
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return a.bool_ == b.bool_;
        case Kind::Int:
            return a.int_ == b.int_;
        case Kind::Unsigned:
            return a.unsigned_ == b.unsigned_;
        case Kind::Double:
            return a.double_ == b.double_;
        case Kind::String:
            return a.string_ == b.string_;
        case Kind::Array:
            return a.items_ == b.items_;
        case Kind::Object:
            // Both sides are sorted by key, so the order in which members were added does not
            // matter.
            return a.members_ == b.members_;
    }
    return false;
}

}  // namespace engine::json
