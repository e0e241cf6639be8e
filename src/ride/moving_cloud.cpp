/*
 * Sways a picture sideways by adding a sine-shaped step to its anchored x every frame, with pace
 * and reach drawn once in Start.
 */
#include "ride/moving_cloud.h"

#include "platform/core/exact_math.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace beetle {

void MovingCloud::Start() {
    _rectTransform = GetComponent<engine::RectTransform>();
    _speed = engine::Random::Range(0.2f, 0.5f);
    // The sign sets which way the first sway goes; a value near 0 hardly moves the picture.
    _distance = engine::Random::Range(-2.0f, 2.0f);
}

void MovingCloud::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::RectTransform>() != nullptr,
                           "engine::RectTransform");
}

void MovingCloud::Update() {
    const engine::Vec2 p = _rectTransform->anchoredPosition();
    _position = {p.x + _distance * engine::exact::Sin(_speed * engine::Time::time()), p.y};
    _rectTransform->SetAnchoredPosition(_position);
}

}  // namespace beetle
