// The services' objects as the scenes carry them, each on a root object of its own: crash
// reporting, started by the game's first scene, and the leaderboard's front, which outlives
// the scene that brings it. They lay out nothing.
#pragma once

namespace engine {
class Scene;
}

namespace beetle {

void AddCrashReporting(engine::Scene& s);
// Put it before anything that looks for it while the scene wakes (the leaderboard popup).
void AddPlayServices(engine::Scene& s);

}  // namespace beetle
