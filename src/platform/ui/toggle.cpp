/*
 * Stores the on/off state and mirrors it to the checkmark; the event follows last, so listeners
 * see both already updated.
 */
#include "platform/ui/toggle.h"

#include "platform/core/game_object.h"

namespace engine {

void Toggle::Set(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (checkmark) checkmark->SetActive(isOn_);
}

}  // namespace engine
