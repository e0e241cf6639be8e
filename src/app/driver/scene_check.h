// Whether the start scene a run asks for is registered, checked on a scratch engine before
// the run touches its data folder. It loads no scene and builds nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace beetle {

// Empty when the scene is registered; otherwise the message, naming the registered scenes.
std::string CheckStartScene(const std::function<void(engine::Engine&)>& registerScenes,
                            std::string_view scene);

}  // namespace beetle
