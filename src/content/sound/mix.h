// Putting a clip together: adding voices into a buffer (straight or wrapping round a loop),
// scaling to a peak, a soft limiter, short fades at the edges, and a loop turned to start at
// a quiet point. It makes no sound of its own.
#pragma once

#include <cstddef>

#include "content/sound/samples.h"

namespace beetle::sound {

// Adds src * gain into dst from offset on; what falls past the end is dropped.
void AddInto(Samples& dst, const Samples& src, float gain, std::size_t offset);
// The same, but what falls past the end comes round to the start, as a loop plays it.
void AddWrapped(Samples& dst, const Samples& src, float gain, std::size_t offset);

float Peak(const Samples& s);
// Scales so the largest magnitude is `peak`; silence stays silent.
void ScaleToPeak(Samples& s, float peak);
// Linear below the knee, rounding smoothly towards the ceiling above it; never past it.
float SoftLimit(float x, float knee, float ceiling);
void SoftLimit(Samples& s, float knee, float ceiling);
// Raised-cosine fades over the first and last `seconds`, so one-shots start and stop clean.
void FadeEdges(Samples& s, double seconds);
// Rotates a loop to begin where it crosses zero upward most quietly within its first
// `window` samples, so its first play does not click; a seamless join stays seamless.
void StartLoopAtZero(Samples& s, std::size_t window);

}  // namespace beetle::sound
