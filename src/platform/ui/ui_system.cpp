/*
 * Turns each frame's touch or mouse state into press, drag, release and click calls, and holds the
 * keyboard focus. One pointer is followed at a time: Press remembers the owner under it, and later
 * events go to that owner wherever the pointer moves, until Release forgets it. Each dispatch
 * makes at most one of these steps. Focus and Unfocus are called back by the input fields, so
 * focused_ follows their own state.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/game_object.h"
#include "platform/input/input_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_hit_test.h"

namespace engine {

namespace {
GameObject* OwnerAt(Vec2 screen) {
    GameObject* hit = UiHitTest::TopmostAt(screen);
    return hit ? UiHitTest::HandlerOwnerFor(*hit) : nullptr;
}

const Touch* FindTouch(const InputState& input, int fingerId) {
    for (const Touch& t : input.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}
}  // namespace

void UiSystem::Register(Canvas& canvas) {
    // Registering a canvas twice has no effect; a duplicate entry would have it searched twice.
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(const Canvas& canvas) {
    // Also sweeps out references whose canvas no longer exists.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (const auto& c : canvases_)
        if (Canvas* p = c.get(); p && p->isActiveAndEnabled()) out.push_back(p);
    return out;
}

void UiSystem::DispatchPointer(const InputState& input) {
    // Hit tests need this frame's screen even before the canvases have run their Update.
    for (Canvas* c : UiHitTest::RootCanvasesTopFirst())
        c->Refresh();

    // A finger is followed by its id, so other fingers are ignored until this one is released.
    if (pressing_ && pointerId_ >= 0) {
        const Touch* t = FindTouch(input, pointerId_);
        if (!t) {
            Release(lastPosition_, false);  // the finger vanished without a report
        } else if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            // A cancelled touch still sends the pointer-up, so handlers can finish, but never a
            // click.
            Release(t->position, t->phase == TouchPhase::Ended);
        } else if (!(t->position == lastPosition_)) {
            Drag(t->position);
        }
        return;
    }
    if (pressing_) {
        // A button that is no longer held without a reported mouseUp, as when the release was
        // missed, ends the press without a click.
        if (input.mouseUp || !input.mouseHeld) {
            Release(input.mousePosition, input.mouseUp);
        } else if (!(input.mousePosition == lastPosition_)) {
            Drag(input.mousePosition);
        }
        return;
    }
    // Touch screens often echo touches as mouse events; the touch wins.
    if (!input.touches.empty()) {
        const Touch& first = input.touches.front();
        // Only a touch that has just begun starts a press. A finger that was already down during
        // an earlier gesture does not start one when that gesture ends.
        if (first.phase == TouchPhase::Began) Press(first.fingerId, first.position);
    } else if (input.mouseDown) {
        Press(-1, input.mousePosition);
    }
}

void UiSystem::Press(int pointerId, Vec2 position) {
    // Looked up before the field's edit ends, because onEndEdit listeners may change the UI and
    // the press belongs to what was on top when it happened.
    GameObject* owner = OwnerAt(position);
    // A press anywhere but on the field being edited ends its edit.
    if (InputField* field = focused_.get(); field && owner != &field->gameObject())
        field->DeactivateInputField();

    // Set even when nothing was hit: the gesture is then followed silently to its end, and sliding
    // onto a control does not press it.
    pressing_ = true;
    pointerId_ = pointerId;
    pressPosition_ = lastPosition_ = position;
    pressed_ = owner;
    if (!owner) return;
    const PointerEvent e{pointerId, position, position, {}};
    for (PointerHandler* h : UiHitTest::ListeningHandlers(*owner))
        h->OnPointerDown(e);
}

void UiSystem::Drag(Vec2 position) {
    // Built before lastPosition_ is overwritten, since the delta needs the old value: from (10,
    // 10) to (14, 10) it is (4, 0).
    const PointerEvent e{pointerId_, position, pressPosition_, position - lastPosition_};
    lastPosition_ = position;
    if (GameObject* owner = pressed_.get())
        for (PointerHandler* h : UiHitTest::ListeningHandlers(*owner))
            h->OnDrag(e);
}

void UiSystem::Release(Vec2 position, bool mayClick) {
    const PointerEvent e{pointerId_, position, pressPosition_, position - lastPosition_};
    // The press is cleared before any handler runs, so isPressing() is already false inside
    // OnPointerUp and OnPointerClick.
    pressing_ = false;
    GameObject* owner = pressed_.get();
    pressed_.Reset();
    if (!owner) return;
    // Judged before anyone hears the release, so a handler that closes a popup on pointer-up
    // does not turn the click into one on whatever lay beneath.
    const bool click = mayClick && OwnerAt(position) == owner;
    for (PointerHandler* h : UiHitTest::ListeningHandlers(*owner))
        h->OnPointerUp(e);
    if (!click) return;
    // The list is fetched anew, so a handler that became unavailable during OnPointerUp gets no
    // click.
    for (PointerHandler* h : UiHitTest::ListeningHandlers(*owner))
        h->OnPointerClick(e);
}

void UiSystem::TypeText(std::string_view characters) {
    InputField* field = focused_.get();
    // Text for a field that is inactive or disabled is dropped, though the field keeps the focus.
    if (field && field->isActiveAndEnabled()) field->Type(characters);
}

bool UiSystem::IsOverElement(Vec2 screen) const {
    return UiHitTest::TopmostAt(screen) != nullptr;
}

InputField* UiSystem::focusedField() const {
    return focused_.get();
}

void UiSystem::Focus(InputField& field) {
    if (focused_.get() == &field) return;
    // The old field's edit ends first: its deactivation calls Unfocus, which empties focused_, and
    // raises its onEndEdit. Storing the new field earlier would leave Unfocus with nothing to
    // match.
    if (InputField* old = focused_.get()) old->DeactivateInputField();
    focused_ = &field;
}

void UiSystem::Unfocus(const InputField& field) {
    // The comparison keeps a field that is not the focused one from clearing another field's
    // focus.
    if (focused_.get() == &field) focused_.Reset();
}

}  // namespace engine
