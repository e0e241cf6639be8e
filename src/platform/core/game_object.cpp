/*
 * Ties a game object to its scene, its transform's links and its components. Whether it is active
 * is worked out by walking up the parents, while attaching a component or switching the object on
 * hands over to the engine.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_, std::shared_ptr<Handle> self,
                       std::shared_ptr<Handle> transformHandle)
    : Object(std::move(self)),
      name(std::move(name_)),
      scene_(&scene),
      transform_(*this, std::move(transformHandle)) {}

GameObject::~GameObject() {
    // Normally the engine has taken the components and children apart already; a scene torn
    // down wholesale (engine shutdown) lands here with its hierarchy still linked.
    components_.clear();
    // The children belong to other objects and may outlive this one, so their links to this
    // transform are cut before it goes.
    for (Transform* child : transform_.children_)
        child->parent_ = nullptr;
    transform_.children_.clear();
    transform_.Detach();
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active) engine().AwakeTree(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> c, int order, Component::Cloner cloner,
                              const char* typeName, unsigned frameCalls) {
    // Filled in before OnAttached, so that the engine is handed a component that knows its object
    // and is already in its list.
    c->gameObject_ = this;
    c->order_ = order;
    c->cloner_ = cloner;
    c->typeName_ = typeName;
    c->frameCalls_ = frameCalls;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine().OnAttached(ref);
    return ref;
}

}  // namespace engine
