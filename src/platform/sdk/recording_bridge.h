// An Android bridge for tests: records every call in order (classes looked up, objects made
// with their arguments, texts, static and instance calls) and answers with objects of the
// classes a test says each method returns, so a chain of calls can be followed to its end.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/android_bridge.h"

namespace engine::sdk {

class RecordingBridge : public AndroidBridge {
  public:
    struct Record {
        enum class Kind { FindClass, NewObject, CallStatic, Call, NewString, GetString };
        Kind kind = Kind::FindClass;
        std::string className;  // the class looked up, made, or called on
        std::string method;     // for calls
        JavaArgs args;          // constructor or call arguments; the text for NewString
        JavaObject target;      // for instance calls and GetString
        JavaValue result;
    };

    // Calls of `method` on `className` (static, or on an object of that class) return a new
    // object of `resultClass` each time. Unset methods return nothing.
    void Returns(std::string_view className, std::string_view method, std::string_view resultClass);

    bool Available() const override { return true; }
    JavaClass FindClass(std::string_view className) override;
    JavaObject NewObject(std::string_view className, const JavaArgs& args) override;
    JavaValue CallStatic(const JavaClass& type, std::string_view method,
                         const JavaArgs& args) override;
    JavaValue Call(const JavaObject& target, std::string_view method,
                   const JavaArgs& args) override;
    JavaObject NewString(std::string_view text) override;
    std::string GetString(const JavaObject& text) override;

    const std::vector<Record>& calls() const { return calls_; }
    // The names of the classes looked up, in order.
    std::vector<std::string> classes() const;
    // The texts made, in order.
    std::vector<std::string> texts() const;
    // The arguments an object was made with (a string object: its text).
    JavaArgs ConstructorArgs(const JavaObject& object) const;

  private:
    JavaObject Make(std::string_view className, JavaArgs args);
    JavaValue Answer(std::string_view className, std::string_view method);
    void Note(Record::Kind kind, std::string_view className, std::string_view method, JavaArgs args,
              JavaObject target, JavaValue result);

    std::uint64_t lastId_ = 0;
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> returns_;
    std::map<std::uint64_t, JavaArgs> made_;
    std::vector<Record> calls_;
};

}  // namespace engine::sdk
