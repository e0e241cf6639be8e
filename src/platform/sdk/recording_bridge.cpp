/*
 * Stands in for the Java side by making up numbered objects and keeping a log. Make gives each
 * object an id and files its arguments in made_; Answer looks up the class a test set through
 * Returns and makes an object of it. Each bridge call works out its result first and then passes
 * it to Note, which appends one record to calls_. The query methods at the end read the log or
 * made_ and record nothing themselves.
 */
#include "platform/sdk/recording_bridge.h"

namespace engine::sdk {

namespace {
const char* const StringClass = "java.lang.String";
}

// The key is the class and method name alone, so arguments play no part in the answer and static
// and instance calls share one setting. Setting a pair again replaces the earlier class.
void RecordingBridge::Returns(std::string_view className, std::string_view method,
                              std::string_view resultClass) {
    returns_[{std::string(className), std::string(method)}] = std::string(resultClass);
}

JavaObject RecordingBridge::Make(std::string_view className, JavaArgs args) {
    // Ids start at 1 and come from the counter that FindClass also uses, so no class and object
    // share one.
    const JavaObject object{++lastId_, std::string(className)};
    made_[object.id] = std::move(args);
    return object;
}

// The object is made without arguments, so ConstructorArgs gives an empty list for it. Even if the
// set class is java.lang.String, GetString reads it as empty.
JavaValue RecordingBridge::Answer(std::string_view className, std::string_view method) {
    const auto it = returns_.find(std::pair{std::string(className), std::string(method)});
    if (it == returns_.end()) return {};
    return Make(it->second, {});
}

// Filled field by field: an aggregate with a defaulted object and variant trips g++'s
// maybe-uninitialized check in optimised builds.
void RecordingBridge::Note(Record::Kind kind, std::string_view className, std::string_view method,
                           JavaArgs args, JavaObject target, JavaValue result) {
    Record& r = calls_.emplace_back();
    r.kind = kind;
    r.className = std::string(className);
    r.method = std::string(method);
    r.args = std::move(args);
    r.target = std::move(target);
    r.result = std::move(result);
}

// Any name is found. The record keeps the name but not the id given out.
JavaClass RecordingBridge::FindClass(std::string_view className) {
    const JavaClass type{++lastId_, std::string(className)};
    Note(Record::Kind::FindClass, type.name, {}, {}, {}, {});
    return type;
}

JavaObject RecordingBridge::NewObject(std::string_view className, const JavaArgs& args) {
    const JavaObject object = Make(className, args);
    Note(Record::Kind::NewObject, object.className, {}, args, {}, object);
    return object;
}

JavaValue RecordingBridge::CallStatic(const JavaClass& type, std::string_view method,
                                      const JavaArgs& args) {
    // The answer is made before the call is noted, because the record holds it. Making it adds no
    // NewObject record of its own.
    JavaValue result = Answer(type.name, method);
    Note(Record::Kind::CallStatic, type.name, method, args, {}, result);
    return result;
}

JavaValue RecordingBridge::Call(const JavaObject& target, std::string_view method,
                                const JavaArgs& args) {
    JavaValue result = Answer(target.className, method);
    Note(Record::Kind::Call, target.className, method, args, target, result);
    return result;
}

JavaObject RecordingBridge::NewString(std::string_view text) {
    // The text is stored as the single constructor argument, which is the shape GetString looks
    // for.
    const JavaObject object = Make(StringClass, {std::string(text)});
    Note(Record::Kind::NewString, StringClass, {}, {std::string(text)}, {}, object);
    return object;
}

std::string RecordingBridge::GetString(const JavaObject& text) {
    std::string value;
    const auto it = made_.find(text.id);
    // Text comes back only from a string object of this bridge that was made with exactly one
    // string argument, through NewString or NewObject. Anything else reads as empty, and the call
    // is recorded either way.
    if (text.className == StringClass && it != made_.end() && it->second.size() == 1)
        if (const auto* s = std::get_if<std::string>(&it->second[0])) value = *s;
    Note(Record::Kind::GetString, text.className, {}, {}, text, value);
    return value;
}

std::vector<std::string> RecordingBridge::classes() const {
    std::vector<std::string> names;
    for (const auto& c : calls_)
        if (c.kind == Record::Kind::FindClass) names.push_back(c.className);
    return names;
}

std::vector<std::string> RecordingBridge::texts() const {
    std::vector<std::string> made;
    for (const auto& c : calls_) {
        // Code can make a Java string in two ways, and both count. A string object made with two
        // arguments, such as bytes and a charset, is left out.
        const bool isText = c.kind == Record::Kind::NewString ||
                            (c.kind == Record::Kind::NewObject && c.className == StringClass);
        if (isText && c.args.size() == 1)
            if (const auto* s = std::get_if<std::string>(&c.args[0])) made.push_back(*s);
    }
    return made;
}

JavaArgs RecordingBridge::ConstructorArgs(const JavaObject& object) const {
    const auto it = made_.find(object.id);
    // An unknown id gives the same empty list as an object made without arguments.
    return it == made_.end() ? JavaArgs{} : it->second;
}

}  // namespace engine::sdk
