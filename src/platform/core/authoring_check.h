// What a component needs from the scene that authors it, checked once the scene's build ends:
// each component names the references, lists, companions and shared instances it relies on, and
// a problem names the object's path, the component and the field. A missing reference is an
// authoring fault, found when the scene is made rather than skipped over in the middle of a ride.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct AuthoringProblem {
    std::string path;       // "Canvas/Popup/Bar"
    std::string component;  // "beetle::Spawner"
    std::string field;      // "car", "diamonds[2]", "RectTransform", "TimeManager::Instance()"
    std::string problem;    // "is not set"

    std::string Describe() const;
};

class AuthoringCheck {
  public:
    explicit AuthoringCheck(const Component& component) : component_(&component) {}

    // A reference the scene sets (a Ref, a pointer or a shared asset).
    template <typename R>
    void Require(const R& reference, const char* field) {
        if (!reference) Report(field, "is not set");
    }
    // A list the scene fills: not empty, and every entry set.
    template <typename L>
    void RequireEach(const L& list, const char* field) {
        if (std::empty(list)) Report(field, "is empty");
        std::size_t i = 0;
        for (const auto& entry : list) {
            if (!entry) Report(std::string(field) + "[" + std::to_string(i) + "]", "is not set");
            ++i;
        }
    }
    // A companion component on the same object, found by lookup rather than set.
    void RequireCompanion(bool present, const char* kind) {
        if (!present) Report(kind, "is not on the object");
    }
    // Another kind's shared instance, which the game reaches through X::Instance().
    void RequireInstance(bool present, const char* kind) {
        if (!present) Report(std::string(kind) + "::Instance()", "is not in the game");
    }
    // Any other rule of the authoring, in the component's own words.
    void Expect(bool holds, const char* field, const char* problem) {
        if (!holds) Report(field, problem);
    }

    const std::vector<AuthoringProblem>& problems() const { return problems_; }

  private:
    void Report(std::string field, const char* problem);

    const Component* component_;
    std::vector<AuthoringProblem> problems_;
};

// How a build that finds problems ends: the program stops (dev and test builds), or each
// problem is a warning line and the game goes on as far as it can (release).
enum class AuthoringFaults { Stop, Warn };

inline constexpr AuthoringFaults DefaultAuthoringFaults =
#ifdef NDEBUG
    AuthoringFaults::Warn;
#else
    AuthoringFaults::Stop;
#endif

// The path of names from the object's root, as Scene::Find takes it.
std::string ObjectPath(const GameObject& go);
// A type's name as people write it ("beetle::Spawner"), from the compiler's.
std::string ReadableTypeName(const char* compilerName);

}  // namespace engine
