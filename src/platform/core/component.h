// The base of every behaviour on a scene object: the calls the frame loop makes (Awake at
// creation, Start once before the first Update, Update, LateUpdate, trigger contacts,
// OnDestroy), lookups on its object, and routines it owns. Holds no game state of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/routine/routine.h"

namespace engine {

class AuthoringCheck;
class Collider;
class GameObject;
class Transform;

class Component : public Object {
  public:
    // Lower runs first, in Start, Update and LateUpdate alike; equal orders go by creation.
    static constexpr int ExecutionOrder = 0;

    Component() = default;
    // A copy keeps the authored values but none of the life state; cloning attaches it.
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDestroy() {}
    // Names what the component needs from the scene that authors it (references, lists,
    // companions, other kinds' instances); run once the scene's build ends, Awake done.
    virtual void Validate(AuthoringCheck&) const {}

    bool enabled = true;

    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;
    // Enabled, on an active object, not marked for destruction and not a template.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine's first step now; the rest follows frame by frame.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    int executionOrder() const { return order_; }
    std::uint64_t creationIndex() const { return seq_; }
    bool hasStarted() const { return started_; }
    bool isDestroyed() const { return destroyed_; }
    // The concrete type's name as the compiler keeps it: one address per type in a program.
    const char* typeName() const { return typeName_; }

  private:
    friend class GameObject;
    friend class Engine;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // Which of Update and LateUpdate the concrete type has of its own: the frame calls only
    // those that do (most of a scene's components, its UI, have neither).
    enum FrameCalls : unsigned { CallsUpdate = 1, CallsLateUpdate = 2 };

    GameObject* gameObject_ = nullptr;
    int order_ = 0;
    std::uint64_t seq_ = 0;
    Cloner cloner_ = nullptr;
    const char* typeName_ = "";
    unsigned frameCalls_ = CallsUpdate | CallsLateUpdate;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
