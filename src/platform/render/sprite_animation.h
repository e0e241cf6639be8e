// Flip-book animation: shows its frames one after another on the object's sprite renderer,
// in game time, and calls onFinished once when a non-looping run ends. No blending.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteAnimation : public Component {
  public:
    std::vector<std::shared_ptr<const Sprite>> frames;
    float framesPerSecond = 12;
    bool loop = false;
    // Called once when the last frame has had its time. It takes the object rather than
    // capturing one, so a cloned animation calls it on the clone.
    std::function<void(GameObject&)> onFinished;

    void Start() override;
    void Update() override;
    // Its frames, and a sprite renderer on the object or below it to show them on.
    void Validate(AuthoringCheck& check) const override;

    int frameIndex() const { return index_; }
    bool finished() const { return finished_; }

  private:
    void Show(int index);

    float elapsed_ = 0;
    int index_ = 0;
    bool finished_ = false;
};

}  // namespace engine
