// Turns a press, drag and release (first touch, or the mouse's primary button) into one swipe
// event in four or eight directions, measured in centimetres of screen. Desktop keys give the
// same commands through the same handlers. Detection state is class-wide within an engine, as is
// the handler list.
#pragma once

#include <array>
#include <utility>

#include "input/swipe.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace beetle {

class SwipeManager : public engine::Component {
  public:
    static constexpr float EightDirAngle = 0.906f;
    static constexpr float FourDirAngle = 0.5f;
    static constexpr float DefaultDpi = 72;
    static constexpr float DpcmFactor = 2.54f;
    // Judged in this order; the first direction that matches wins.
    static constexpr std::array<std::pair<Swipe, engine::Vec2>, 8> CardinalDirections{{
        {Swipe::Up, CardinalDirection::Up},
        {Swipe::Down, CardinalDirection::Down},
        {Swipe::Right, CardinalDirection::Right},
        {Swipe::Left, CardinalDirection::Left},
        {Swipe::UpRight, CardinalDirection::UpRight},
        {Swipe::UpLeft, CardinalDirection::UpLeft},
        {Swipe::DownRight, CardinalDirection::DownRight},
        {Swipe::DownLeft, CardinalDirection::DownLeft},
    }};

    using OnSwipeDetectedHandler = engine::Event<Swipe, engine::Vec2>::Handler;

    // Set in the scene.
    float minSwipeLength = 0.5f;
    bool triggerSwipeAtMinLength = false;
    bool useEightDirections = false;
    // While true, detection (and the keys) do nothing.
    bool disable = false;

    // The current engine's one SwipeManager.
    static engine::Ref<SwipeManager>& Instance();

    // Registers a handler for its owner; detection runs every frame from then on.
    static std::uint64_t AddOnSwipeDetected(const engine::Object& owner,
                                            OnSwipeDetectedHandler handler);
    static void RemoveOnSwipeDetected(std::uint64_t id);
    static void RemoveOnSwipeDetected(const engine::Object& owner);

    static bool IsSwiping();
    bool IsSwipingUp() { return IsSwipingDirection(Swipe::Up); }
    bool IsSwipingDown() { return IsSwipingDirection(Swipe::Down); }
    bool IsSwipingLeft() { return IsSwipingDirection(Swipe::Left); }
    bool IsSwipingRight() { return IsSwipingDirection(Swipe::Right); }
    bool IsSwipingUpLeft() { return IsSwipingDirection(Swipe::UpLeft); }
    bool IsSwipingUpRight() { return IsSwipingDirection(Swipe::UpRight); }
    bool IsSwipingDownLeft() { return IsSwipingDirection(Swipe::DownLeft); }
    bool IsSwipingDownRight() { return IsSwipingDirection(Swipe::DownRight); }

    void Awake() override;
    void Update() override;

    // What detection keeps between frames, one per engine.
    struct SharedState {
        engine::Event<Swipe, engine::Vec2> _onSwipeDetected;
        engine::Vec2 _swipeVelocity;
        float _dpcm = 0;
        float _swipeStartTime = 0;
        float _swipeEndTime = 0;
        bool _autoDetectSwipes = false;
        // No press yet: a release with no press seen gives nothing.
        bool _swipeEnded = true;
        Swipe _swipeDirection = Swipe::None;
        engine::Vec2 _firstPressPos;
        engine::Vec2 _secondPressPos;
    };

    // The class-wide state, for tests and the trace.
    static Swipe lastDirection() { return State()._swipeDirection; }
    static engine::Vec2 lastVelocity() { return State()._swipeVelocity; }
    static float dotsPerCentimetre() { return State()._dpcm; }

    // The direction of a drag vector in pixels (tests judge the boundaries through it).
    Swipe GetSwipeDirByTouch(engine::Vec2 currentSwipe) const;

  private:
    static SharedState& State();
    void DetectSwipe();
    static bool PressBegins();
    bool GetTouchInput();
    bool GetMouseInput();
    void GetKeyInput();
    bool IsDirection(engine::Vec2 direction, engine::Vec2 cardinalDirection) const;
    bool IsSwipingDirection(Swipe s);
};

}  // namespace beetle
