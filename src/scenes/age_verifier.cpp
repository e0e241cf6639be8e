#include "scenes/age_verifier.h"

#include <charconv>
#include <string>

#include "platform/core/authoring_check.h"
#include "platform/store/pref_store.h"

namespace beetle {

void AgeVerifier::Validate(engine::AuthoringCheck& check) const {
    check.Require(input, "input");
    check.Require(loginButton, "loginButton");
    check.Require(scenesManager, "scenesManager");
    check.Require(loadingPanel, "loadingPanel");
}

void AgeVerifier::Start() {
    if (engine::Prefs::GetInt(UserAgeKey, 0) != 0) {
        scenesManager->ReturnButton();
        return;
    }
    loadingPanel->Hide();
    UpdateLoginButton();
}

void AgeVerifier::PadClicked(int digit) {
    if (digit < 0 || digit > 9) return;  // not a key of the pad
    const std::string& typed = input->text();
    if (digit == 0 && typed.empty()) return;  // no leading zero
    if (typed.size() < static_cast<std::size_t>(MaxDigits))
        input->SetText(typed + std::to_string(digit));
    UpdateLoginButton();
}

void AgeVerifier::EraseClicked() {
    if (input->text().empty()) return;
    input->DeleteLastCharacter();
    UpdateLoginButton();
}

void AgeVerifier::UpdateLoginButton() {
    loginButton->interactable = EnteredAge() >= MinimumAge;
}

void AgeVerifier::LoginClicked() {
    const int age = EnteredAge();
    // The button is off below the minimum; a call that comes anyway stores nothing.
    if (age < MinimumAge) return;
    // Not saved here: the store is written when the app quits, or by the next save.
    engine::Prefs::SetInt(UserAgeKey, age);
    scenesManager->ReturnButton();
}

int AgeVerifier::EnteredAge() const {
    const std::string& typed = input->text();
    int age = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), age);
    if (error != std::errc{} || end != typed.data() + typed.size()) return 0;
    return age;
}

}  // namespace beetle
