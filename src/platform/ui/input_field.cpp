/*
 * Filters, edits and reports the text of one input field. Typed and assigned text both pass
 * through Accepted, which builds the candidate string; onValueChanged is raised only when the
 * stored text differs afterwards. Focus is held twice, as focused_ here and as the reference in
 * UiSystem, so activating, deactivating and destroying the field update both. Lengths are counted
 * in UTF-8 characters, while the string itself is cut and extended by bytes.
 */
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"

namespace engine {

namespace {
// UTF-8 marks every byte after a character's first with the top bits 10, so masking with 0xC0
// tells the two kinds apart.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Counts only the bytes that begin a character: "aé" is three bytes but counts as 2.
std::size_t CharacterCount(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// The byte length of the UTF-8 character starting at i.
std::size_t CharacterLength(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && IsContinuation(static_cast<unsigned char>(s[i + n])))
        ++n;
    return n;
}
}  // namespace

// Appends character by character to its own copy of the text. With IntegerNumber, a limit of 3 and
// "1" as base, typing "-2a34" gives "123": the minus is refused because the text is no longer
// empty, "a" is skipped without using up the limit, and "4" meets the full field.
std::string InputField::Accepted(std::string base, std::string_view characters) const {
    std::size_t count = CharacterCount(base);
    for (std::size_t i = 0; i < characters.size();) {
        const std::size_t len = CharacterLength(characters, i);
        const std::string_view ch = characters.substr(i, len);
        i += len;
        // The limit only stops growth; a base that is already longer comes back uncut.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (contentType == InputContentType::IntegerNumber) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            const bool sign = ch == "-" && base.empty();
            if (!digit && !sign) continue;
        } else if (ch.size() == 1 && (ch[0] == '\n' || ch[0] == '\r')) {
            continue;  // one line only: Enter ends the edit instead
        }
        base.append(ch);
        ++count;
    }
    return base;
}

void InputField::SetText(std::string_view text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) onValueChanged.Invoke(text_);
}

// Starts from an empty base, so the limit applies to the new text alone and a leading minus can
// pass.
void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Accepted({}, text);
}

void InputField::Type(std::string_view characters) {
    std::string next = Accepted(text_, characters);
    // Nothing got through the filter or the limit, so listeners hear nothing.
    if (next == text_) return;
    text_ = std::move(next);
    onValueChanged.Invoke(text_);
}

void InputField::DeleteLastCharacter() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the character's first byte, so a multi-byte character
    // goes whole and no broken UTF-8 tail stays behind.
    std::size_t start = text_.size() - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text_[start])))
        --start;
    text_.erase(start);
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable) return;
    focused_ = true;
    Engine::Current().ui().Focus(*this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns at the
    // check above and onEndEdit is not raised twice.
    focused_ = false;
    Engine::Current().ui().Unfocus(*this);
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    if (!focused_) return;
    // Backspace comes before Enter, so if both go down in one frame onEndEdit carries the
    // shortened text.
    if (Input::GetKeyDown(Key::Backspace)) DeleteLastCharacter();
    if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

// Gives up the focus without raising onEndEdit: destroying the field is not treated as finishing
// the edit.
void InputField::OnDestroy() {
    if (focused_) {
        focused_ = false;
        Engine::Current().ui().Unfocus(*this);
    }
}

}  // namespace engine
