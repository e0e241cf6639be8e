// A ride as data: what a replay needs to play it again (the header: the rules, the generator,
// the clocks, the screen, the language, the preferences the ride reads) and, per frame, the
// delta the run loop handed the engine, the input polled, and what reached the frame from
// outside (network, screen, focus, the SDK answers delivered). It neither encodes nor plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/core/math.h"
#include "platform/input/input_state.h"

namespace engine {

// Bounds every recording keeps, which the loader holds a file to before it believes it.
struct RideLimits {
    static constexpr std::uint32_t FormatVersion = 1;
    static constexpr std::size_t MaxFileBytes = 16u << 20;
    static constexpr double MaxRideSeconds = 2 * 60 * 60;  // of game time (clamped deltas)
    static constexpr std::uint64_t MaxFrames = 2ull * 60 * 60 * 1000;  // 2 hours at 1000 Hz
    // What a whole ride held in memory may have (ReadWholeRide): 2 hours at 72 Hz.
    static constexpr std::uint64_t MaxHeldFrames = 1ull << 19;
    static constexpr double MaxDeltaSeconds = 1e7;  // the time away of a paused window, too
    static constexpr std::size_t MaxTouches = 10;
    static constexpr std::size_t MaxFocusChanges = 8;
    static constexpr std::size_t MaxAnswers = 64;  // delivered in one frame
    static constexpr std::size_t MaxPrefs = 64;
    static constexpr std::size_t MaxKeyBytes = 64;
    static constexpr std::size_t MaxTextBytes = 256;
    static constexpr float MaxCoordinate = 1e6f;  // screen pixels, either way
    static constexpr int MaxScreenSide = 16384;
    static constexpr std::int64_t MaxScore = 1ll << 40;
    static constexpr std::int64_t MaxAnswerNumber = 1ll << 40;
    // The generator's draws a ride may find made since its seed: a replay skips them one by
    // one (some 50 ms for this many), and a ride draws a few hundred, so this is tens of
    // thousands of rides in one run.
    static constexpr std::uint64_t MaxRandomDraws = 1ull << 24;
};

// A preference as the ride found it at its start.
struct RidePref {
    enum class Kind : std::uint8_t { Int, Float, String };
    std::string key;
    Kind kind = Kind::Int;
    std::int64_t intValue = 0;
    float floatValue = 0;
    std::string text;
    bool operator==(const RidePref&) const = default;
};

struct RideScreen {
    int width = 0;
    int height = 0;
    float dpi = 0;
    Rect safeArea;
    bool operator==(const RideScreen&) const = default;
};

struct RideHeader {
    std::uint32_t formatVersion = RideLimits::FormatVersion;
    std::uint32_t rulesVersion = 0;  // the game's, raised whenever a ride plays out differently
    // The generator as the ride found it: its seed and the draws made since.
    std::uint64_t seed = 0;
    std::uint64_t randomDraws = 0;
    // The clocks as the ride's first frame found them (before that frame's advance).
    std::uint64_t frameCount = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    double physicsCarried = 0;  // the physics' time not yet stepped
    RideScreen screen;
    std::string language;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    std::vector<RidePref> prefs;
    // What the ride stated at its end.
    std::int64_t finalScore = 0;
    std::uint64_t frames = 0;
    bool operator==(const RideHeader&) const = default;
};

struct RideFrame {
    double delta = 0;  // as the run loop handed it to the engine
    InputState input;  // as the collector gave it, before anything took it
    std::optional<NetworkReachability> reachability;  // changed as this frame began
    std::optional<RideScreen> screen;                 // changed as this frame began
    std::vector<bool> focusChanges;                   // delivered at this frame's start
    // The SDK answers delivered in this frame, by their number counted from the ride's first
    // frame (an answer asked for before the ride has a negative one).
    std::vector<std::int64_t> answers;
};

// A whole ride in memory, for the recorder's tests and for small tools; the loader streams
// the frames instead (ride_reader.h).
struct RideRecording {
    RideHeader header;
    std::vector<RideFrame> frames;
};

bool SameInput(const InputState& a, const InputState& b);
bool SameFrame(const RideFrame& a, const RideFrame& b);

}  // namespace engine
