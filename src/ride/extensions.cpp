/*
 * Wraps a routine in a real-time delay, moving it into the wrapper.
 */
#include "ride/extensions.h"

namespace beetle {

engine::Routine Extensions::After(engine::Routine routine, float seconds) {
    return engine::AfterRealSeconds(std::move(routine), seconds);
}

}  // namespace beetle
