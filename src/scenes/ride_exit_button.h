// What the result screen's back and replay buttons share: a press plays the click, lets the
// rating prompt run first, then (online) shows the between-games ad and changes the scene.
// Offline the scene still changes and the log says why no ad came. Which scene is the
// subclass's choice; it lays out nothing.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "scenes/scenes_manager.h"

namespace beetle {

class ReviewPresenter;

class RideExitButton : public engine::Component {
  public:
    static constexpr const char* OfflineMessage = "Error. Check internet connection!";

    // Set in the scene.
    std::shared_ptr<const engine::AudioClip> clickSound;
    engine::Ref<ScenesManager> scenesManager;

    // Its sound and way out; the ride's sound, review prompt and ad service.
    void Validate(engine::AuthoringCheck& check) const override;
    // The press handler. Only the first press counts: a second would show a second ad.
    void Clicked();
    // The review presenter's flow is over (or there was nothing to show).
    void OnFlowFinished(ReviewPresenter& sender);

    bool wasPressed() const { return _pressed; }

  protected:
    virtual void ChangeScene() = 0;

  private:
    bool _pressed = false;
};

}  // namespace beetle
