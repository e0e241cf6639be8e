#include "ride/progress_checker.h"

#include "ride/level_manager.h"

namespace beetle {

void ProgressChecker::Start() {
    _slider = GetComponent<engine::Slider>();
    if (fillRect) _progressBarBeetleMaxY = fillRect->size().y;
}

void ProgressChecker::Update() {
    // A line taken off the road before the next one came leaves the bar where it was.
    if (!_initialized || !_finishLine) return;
    const float distance = LevelManager::Instance() ? LevelManager::Instance()->GetLevelDistance()
                                                    : LevelManager::LevelDistance;
    SetProgress(1 - _finishLine->transform().position().z / distance);
}

void ProgressChecker::SetFinishLine(engine::GameObject& line) {
    _finishLine = line;
    _initialized = true;
}

float ProgressChecker::GetProgress() const {
    return _slider ? _slider->value() : 0;
}

void ProgressChecker::SetProgress(float v) {
    if (_slider) _slider->SetValue(v);
    if (!beetleRect) return;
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
