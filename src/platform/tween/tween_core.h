// The running state behind a Tween handle: settings, life flags, the value driver and, for a
// sequence, its timeline. Plain data shared by the playback code and the TweenSystem;
// it does not play itself (see tween_playback.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine {

// Reads a tween's start value and writes the value for an eased progress (0 start, 1 end).
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    virtual void Begin() = 0;
    virtual void Apply(float progress) = 0;
};

// One entry on a sequence's timeline: a nested tween, or a callback when tween is null.
struct SequenceItem {
    enum class Phase : std::uint8_t { Waiting, Running, Done };
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    float begin = 0;  // where it starts to play, its own delay included
    float end = 0;
    Phase phase = Phase::Waiting;
};

struct TweenCore {
    // What it plays.
    std::shared_ptr<Handle> target;       // null only for a sequence without tweens yet
    std::unique_ptr<TweenDriver> driver;  // null for a sequence
    bool isSequence = false;

    // Settings.
    float duration = 0;  // one loop; for a sequence, the length of its timeline
    float delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    bool realTime = false;
    std::function<void()> onComplete;

    // A sequence's timeline, in play order: by begin time, then by insertion.
    std::vector<SequenceItem> items;
    float lastStart = 0;  // where Join puts the next item
    float cursor = 0;     // the timeline position last shown
    int loop = 0;         // the loop that position belongs to

    // Life.
    bool nested = false;  // driven by a sequence, no longer by the system
    bool paused = false;
    bool begun = false;  // start values read
    bool ended = false;
    bool completed = false;
    double elapsed = 0;  // stand-alone play time, the delay included
};

}  // namespace engine
