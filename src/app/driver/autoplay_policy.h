// The autoplay driver's next swipe, a pure function of the road ahead: slide out of an enemy
// car's way into a free way, jump a row that leaves none, else steer toward a pick-up.
// It makes no gesture itself; the driver turns the choice into a drag.
#pragma once

#include "app/driver/autoplay_road.h"
#include "input/swipe.h"

namespace beetle {

struct PolicyTiming {
    // From the press of a drag to the frame in which the detector hears its release.
    float gestureSeconds = 0.1f;
    float slideSeconds = 0.2f;
    float jumpSeconds = 0.7f;
    // Safety added to every "in time" comparison.
    float marginSeconds = 0.05f;
    // Pick-ups further off than this are not worth a detour yet.
    float pickUpLookAheadSeconds = 2;

    // How far ahead an enemy car counts as a threat: time to slide or to jump it.
    float horizonSeconds() const { return gestureSeconds + slideSeconds + jumpSeconds; }
    // From deciding on a slide to being settled in the next way.
    float stepSeconds() const { return gestureSeconds + slideSeconds; }
};

// The timing for a run whose frames last `frameSeconds`, with drags of `gestureFrames`.
PolicyTiming TimingFor(double frameSeconds, int gestureFrames);

// None, Left, Right or Up.
Swipe ChooseSwipe(const RoadAhead& road, const PolicyTiming& timing);

}  // namespace beetle
