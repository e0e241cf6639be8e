// The leaderboard popup's line that says the list is not current: the game server was out of
// reach, so the popup shows the last list it had. It reads the game services' word on that
// each frame and shows the localised text then, nothing otherwise; it loads no scores.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace beetle {

class BoardNotCurrentLine : public engine::Component {
  public:
    static constexpr const char* LocalizationTable = "StringTableCollection";
    static constexpr const char* Entry = "leaderboardNotCurrent";

    engine::Ref<engine::Text> line;  // set in the scene

    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;
    void Update() override;
    bool showing() const { return showing_; }

  private:
    std::string text_;
    bool showing_ = false;
};

}  // namespace beetle
