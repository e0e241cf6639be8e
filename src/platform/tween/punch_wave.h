// The shape of a punch: how far from its start a punched value is, as a fraction of the
// strength, at a point of its progress. Pure arithmetic; applying it is the PunchDriver's job.
#pragma once

namespace engine {

// The number of swings a punch of this vibrato makes over its duration.
int PunchSwings(int vibrato, float duration);

// Out to +1 first, then swings that shrink linearly towards the end; each swing back goes to
// -elasticity times the swing out before it. 0 at progress 0 and 1, within [-1, 1] between.
float PunchWave(float progress, int swings, float elasticity);

}  // namespace engine
