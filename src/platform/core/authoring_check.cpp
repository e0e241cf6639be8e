#include "platform/core/authoring_check.h"

#include <cctype>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace engine {

std::string AuthoringProblem::Describe() const {
    return path + " (" + component + "): " + field + " " + problem;
}

void AuthoringCheck::Report(std::string field, const char* problem) {
    problems_.push_back({ObjectPath(component_->gameObject()),
                         ReadableTypeName(component_->typeName()), std::move(field), problem});
}

std::string ObjectPath(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* p = go.transform().parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    return path;
}

namespace {

// One length-prefixed name ("6beetle") off the front of `in`, or empty when there is none.
std::string_view TakeName(std::string_view& in) {
    std::size_t length = 0, digits = 0;
    while (digits < in.size() && std::isdigit(static_cast<unsigned char>(in[digits])))
        length = length * 10 + static_cast<std::size_t>(in[digits++] - '0');
    if (digits == 0 || length == 0 || in.size() - digits < length) return {};
    const std::string_view name = in.substr(digits, length);
    in.remove_prefix(digits + length);
    return name;
}

}  // namespace

// The compiler's names of components are plain names in namespaces ("N6beetle7SpawnerE"),
// which this reads without the whole demangler of the C++ runtime (tens of kilobytes of the
// page). Any other shape (templates, nested in functions) stays as the compiler wrote it.
std::string ReadableTypeName(const char* compilerName) {
    std::string_view in(compilerName);
    const bool nested = !in.empty() && in.front() == 'N';
    if (nested) in.remove_prefix(1);
    std::string readable;
    do {
        const std::string_view name = TakeName(in);
        if (name.empty()) return compilerName;
        if (!readable.empty()) readable += "::";
        readable += name == "_GLOBAL__N_1" ? std::string_view("(anonymous namespace)") : name;
    } while (nested && !in.empty() && in.front() != 'E');
    // A nested name ends at its 'E', a plain one at its last letter.
    return in == (nested ? "E" : "") ? readable : std::string(compilerName);
}

}  // namespace engine
