// A run script as data: timed actions in file order, each with the line it came from.
// It only says what to do; the ScriptPlayer carries it out against an engine.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "input/swipe.h"
#include "platform/core/device.h"
#include "platform/input/input_state.h"

namespace beetle {

struct SwipeCommand {
    Swipe direction = Swipe::None;
};
// The same drag as a swipe, all of it (press, moves, release) between two frames: a quick
// flick on a phone drawing few frames a second.
struct FlickCommand {
    Swipe direction = Swipe::None;
};
struct KeyCommand {
    engine::Key key = engine::Key::Space;
};
struct TapCommand {
    std::string objectName;
};
struct NetworkCommand {
    engine::NetworkReachability reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
};
// The app losing or regaining focus (the window's, or the page hidden and shown).
struct FocusCommand {
    bool focused = true;
};
struct QuitCommand {};

using ScriptCommand = std::variant<SwipeCommand, FlickCommand, KeyCommand, TapCommand,
                                   NetworkCommand, FocusCommand, QuitCommand>;

struct ScriptAction {
    double at = 0;  // unscaled seconds since the run started
    int line = 0;   // in the file, from 1
    ScriptCommand command;
};

struct Script {
    // How long a run goes on after its last line when nothing else ends it.
    static constexpr double TailSeconds = 1;

    std::string fileName;  // for messages
    std::vector<ScriptAction> actions;

    double EndTime() const { return (actions.empty() ? 0 : actions.back().at) + TailSeconds; }
    // "script FILE:LINE: message", the one shape of every script message.
    std::string Message(int line, const std::string& message) const {
        return "script " + fileName + ":" + std::to_string(line) + ": " + message;
    }
};

}  // namespace beetle
