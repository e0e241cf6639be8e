// Position, rotation and scale of an object, local to its parent, with the parent and the
// children by index and name. World values are computed from the chain on demand.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;

class Transform : public Object {
  public:
    explicit Transform(GameObject& owner, std::shared_ptr<Handle> reserved = {})
        : Object(std::move(reserved)), gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *gameObject_; }

    Vec3 position() const {
        return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
    }
    void SetPosition(Vec3 world);
    Quat rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 lossyScale() const;

    // From this transform's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    // The first direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;

  private:
    friend class GameObject;
    friend class Engine;
    void Detach();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
