// Delivers the frame's pointer presses, drags, releases and clicks to the topmost UI element
// that catches input, and typed text to the focused input field. The pointer is the first
// touch, or else the mouse's primary button. It draws nothing and lays nothing out.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

struct InputState;
class GameObject;
class InputField;
class Canvas;

class UiSystem {
  public:
    // Step 3 of the frame, right after input is polled.
    void DispatchPointer(const InputState& input);
    // Text the backend got from the keyboard, for the focused field (UTF-8).
    void TypeText(std::string_view characters);

    // Whether something that catches input lies under this screen point.
    bool IsOverElement(Vec2 screen) const;
    bool isPressing() const { return pressing_; }
    InputField* focusedField() const;

    // Kept by the canvases themselves as they wake and go, so hit tests need no search.
    void Register(Canvas& canvas);
    void Unregister(const Canvas& canvas);
    std::vector<Canvas*> canvases() const;

    // Kept by the fields themselves as they gain and lose focus.
    void Focus(InputField& field);
    void Unfocus(const InputField& field);

  private:
    void Press(int pointerId, Vec2 position);
    void Drag(Vec2 position);
    void Release(Vec2 position, bool mayClick);

    bool pressing_ = false;
    int pointerId_ = -1;  // the finger held, or -1 for the mouse
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Ref<GameObject> pressed_;  // whose handlers heard the press; null if none did
    Ref<InputField> focused_;
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
