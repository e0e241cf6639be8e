// The engine's own sine, cosine, tangent, arcs, exponentials, logarithm and power: what a ride
// computes goes through these, so that every build (x86-64, WebAssembly) gives the same bits.
// Not for painting (src/content/art) or sound (src/content/sound): neither changes a ride, and
// both stay on the C library, as does drawing (src/platform/render/draw).
//
// Float in and out, as the engine's math is float; the work inside is double, each step one
// IEEE operation (+, -, *, /, sqrt, the conversions) or an integer one, with no call into the C
// library, no long double, and no fused multiply-add (the build passes -ffp-contract=off, see
// docs/determinism.md). Results are within one ulp of the exact value (the tests hold them to
// the C library's double functions rounded to float); the special values (zeros and their
// signs, infinities, NaN) are the C library's, though a NaN's bits are always this one's NaN.
// std::sqrt, std::fabs, std::floor, std::fmod and their kind are exact in IEEE and need no copy.
#pragma once

namespace engine::exact {

// Taylor series on a quarter turn about zero; the argument is reduced in integers (its exact
// binary value times bits of 2/pi), so huge arguments keep their full accuracy.
float Sin(float x);
float Cos(float x);
float Tan(float x);

// Through the arc tangent: two half-angle steps, then its series.
float Asin(float x);
float Acos(float x);
float Atan2(float y, float x);

// 2^n times a Taylor series of e^r on |r| <= ln(2)/2.
float Exp(float x);
float Exp2(float x);
// The exponent and 2 atanh((m - 1) / (m + 1)) for the mantissa m in [sqrt(1/2), sqrt(2)].
float Log(float x);
// 2^(y log2 |x|) in double, with the C library's signs and special cases.
float Pow(float x, float y);

}  // namespace engine::exact
