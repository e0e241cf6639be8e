#include "platform/core/authoring_check.h"

#include <cstdlib>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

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

std::string ReadableTypeName(const char* compilerName) {
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(compilerName, nullptr, nullptr, &status), &std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return compilerName;
}

}  // namespace engine
