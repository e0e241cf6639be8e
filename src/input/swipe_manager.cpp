/*
 * Measures a press from its start to its release and reports it as a swipe direction, to handlers
 * and to polling queries alike. Both routes go through DetectSwipe, which reads touch first and
 * then the mouse, checks the length in centimetres and picks the direction. The state is shared by
 * every detector in the engine, and _swipeEnded is the latch that lets one press count only once.
 * Keys skip the measuring and call the handlers directly.
 */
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

engine::Ref<SwipeManager>& SwipeManager::Instance() {
    return engine::SharedInstance<SwipeManager>();
}

SwipeManager::SharedState& SwipeManager::State() {
    return engine::Engine::Current().Context<SharedState>();
}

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

std::uint64_t SwipeManager::AddOnSwipeDetected(const engine::Object& owner,
                                               OnSwipeDetectedHandler handler) {
    // Without a handler, Update leaves detection alone and it runs only when an IsSwiping
    // direction query asks for it.
    State()._autoDetectSwipes = true;
    return State()._onSwipeDetected.Add(owner, std::move(handler));
}

// Removing handlers does not switch detection back off, so the shared direction is still refreshed
// each frame.
void SwipeManager::RemoveOnSwipeDetected(std::uint64_t id) {
    State()._onSwipeDetected.Remove(id);
}
void SwipeManager::RemoveOnSwipeDetected(const engine::Object& owner) {
    State()._onSwipeDetected.Remove(owner);
}

void SwipeManager::Awake() {
    engine::ClaimInstance(Instance(), *this);  // a second detector goes, but still measures
    float dpi = engine::Screen::dpi();
    if (dpi == 0) dpi = DefaultDpi;
    // At 72 dots per inch this is about 28.3 pixels per centimetre, so a minimum of 0.5 needs a
    // drag of about 14 pixels. It starts at 0 and DetectSwipe divides by it, so Awake must run
    // first.
    State()._dpcm = dpi / DpcmFactor;
}

void SwipeManager::Update() {
    if (State()._autoDetectSwipes) DetectSwipe();
    GetKeyInput();
}

bool SwipeManager::IsSwiping() {
    return State()._swipeDirection != Swipe::None;
}

// Runs detection itself, so polling works with no handler added; a query that completes a swipe
// also fires the event.
bool SwipeManager::IsSwipingDirection(Swipe s) {
    DetectSwipe();
    return State()._swipeDirection == s;
}

void SwipeManager::DetectSwipe() {
    if (disable) {
        // A press made while detection is off (on a popup's button) is not a swipe's: once
        // detection is back, its release must not be judged against an older press start,
        // or the tutorial's Play, or a pause's Resume, would read as a swipe.
        if (PressBegins()) State()._swipeEnded = true;
        return;
    }
    bool completed = GetTouchInput();
    if (!completed) completed = GetMouseInput();
    // A direction lasts only for the frame of the release; the next detection without one clears
    // it.
    if (!completed) {
        State()._swipeDirection = Swipe::None;
        return;
    }
    // Already reported, or no press was seen. The direction is left as it is, so repeated queries
    // in the release frame agree.
    if (State()._swipeEnded) return;
    const Vec2 currentSwipe = State()._secondPressPos - State()._firstPressPos;
    const float length = currentSwipe.Length() / State()._dpcm;
    if (length < minSwipeLength) {
        if (!triggerSwipeAtMinLength) State()._swipeDirection = Swipe::None;
        return;
    }
    State()._swipeEndTime = engine::Time::time();
    // The pixel vector times the press's duration: kept as the game has always measured it.
    State()._swipeVelocity = currentSwipe * (State()._swipeEndTime - State()._swipeStartTime);
    State()._swipeDirection = GetSwipeDirByTouch(currentSwipe);
    // Latched before the handlers run: one that asks for a direction re-enters DetectSwipe while
    // the release still reads as complete, and would otherwise fire the event again without end.
    State()._swipeEnded = true;
    if (State()._onSwipeDetected.HasHandlers())
        State()._onSwipeDetected.Invoke(State()._swipeDirection, State()._swipeVelocity);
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
            State()._firstPressPos = t.position;
            State()._swipeStartTime = engine::Time::time();
            // Opens the latch for this press; its release may now be judged.
            State()._swipeEnded = false;
            return false;
        case TouchPhase::Ended:
            State()._secondPressPos = t.position;
            return true;
        default:
            return false;
    }
}

bool SwipeManager::GetMouseInput() {
    if (Input::GetMouseButtonDown()) {
        State()._firstPressPos = Input::mousePosition();
        State()._swipeStartTime = engine::Time::time();
        State()._swipeEnded = false;
        return false;
    }
    if (Input::GetMouseButtonUp()) {
        State()._secondPressPos = Input::mousePosition();
        return true;
    }
    return false;
}

void SwipeManager::GetKeyInput() {
    // Keys are a second way to give the same commands; switched off with the swipes.
    if (disable || !State()._onSwipeDetected.HasHandlers()) return;
    struct Binding {
        Key key;
        Swipe swipe;
    };
    static constexpr Binding bindings[] = {
        {Key::Left, Swipe::Left}, {Key::A, Swipe::Left}, {Key::Right, Swipe::Right},
        {Key::D, Swipe::Right},   {Key::Up, Swipe::Up},  {Key::W, Swipe::Up},
        {Key::Space, Swipe::Up},
    };
    // Keys pressed in the same frame each fire, in table order, with a zero velocity. The shared
    // direction is not set, so IsSwiping does not see them.
    for (const Binding& b : bindings) {
        if (!Input::GetKeyDown(b.key)) continue;
        State()._onSwipeDetected.Invoke(b.swipe, Vec2{});
        if (disable) return;  // a handler may have opened a popup
    }
}

// Scales the drag to length 1 so that only its angle counts; a zero drag matches nothing and gives
// None. A drag of (4, 3) becomes (0.8, 0.6): with four directions Up wins, as 0.6 passes 0.5 and
// Up is tried before Right; with eight, neither passes 0.906 and UpRight matches at 1.4.
Swipe SwipeManager::GetSwipeDirByTouch(Vec2 currentSwipe) const {
    const float len = currentSwipe.Length();
    const Vec2 normalised = len > 0 ? currentSwipe / len : Vec2{};
    for (const auto& [swipe, vector] : CardinalDirections)
        if (IsDirection(normalised, vector)) return swipe;
    return Swipe::None;
}

bool SwipeManager::IsDirection(Vec2 direction, Vec2 cardinalDirection) const {
    const float dot = direction.x * cardinalDirection.x + direction.y * cardinalDirection.y;
    // The limits are cosines: about 60 degrees either side with four directions, 25 with eight.
    // The longer diagonal vectors reach about 50 degrees, so the straight directions must be tried
    // first.
    return dot > (useEightDirections ? EightDirAngle : FourDirAngle);
}

}  // namespace beetle
