/*
 * Plays two scale tweens in sequence, ending at scale 1 whatever size the counter had before.
 */
#include "ride/counter_pulse.h"

#include "platform/tween/tween.h"

namespace beetle {

void PulseCounter(engine::Transform& counter) {
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(counter, CounterPulseScale, CounterPulseSeconds))
        .Append(engine::Tweens::Scale(counter, 1, CounterPulseSeconds));
}

}  // namespace beetle
