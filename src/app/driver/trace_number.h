// Floats for the trace: the shortest decimal that reads back as the same float, so that a
// speed of 0.1f shows as 0.1 and not as its double expansion. No formatting beyond that.
#pragma once

namespace beetle {

// Non-finite values pass through (the JSON writer turns them into null).
double TraceNumber(float value);

}  // namespace beetle
