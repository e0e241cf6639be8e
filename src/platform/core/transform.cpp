/*
 * Computes world values by recursing up the parent chain and keeps both sides of the parent link
 * in step. Nothing is cached, so a change to a parent shows in its descendants at the next read.
 * SetParent relies on the world setters to restore a pose under the new parent.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/fatal.h"
#include "platform/core/game_object.h"

namespace engine {

namespace {
// A zero scale cannot be undone; its axis maps to 0 instead of infinity or NaN.
Vec3 SafeInverse(Vec3 s) {
    return {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 p) const {
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in the reverse order.
    const Vec3 inParent = localPosition + localRotation * Vec3::Scale(localScale, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Vec3::Scale(SafeInverse(localScale),
                       localRotation.Inverse() * (inParent - localPosition));
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    // Normalizing keeps rounding errors from building up over repeated calls.
    localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the walks up the parents endless. IsChildOf counts the transform itself,
    // so self-parenting is refused too.
    ENGINE_CHECK(newParent == nullptr || !newParent->IsChildOf(*this),
                 "a transform cannot become a child of its own descendant");
    // World values must be read before Detach, while the old parent still counts.
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    Detach();
    parent_ = newParent;
    // The transform becomes the last sibling.
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Under a parent of world scale 2, a kept scale of 6 becomes local 3.
        localScale = parent_ ? Vec3::Scale(scale, SafeInverse(parent_->lossyScale())) : scale;
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    ENGINE_CHECK(index >= 0 && index < childCount(), "child index out of range");
    return *children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name == name) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine
