/*
 * Turns a content rating into its short text; NotSet, or a value outside the enum, leaves the
 * switch and gives the empty string.
 */
#include "platform/sdk/ad_request.h"

namespace engine::sdk {

const char* RatingName(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::G:
            return "G";
        case MaxAdContentRating::PG:
            return "PG";
        case MaxAdContentRating::T:
            return "T";
        case MaxAdContentRating::MA:
            return "MA";
        case MaxAdContentRating::NotSet:
            break;
    }
    return "";
}

}  // namespace engine::sdk
