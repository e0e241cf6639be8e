#include "ride/progress_checker.h"

#include "ride/level_manager.h"

namespace beetle {

void ProgressChecker::Start() {
    _slider = GetComponent<engine::Slider>();
    _progressBarBeetleMaxY = fillRect->size().y;
}

void ProgressChecker::Validate(engine::AuthoringCheck& check) const {
    check.Require(beetleRect, "beetleRect");
    check.Require(fillRect, "fillRect");
    check.RequireCompanion(GetComponent<engine::Slider>() != nullptr, "engine::Slider");
}

void ProgressChecker::Update() {
    // A line taken off the road before the next one came leaves the bar where it was.
    if (!_initialized || !_finishLine) return;
    // Every level is as long; the line starts that far ahead.
    SetProgress(1 - _finishLine->transform().position().z / LevelManager::LevelDistance);
}

void ProgressChecker::SetFinishLine(engine::GameObject& line) {
    _finishLine = line;
    _initialized = true;
}

float ProgressChecker::GetProgress() const {
    return _slider->value();
}

void ProgressChecker::SetProgress(float v) {
    _slider->SetValue(v);
    const float h = beetleRect->size().y;
    float y = _progressBarBeetleMaxY * v;
    if (y < h / 2) {
        y = h / 2;
    } else if (y > _progressBarBeetleMaxY - h / 2) {
        y = _progressBarBeetleMaxY - h / 2;
    }
    beetleRect->SetAnchoredPosition({beetleRect->anchoredPosition().x, y});
}

}  // namespace beetle
