// A one-line text entry: a click focuses it, typed characters are filtered by its content type
// and cut at its character limit, Backspace deletes, Enter or a press elsewhere ends the edit.
// Typed text reaches it through UiSystem::TypeText; it shows nothing by itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Selectable {
  public:
    using ContentType = InputContentType;

    int characterLimit = 0;  // in characters (not bytes); 0 means none
    InputContentType contentType = InputContentType::Standard;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered and cut like typing; raises onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Appends what the player typed (UTF-8) as far as the filter and the limit allow.
    void Type(std::string_view characters);
    void DeleteLastCharacter();

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: raises onEndEdit with the text, if it was focused.
    void DeactivateInputField();

    void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }
    void Update() override;
    void OnDestroy() override;

  private:
    // The text as it would be after appending these characters.
    std::string Accepted(std::string base, std::string_view characters) const;
    bool focused_ = false;
    std::string text_;
};

}  // namespace engine
