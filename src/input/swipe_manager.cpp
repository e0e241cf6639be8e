#include "input/swipe_manager.h"

#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"
#include "platform/core/time.h"

namespace beetle {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

engine::Ref<SwipeManager> SwipeManager::Instance;
engine::Event<Swipe, Vec2> SwipeManager::_onSwipeDetected;
Vec2 SwipeManager::_swipeVelocity;
float SwipeManager::_dpcm = 0;
float SwipeManager::_swipeStartTime = 0;
float SwipeManager::_swipeEndTime = 0;
bool SwipeManager::_autoDetectSwipes = false;
// No press yet: a release with no press seen gives nothing.
bool SwipeManager::_swipeEnded = true;
Swipe SwipeManager::_swipeDirection = Swipe::None;
Vec2 SwipeManager::_firstPressPos;
Vec2 SwipeManager::_secondPressPos;

const char* SwipeName(Swipe s) {
    switch (s) {
        case Swipe::None:
            return "None";
        case Swipe::Up:
            return "Up";
        case Swipe::Down:
            return "Down";
        case Swipe::Left:
            return "Left";
        case Swipe::Right:
            return "Right";
        case Swipe::UpLeft:
            return "UpLeft";
        case Swipe::UpRight:
            return "UpRight";
        case Swipe::DownLeft:
            return "DownLeft";
        case Swipe::DownRight:
            return "DownRight";
    }
    return "None";
}

void SwipeManager::ResetStatics() {
    Instance.Reset();
    _onSwipeDetected.Clear();
    _swipeVelocity = {};
    _dpcm = 0;
    _swipeStartTime = _swipeEndTime = 0;
    _autoDetectSwipes = false;
    _swipeEnded = true;
    _swipeDirection = Swipe::None;
    _firstPressPos = _secondPressPos = {};
}

std::uint64_t SwipeManager::AddOnSwipeDetected(const engine::Object& owner,
                                               OnSwipeDetectedHandler handler) {
    _autoDetectSwipes = true;
    return _onSwipeDetected.Add(owner, std::move(handler));
}

void SwipeManager::RemoveOnSwipeDetected(std::uint64_t id) {
    _onSwipeDetected.Remove(id);
}
void SwipeManager::RemoveOnSwipeDetected(const engine::Object& owner) {
    _onSwipeDetected.Remove(owner);
}

void SwipeManager::Awake() {
    engine::ClaimInstance(Instance, *this);  // a second detector goes, but still measures
    float dpi = engine::Screen::dpi();
    if (dpi == 0) dpi = DefaultDpi;
    _dpcm = dpi / DpcmFactor;
}

void SwipeManager::Update() {
    if (_autoDetectSwipes) DetectSwipe();
    GetKeyInput();
}

bool SwipeManager::IsSwiping() {
    return _swipeDirection != Swipe::None;
}

bool SwipeManager::IsSwipingDirection(Swipe s) {
    DetectSwipe();
    return _swipeDirection == s;
}

void SwipeManager::DetectSwipe() {
    if (disable) {
        // A press made while detection is off (on a popup's button) is not a swipe's: once
        // detection is back, its release must not be judged against an older press start,
        // or the tutorial's Play, or a pause's Resume, would read as a swipe.
        if (PressBegins()) _swipeEnded = true;
        return;
    }
    bool completed = GetTouchInput();
    if (!completed) completed = GetMouseInput();
    if (!completed) {
        _swipeDirection = Swipe::None;
        return;
    }
    if (_swipeEnded) return;
    const Vec2 currentSwipe = _secondPressPos - _firstPressPos;
    const float length = currentSwipe.Length() / _dpcm;
    if (length < minSwipeLength) {
        if (!triggerSwipeAtMinLength) _swipeDirection = Swipe::None;
        return;
    }
    _swipeEndTime = engine::Time::time();
    // The pixel vector times the press's duration: kept as the game has always measured it.
    _swipeVelocity = currentSwipe * (_swipeEndTime - _swipeStartTime);
    _swipeDirection = GetSwipeDirByTouch(currentSwipe);
    _swipeEnded = true;
    if (_onSwipeDetected.HasHandlers()) _onSwipeDetected.Invoke(_swipeDirection, _swipeVelocity);
}

bool SwipeManager::PressBegins() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).phase == TouchPhase::Began;
    return Input::GetMouseButtonDown();
}

bool SwipeManager::GetTouchInput() {
    if (Input::touchCount() == 0) return false;
    const engine::Touch& t = Input::GetTouch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            _firstPressPos = t.position;
            _swipeStartTime = engine::Time::time();
            _swipeEnded = false;
            return false;
        case TouchPhase::Ended:
            _secondPressPos = t.position;
            return true;
        default:
            return false;
    }
}

bool SwipeManager::GetMouseInput() {
    if (Input::GetMouseButtonDown()) {
        _firstPressPos = Input::mousePosition();
        _swipeStartTime = engine::Time::time();
        _swipeEnded = false;
        return false;
    }
    if (Input::GetMouseButtonUp()) {
        _secondPressPos = Input::mousePosition();
        return true;
    }
    return false;
}

void SwipeManager::GetKeyInput() {
    // Keys are a second way to give the same commands; switched off with the swipes.
    if (disable || !_onSwipeDetected.HasHandlers()) return;
    struct Binding {
        Key key;
        Swipe swipe;
    };
    static constexpr Binding bindings[] = {
        {Key::Left, Swipe::Left}, {Key::A, Swipe::Left}, {Key::Right, Swipe::Right},
        {Key::D, Swipe::Right},   {Key::Up, Swipe::Up},  {Key::W, Swipe::Up},
        {Key::Space, Swipe::Up},
    };
    for (const Binding& b : bindings) {
        if (!Input::GetKeyDown(b.key)) continue;
        _onSwipeDetected.Invoke(b.swipe, Vec2{});
        if (disable) return;  // a handler may have opened a popup
    }
}

Swipe SwipeManager::GetSwipeDirByTouch(Vec2 currentSwipe) const {
    const float len = currentSwipe.Length();
    const Vec2 normalised = len > 0 ? currentSwipe / len : Vec2{};
    for (const auto& [swipe, vector] : CardinalDirections)
        if (IsDirection(normalised, vector)) return swipe;
    return Swipe::None;
}

bool SwipeManager::IsDirection(Vec2 direction, Vec2 cardinalDirection) const {
    const float dot = direction.x * cardinalDirection.x + direction.y * cardinalDirection.y;
    return dot > (useEightDirections ? EightDirAngle : FourDirAngle);
}

}  // namespace beetle
