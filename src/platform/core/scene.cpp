/*
 * Keeps the scene's objects in one flat list in which each object remembers its own slot. Adopt
 * assigns the slot, Release empties it without moving the others, and Squeeze later closes the
 * gaps and renumbers. Lookups walk this list and skip the empty slots.
 */
#include "platform/core/scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // Children first, so no object outlives the parent pointer it holds.
    while (!objects_.empty())
        objects_.pop_back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    if (parent) {
        go->transform().SetParent(parent, false);
        // A child made under a template becomes a template too, so it stays out of the frame like
        // its parent.
        go->template_ = parent->gameObject().isTemplate();
    }
    return Adopt(std::move(go));
}

GameObject& Scene::CreateTemplate(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    go->template_ = true;
    if (parent) go->transform().SetParent(parent, false);
    return Adopt(std::move(go));
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->slot_ = objects_.size();
    objects_.push_back(std::move(go));
    return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    // Null for an object this scene does not hold at that slot, such as one already released.
    if (go.slot_ >= objects_.size() || objects_[go.slot_].get() != &go) return nullptr;
    ++holes_;
    // The moved-from pointer stays in the list as null, so other objects' slots remain valid;
    // holes_ keeps ObjectCount right meanwhile.
    return std::move(objects_[go.slot_]);
}

void Scene::Squeeze() {
    if (holes_ == 0) return;
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->slot_ = i;
    holes_ = 0;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->transform().parent()) out.push_back(go.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // When the rest of the path fails under one root, the search goes on to the next root of the
    // same name. Below the root only the first child with a matching name is followed.
    for (const auto& go : objects_) {
        if (!go || go->transform().parent() || go->name != first) continue;
        if (slash == std::string_view::npos) return go.get();
        Transform* t = &go->transform();
        std::string_view rest = path.substr(slash + 1);
        while (t && !rest.empty()) {
            const auto next = rest.find('/');
            t = t->Find(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        if (t) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
