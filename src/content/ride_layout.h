// Where things stand in the ride scene and the values that make it feel right: lanes,
// heights, the jump, the removal volumes and the camera. Authoring reads these; tests too.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace beetle::layout {

// Four ways, 2.5 units apart, centred on the road.
inline constexpr std::array<float, 4> WayX{-3.75f, -1.25f, 1.25f, 3.75f};
inline constexpr float WayWidth = 2.5f;

// The car rests with its centre at y = -2.6 (its shadow then has scale 0.3); its body box is
// one unit high, so the road's top lies half a unit below.
inline constexpr float CarRestY = -2.6f;
inline constexpr engine::Vec3 CarBodySize{1.6f, 1.0f, 2.4f};
// The crash volume is a little smaller than the body, so a graze at the edge is forgiven.
inline constexpr engine::Vec3 CarCrashVolumeSize{1.4f, 0.9f, 2.1f};
inline constexpr float RoadTopY = CarRestY - CarBodySize.y / 2;

// Pick-ups float at y = -1.5; their volume reaches down into the car's, so a car driving
// in their way takes them, and a jumping one too.
inline constexpr float PickUpY = -1.5f;
inline constexpr engine::Vec3 PickUpVolumeSize{1.2f, 2.2f, 1.2f};

// Gravity chosen so that a jump at 9 units per second lasts 0.7 s and peaks 1.6 units up:
// high enough to clear an enemy car, which is as tall as the Beetle.
inline constexpr float JumpSeconds = 0.7f;
inline constexpr float Gravity = 2 * 9.0f / JumpSeconds;

// The road: 12 units wide, from 60 behind the car to 340 ahead; its texture repeats 30 times.
inline constexpr float RoadWidth = 12;
inline constexpr float RoadNear = -60;
inline constexpr float RoadFar = 340;
inline constexpr float RoadTiling = 30;

// Removal volumes: one behind the car, one ahead of where traffic appears (about 195 ahead).
inline constexpr float DestroyerBackZ = -14;
inline constexpr float DestroyerFrontZ = 260;

// The camera sits behind and above the car, looking down the road, far enough back and wide
// enough that on a 9:16 screen the car stays whole in the outer ways too (at the car's depth
// the view is about 9.5 units across; the outer ways' cars reach 4.55 from the middle).
inline constexpr engine::Vec3 CameraPosition{0, 4.5f, -13};
inline constexpr float CameraPitchDegrees = 11;
inline constexpr float CameraFieldOfView = 66;  // vertical, degrees
// That field is for a 9:16 screen and any wider one (a tablet sees more land beside the road);
// a taller phone keeps the 9:16 width of view, so all four ways, and sees more sky and road.
inline constexpr float CameraNarrowestAspect = 9.0f / 16.0f;

inline constexpr int GroundLayer = 8;
inline constexpr const char* GroundLayerName = "Ground";
// Road objects: they meet the car and the removal volumes, never the road or each other.
inline constexpr int TrafficLayer = 9;
inline constexpr const char* TrafficLayerName = "Traffic";

// Where groups appear: 195 ahead, so that at top speed (closing at 40) a group comes every
// (195 - 135) / 40 = 1.5 s. Roadside objects stand beside the road at the same depth.
inline constexpr float SpawnZ = 195;
inline constexpr float EdgeObjectX = 8.5f;

// The scenery stands beyond the road's far end: the terrain, and the sky well behind it (the
// tall sky's middle sits high up, so it must be farther along the camera's view than the
// terrain band, or it would be drawn over it).
inline constexpr float TerrainZ = 345;
inline constexpr float SkyZ = 450;
// Backdrop pictures are 60 units wide at scale 1; far away they must be scaled up to fill the
// view: the sky reaches past the top of the screen, the terrain band rises over the road's end.
inline constexpr float SkyScale = 7.5f;
inline constexpr float TerrainScale = 3;
// The sky picture is 2:1 and a little more above it, so that its top is out of sight on a
// 9:22 phone too (the camera's view there reaches some 280 units up at the sky's depth).
inline constexpr engine::Vec2 SkyPicture{6000, 4200};
// Copies of the outer tiles, for a landscape window's sides (a 21:9 one's too): the sky's
// three tiles reach 675 across either way, the terrain's 270.
inline constexpr int SkyCopiesOutward = 1;
inline constexpr int TerrainCopiesOutward = 2;
// The land goes on under the terrain to just behind the sky, and far to either side.
inline constexpr float LandFar = SkyZ + 10;
inline constexpr float LandWidth = 2400;

}  // namespace beetle::layout
