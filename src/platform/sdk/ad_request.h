// What goes with ad requests: the network-wide request configuration (the highest content
// rating allowed and the under-age-of-consent tag) and the request of one ad (the
// child-directed tag). Plain values; the ad network keeps the configuration in force.
#pragma once

namespace engine::sdk {

enum class MaxAdContentRating { NotSet, G, PG, T, MA };
enum class TagForUnderAgeOfConsent { NotSet, False, True };

// "G", "PG", "T", "MA", or "" for NotSet.
const char* RatingName(MaxAdContentRating rating);

struct RequestConfiguration {
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::NotSet;
    TagForUnderAgeOfConsent tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::NotSet;
    constexpr bool operator==(const RequestConfiguration&) const = default;
};

struct AdRequest {
    bool tagForChildDirectedTreatment = false;
    constexpr bool operator==(const AdRequest&) const = default;
};

}  // namespace engine::sdk
