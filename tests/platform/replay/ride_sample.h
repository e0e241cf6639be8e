// Rides made up for the recording's tests: a short one with a bit of everything a frame can
// carry, and a long headless one of taps between quiet stretches.
#pragma once

#include "platform/replay/ride_recording.h"

namespace testing_support {

inline engine::RideHeader SampleHeader() {
    engine::RideHeader h;
    h.rulesVersion = 3;
    h.seed = 0x1234567890abcdefull;
    h.randomDraws = 77;
    h.frameCount = 412;
    h.time = 6.5;
    h.unscaledTime = 6.75;
    h.realtimeSinceStartup = 7.125;
    h.timeScale = 1;
    h.physicsCarried = 0.0125;
    h.screen = {1080, 1920, 420, {0, 48, 1080, 1800}};
    h.language = "German";
    h.reachability = engine::NetworkReachability::ViaCarrierDataNetwork;
    h.prefs = {{"0_stayTime", engine::RidePref::Kind::Float, 0, 12.5f, ""},
               {"tutorialShown", engine::RidePref::Kind::Int, 1, 0, ""},
               {"name", engine::RidePref::Kind::String, 0, 0, "Ana"}};
    h.finalScore = 4321;
    return h;
}

// Frames with touches, the mouse, keys, each outside change and answers (one asked before
// the ride), deltas of a window's clock and of a fixed step, and quiet stretches.
inline std::vector<engine::RideFrame> SampleFrames() {
    using namespace engine;
    std::vector<RideFrame> frames;
    RideFrame f;
    f.delta = 1.0 / 60;
    for (int i = 0; i < 5; ++i)
        frames.push_back(f);
    f.input.mousePresent = true;
    f.input.mousePosition = {540.5f, 300.25f};
    f.input.mouseDown = true;
    f.input.mouseHeld = true;
    frames.push_back(f);
    f.input.mouseDown = false;
    f.input.mousePosition = {560, 310};
    f.delta = 0.016701;  // a window's, in whole microseconds
    frames.push_back(f);
    f.input.mouseHeld = false;
    f.input.mouseUp = true;
    f.delta = 0.016633;
    frames.push_back(f);
    f.input.mouseUp = false;
    f.input.touches = {{0, {10, 20}, {0, 0}, TouchPhase::Began},
                       {3, {700, 20}, {1.5f, -2}, TouchPhase::Moved}};
    f.input.keyHeld[static_cast<std::size_t>(Key::Left)] = true;
    f.input.keyDown[static_cast<std::size_t>(Key::Left)] = true;
    f.answers = {-2, 0, 1};
    f.focusChanges = {false, true};
    frames.push_back(f);
    f.answers.clear();
    f.focusChanges.clear();
    f.input.touches.clear();
    f.input.keyDown = {};
    f.reachability = NetworkReachability::NotReachable;
    f.screen = RideScreen{1920, 1080, 0, {0, 0, 1920, 1080}};
    frames.push_back(f);
    f.reachability.reset();
    f.screen.reset();
    f.delta = 5000;  // a paused window's time away
    frames.push_back(f);
    f.delta = 0.25;
    for (int i = 0; i < 12; ++i)
        frames.push_back(f);
    return frames;
}

inline engine::RideRecording SampleRide() {
    return {SampleHeader(), SampleFrames()};
}

}  // namespace testing_support
