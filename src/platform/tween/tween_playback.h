// Playing a TweenCore: stepping a stand-alone tween by a frame's delta, showing any tween or
// sequence at a point of its timeline, and ending it by kill, completion or rewind.
// Knows nothing of the engine or of which tweens exist; the TweenSystem owns that.
#pragma once

#include "platform/tween/tween_core.h"

namespace engine::tweening {

// Whether the target still exists; a sequence without a target always does.
bool TargetAlive(const TweenCore& t);

// A stand-alone tween's frame: reads its start values once its delay is over, shows it and
// completes it when its last loop is done.
void Step(TweenCore& t, float delta);

void Kill(TweenCore& t, bool complete);
void Rewind(TweenCore& t);

// Marks the tween and everything nested in it as ended.
void EndTree(TweenCore& t, bool completed);
// Drops what an ended tween holds (its actions may hold handles to it): none of it runs again.
void Release(TweenCore& t);

}  // namespace engine::tweening
