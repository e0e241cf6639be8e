// The menu tune written down: four slow bars in F major over Fmaj7 Dm7 Bbmaj7 C9sus, the
// music-box melody, the chord tones the arpeggio and the pad take, and the bass roots; the
// last bar leans back into the first. No sound here.
#pragma once

namespace beetle::sound::menu_score {

inline constexpr int Bars = 4;
inline constexpr int EighthsPerBar = 8;
inline constexpr int Eighths = Bars * EighthsPerBar;

// Four chord tones a bar, low to high, around middle C.
inline constexpr int Chords[Bars][4] = {
    {53, 57, 60, 64},  // Fmaj7: F A C E
    {50, 53, 57, 60},  // Dm7: D F A C
    {46, 50, 53, 57},  // Bbmaj7: Bb D F A
    {48, 55, 58, 62},  // C9sus: C G Bb D
};
inline constexpr int BassRoots[Bars] = {41, 38, 34, 36};

// The arpeggio: which chord tone (an octave up) each eighth of a bar plays.
inline constexpr int Arpeggio[EighthsPerBar] = {0, 1, 2, 3, 2, 3, 1, 2};

struct Note {
    int eighth;  // start, counted from the loop's beginning
    int length;  // in eighths: how long it may ring before the next
    int midi;
};

inline constexpr Note Melody[] = {
    {0, 4, 81},  {4, 2, 79},  {6, 2, 77},   // A G F over Fmaj7
    {8, 4, 77},  {12, 2, 81}, {14, 2, 84},  // F A C over Dm7
    {16, 4, 86}, {20, 2, 84}, {22, 2, 81},  // D C A over Bbmaj7
    {24, 6, 79}, {30, 2, 82},               // G, then Bb leaning into the A on top
};

}  // namespace beetle::sound::menu_score
