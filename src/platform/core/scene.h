// A scene: the objects it owns, flat, with their hierarchy kept by the transforms.
// Scenes are built by code registered under a name; loading one replaces the active scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object that takes no part in the frame, kept to be cloned (its children are too).
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);

    std::vector<GameObject*> RootObjects() const;
    // A root object by name, or a path of names from a root ("Canvas/Popup/Bar"); null if none.
    GameObject* Find(std::string_view path) const;
    std::size_t ObjectCount() const { return objects_.size() - holes_; }
    // In the order they were made. While objects are being destroyed, the slots of those gone
    // are empty until the engine squeezes the list (skip null there).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  private:
    friend class Engine;
    GameObject& Adopt(std::unique_ptr<GameObject> go);
    // The object leaves an empty slot, so that a teardown releasing a whole scene object by
    // object does not move the rest each time; Squeeze closes the slots, keeping the order.
    std::unique_ptr<GameObject> Release(GameObject& go);
    void Squeeze();

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t holes_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load: progress rises to 0.9 and holds there until activation is allowed.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace engine
