// The ride tune written down: eight bars of eighth notes in C major over C G Am F C G F G,
// the melody and the bass roots, the last bar leading back into the first. No sound here.
#pragma once

namespace beetle::sound::ride_score {

inline constexpr int Bars = 8;
inline constexpr int EighthsPerBar = 8;
inline constexpr int Eighths = Bars * EighthsPerBar;

struct Note {
    int eighth;  // start, counted from the loop's beginning
    int length;  // in eighths
    int midi;
};

inline constexpr Note Melody[] = {
    {0, 2, 76},  {2, 1, 79},  {3, 1, 81},  {4, 2, 79},  {6, 2, 76},                // C
    {8, 1, 74},  {9, 1, 76},  {10, 2, 74}, {12, 2, 71}, {14, 2, 67},               // G
    {16, 2, 72}, {18, 1, 76}, {19, 1, 81}, {20, 2, 84}, {22, 2, 81},               // Am
    {24, 1, 81}, {25, 1, 79}, {26, 2, 77}, {28, 2, 81}, {30, 2, 84},               // F
    {32, 2, 76}, {34, 1, 79}, {35, 1, 81}, {36, 2, 79}, {38, 2, 84},               // C
    {40, 2, 83}, {42, 1, 86}, {43, 1, 83}, {44, 2, 79}, {46, 2, 74},               // G
    {48, 1, 84}, {49, 1, 81}, {50, 2, 77}, {52, 1, 81}, {53, 1, 84}, {54, 2, 86},  // F
    {56, 2, 86}, {58, 2, 83}, {60, 2, 79}, {62, 2, 74},  // G, back to the top
};

// One bass root per bar (two octaves below the melody).
inline constexpr int BassRoots[Bars] = {36, 43, 45, 41, 36, 43, 41, 43};
// Where in a bar the bass plays, and whether an octave up: a bouncy, off-beat figure.
struct BassHit {
    int eighth;
    int octave;
};
inline constexpr BassHit BassFigure[] = {{0, 0}, {3, 0}, {4, 0}, {6, 1}};

}  // namespace beetle::sound::ride_score
