// A scene object: name, tag, layer, active flag, a transform and its components.
// Owned by its scene (or by the persistent set); created and destroyed through the engine.
// A template is an object that takes no part in the frame: it exists to be cloned.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class Engine;
class Scene;

namespace detail {
// Whether components of this concrete type are a T is a fact of the program: it is worked out
// once per type (a cast) and then only looked up (a compare), since lookups run every frame.
template <typename T>
bool IsA(const Component& c) {
    static thread_local std::vector<std::pair<const char*, bool>> known;
    const char* name = c.typeName();
    for (const auto& [type, is] : known)
        if (type == name) return is;
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    known.emplace_back(name, is);
    return is;
}

template <typename T>
T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component, such as a pointer handler
    }
}
}  // namespace detail

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name, std::shared_ptr<Handle> self = {},
               std::shared_ptr<Handle> transformHandle = {});
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isTemplate() const { return template_; }
    bool isDestroyed() const { return destroyed_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Scene;
    Component& Attach(std::unique_ptr<Component> c, int order, Component::Cloner cloner,
                      const char* typeName, unsigned frameCalls);

    Scene* scene_;
    std::size_t slot_ = 0;  // its place in the scene's list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool template_ = false;
    bool destroyed_ = false;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // A type that declares neither (nor has a base between it and Component that does) gets
    // Component's own, which do nothing.
    constexpr unsigned calls =
        (std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0u
                                                                     : Component::CallsUpdate) |
        (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>
             ? 0u
             : Component::CallsLateUpdate);
    Attach(std::move(c), T::ExecutionOrder, cloner, typeid(T).name(), calls);
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroyed() && detail::IsA<T>(*c)) return detail::As<T>(c.get());
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroyed() && detail::IsA<T>(*c)) out.push_back(detail::As<T>(c.get()));
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (const Transform* child : transform_.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
