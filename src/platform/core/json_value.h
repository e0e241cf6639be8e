// A JSON value for the game's files, trace lines and queries: null, a boolean, an integer
// (signed or unsigned, as the text had it), a double, a string, an array or an object whose
// keys stay sorted byte by byte. Reading and writing text live in json_read.h and json_write.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::json {

class Value;
using Member = std::pair<std::string, Value>;

class Value {
  public:
    enum class Kind { Null, Bool, Int, Unsigned, Double, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), bool_(b) {}
    Value(int i) : Value(static_cast<long long>(i)) {}
    Value(long i) : Value(static_cast<long long>(i)) {}
    Value(long long i) : kind_(Kind::Int), int_(i) {}
    Value(unsigned u) : Value(static_cast<unsigned long long>(u)) {}
    Value(unsigned long u) : Value(static_cast<unsigned long long>(u)) {}
    Value(unsigned long long u) : kind_(Kind::Unsigned), unsigned_(u) {}
    Value(double d) : kind_(Kind::Double), double_(d) {}
    Value(float f) : Value(static_cast<double>(f)) {}
    Value(const char* s) : Value(std::string(s)) {}
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    template <typename T>
    Value(const std::vector<T>& items) : kind_(Kind::Array) {
        for (const T& item : items)
            items_.emplace_back(item);
    }

    static Value Array() { return Value(Kind::Array); }
    static Value Object() { return Value(Kind::Object); }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    // Int or Unsigned; a number with a point or an exponent is a Double.
    bool IsInteger() const { return kind_ == Kind::Int || kind_ == Kind::Unsigned; }
    bool IsUnsigned() const { return kind_ == Kind::Unsigned; }
    bool IsNumber() const { return IsInteger() || kind_ == Kind::Double; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Each of these is false, zero or empty for a value of another kind.
    bool AsBool() const { return kind_ == Kind::Bool && bool_; }
    // The integer when it fits (an Unsigned above the largest int64 does not): else false.
    bool GetInt64(std::int64_t& out) const;
    bool GetUint64(std::uint64_t& out) const;
    // Any number as a double (integers rounded to the nearest).
    double AsDouble() const;
    const std::string& AsString() const;
    // An array's items.
    const std::vector<Value>& items() const { return items_; }
    // An object's members, sorted by key.
    const std::vector<Member>& members() const { return members_; }
    // Items of an array, members of an object, else 0.
    std::size_t size() const;

    // An object's member, or null when there is none or this is not an object.
    const Value* Find(std::string_view key) const;
    // The member under key, made (null) when absent; a value that is not an object becomes an
    // empty one first, as a trace line's providers expect of the line.
    Value& operator[](std::string_view key);
    // Adds an item; a value that is not an array becomes an empty one first.
    void Push(Value item);

    friend bool operator==(const Value& a, const Value& b);

  private:
    explicit Value(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::int64_t int_ = 0;
    std::uint64_t unsigned_ = 0;
    double double_ = 0;
    std::string string_;
    std::vector<Value> items_;
    std::vector<Member> members_;
};

}  // namespace engine::json
