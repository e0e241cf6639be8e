// Sits on the finish line: notices the first frame its line is behind the car (depth below
// 0, not at 0) and tells the level manager, once. It moves nothing itself.
#pragma once

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"

namespace beetle {

class LevelFinishChecker : public engine::Component {
  public:
    void Update() override;
    void Validate(engine::AuthoringCheck& check) const override;

  private:
    bool _notified = false;
};

}  // namespace beetle
