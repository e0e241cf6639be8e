// The audience rules by the player's age: the highest content rating, the under-age-of-consent
// tag and the child-directed tag of each request. An age of 0 means none was entered yet.
#include "platform/store/pref_store.h"
#include "scenes/age_verifier.h"
#include "services/ad_manager.h"

namespace beetle {

namespace {
constexpr int AgeOfConsent = 13;
}  // namespace

engine::sdk::MaxAdContentRating AdManager::GetMaxAdContentRating(int age) {
    using Rating = engine::sdk::MaxAdContentRating;
    if (age >= 16) return Rating::MA;
    if (age >= 12) return Rating::T;
    if (age >= 7) return Rating::PG;
    return Rating::G;
}

engine::sdk::TagForUnderAgeOfConsent AdManager::GetTagForUnderAgeOfConsent(int age) {
    using Tag = engine::sdk::TagForUnderAgeOfConsent;
    return age < AgeOfConsent ? Tag::True : Tag::False;
}

engine::sdk::AdRequest AdManager::BuildAdRequest() {
    // Read at every request, so an age entered after start-up counts from the next one.
    const int age = engine::Prefs::GetInt(AgeVerifier::UserAgeKey, 0);
    engine::sdk::AdRequest request;
    request.tagForChildDirectedTreatment = age < AgeOfConsent;
    return request;
}

}  // namespace beetle
