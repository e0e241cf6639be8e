// The game's keys in the trace: one provider per subsystem, registered by name. Each adds its
// keys only while its objects exist; the trace writer never needs to know them.
#pragma once

#include "app/driver/trace_providers.h"

namespace beetle {

// "swipe": the direction the detector reported in this frame ("None" in frames without one).
void AddSwipeTrace(TraceProviders& providers);

// "way", "x", "y", "speed" (the car's) and "roadObjects" (live road objects), in the ride.
void AddRideTrace(TraceProviders& providers);

// "level", "terrain", "sky", "progress" (0 to 1 toward the finish line), "remaining" (seconds
// left), "bonus" (banked seconds), "counting", "points" (as shown), "multiplier" and
// "diamonds" (counts by colour name), while their controllers exist.
void AddLevelTrace(TraceProviders& providers);

// Every provider of the game.
TraceProviders GameTraceProviders();

}  // namespace beetle
