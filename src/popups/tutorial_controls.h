// Which ways to play the first ride's tutorial shows: the swipes always (a finger or the mouse
// makes them), the key caps only where a keyboard has been used or no touch screen exists, so
// a phone shows hands alone and a desktop its keys. It decides what shows, nothing else.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace beetle {

class TutorialControls : public engine::Component {
  public:
    // Set in the scene: each section's key caps (with the "or" before them), and its swipe
    // picture, which stands beside the keys or, alone, in the middle.
    std::vector<engine::Ref<engine::GameObject>> keyCaps;
    std::vector<engine::Ref<engine::RectTransform>> swipes;
    float swipeXBesideKeys = -200;
    float swipeXAlone = 0;

    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;
    // Every frame, so a key pressed while the card is open brings its caps at once.
    void Update() override;

    static bool ShowsKeys(bool touchScreen, bool keyboardUsed, bool touchUsed);
    bool keysShown() const { return _keysShown; }

  private:
    void Apply(bool keys);
    bool _keysShown = false;
    bool _applied = false;
};

}  // namespace beetle
