/*
 * Registers the scenes on a throwaway engine with its log echo off and asks that engine whether
 * the name is known; if not, the message lists the names it does hold.
 */
#include "app/driver/scene_check.h"

#include "platform/core/engine.h"

namespace beetle {

std::string CheckStartScene(const std::function<void(engine::Engine&)>& registerScenes,
                            std::string_view scene) {
    engine::Engine scratch;
    scratch.log().echo = false;
    registerScenes(scratch);
    if (scratch.HasScene(scene)) return {};
    std::string names;
    for (const std::string& name : scratch.SceneNames())
        names += (names.empty() ? "" : ", ") + name;
    return "unknown scene '" + std::string(scene) +
           "'; registered scenes: " + (names.empty() ? "none" : names);
}

}  // namespace beetle
