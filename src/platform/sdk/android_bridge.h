// The engine's bridge to the Android runtime: look up classes, make objects, call static and
// instance methods, make and read texts. Values cross as JavaValue; objects as handles that
// name their class. Only an Android build has a real one; elsewhere NoAndroidBridge stands in,
// and tests use RecordingBridge. Reached through AndroidRuntime::Bridge().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::sdk {

// A handle to an object of the runtime; id 0 is null.
struct JavaObject {
    std::uint64_t id = 0;
    std::string className;
    bool IsNull() const { return id == 0; }
    bool operator==(const JavaObject&) const = default;
};

// A class found by name; null when there is none.
struct JavaClass {
    std::uint64_t id = 0;
    std::string name;
    bool IsNull() const { return id == 0; }
    bool operator==(const JavaClass&) const = default;
};

// Nothing (void), a boolean, an int, a long, a double, a text, or an object.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

class AndroidBridge {
  public:
    virtual ~AndroidBridge() = default;

    // Whether calls reach a runtime at all.
    virtual bool Available() const = 0;
    virtual JavaClass FindClass(std::string_view className) = 0;
    // An object of the class, made with the constructor that takes these arguments.
    virtual JavaObject NewObject(std::string_view className, const JavaArgs& args) = 0;
    virtual JavaValue CallStatic(const JavaClass& type, std::string_view method,
                                 const JavaArgs& args) = 0;
    virtual JavaValue Call(const JavaObject& target, std::string_view method,
                           const JavaArgs& args) = 0;
    // A java.lang.String holding the text, and the text of such an object.
    virtual JavaObject NewString(std::string_view text) = 0;
    virtual std::string GetString(const JavaObject& text) = 0;

    // The object a call returned, or a null one when it returned something else.
    static JavaObject ObjectOf(const JavaValue& value);
};

struct AndroidRuntime {
    static AndroidBridge& Bridge();
};

}  // namespace engine::sdk
