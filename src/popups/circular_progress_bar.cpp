/*
 * While shown, each Update turns the real time since startup into a fill amount for the ring.
 * FillAt depends on the clock alone and no phase is stored, so a new Show joins the cycle wherever
 * it stands rather than at an empty ring. Show and Hide switch the flag and the fade group fetched
 * in Awake, so Awake has to come first.
 */
#include "popups/circular_progress_bar.h"

#include <cmath>

#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace beetle {

void CircularProgressBar::Awake() {
    _fadeGroup = GetComponent<engine::FadeGroup>();
}

void CircularProgressBar::Validate(engine::AuthoringCheck& check) const {
    check.Require(fillImage, "fillImage");
    check.RequireCompanion(GetComponent<engine::FadeGroup>() != nullptr, "FadeGroup");
}

void CircularProgressBar::Show() {
    _isShowing = true;
    _fadeGroup->alpha = 1;
    _fadeGroup->catchesInput = true;
}

void CircularProgressBar::Hide() {
    _isShowing = false;
    _fadeGroup->alpha = 0;
    _fadeGroup->catchesInput = false;
}

void CircularProgressBar::FillCircle(float value) {
    fillImage->fillAmount = value;
}

float CircularProgressBar::RoundDownToNearest(float number, float roundTo) {
    // Anything under one step gives 0, negative numbers included, which floor would take to a
    // negative multiple.
    if (number < roundTo) return 0;
    return std::floor(number / roundTo) * roundTo;
}

float CircularProgressBar::FillAt(double realtimeSinceStartup) {
    // Rises from 0 to the cycle length and falls back, a whole cycle per cycle length.
    const double period = 2.0 * CycleLength;
    // At 0.8 s, t is 1.6, past the turn at 1.125, so p is 2.25 - 1.6 = 0.65 and the fill rounds
    // down to 0.625.
    const double t = std::fmod(realtimeSinceStartup * 2.0, period);
    const double p = t <= CycleLength ? t : period - t;
    return RoundDownToNearest(static_cast<float>(p), Step);
}

void CircularProgressBar::Update() {
    if (!_isShowing) return;
    FillCircle(FillAt(engine::Time::realtimeSinceStartup()));
}

}  // namespace beetle
