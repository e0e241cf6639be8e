// Where the SDK stand-ins' own screens put their parts, in screen pixels (origin bottom left):
// the full-screen ad card and the rating card. The drawing and the input that closes them
// read the same rects, so a press lands where the player sees the control.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace engine::sdk {

struct AdCardLayout {
    Rect screen;     // the card covers all of it
    Rect badge;      // "Ad", top left
    Rect close;      // top right: the countdown there until the close control replaces it
    Rect progress;   // the countdown's bar along the top
    Rect poster;     // the advertiser's picture
    Rect title;      // the advertiser's name, under the picture
    Rect line;       // one line of its message
    Rect status;     // what the countdown means: the reward to come, or that it is earned
    Rect learnMore;  // the button that takes the player to the advertiser
};

struct RatingCardLayout {
    Rect screen;  // dimmed behind the card
    Rect card;
    Rect title;
    Rect message;
    std::array<Rect, 5> stars;
    Rect notNow;
    Rect submit;
};

// For a screen of the given size in pixels; parts keep the 9:16 reference's proportions
// and stay inside the narrower side.
AdCardLayout LayOutAdCard(int screenWidth, int screenHeight);
RatingCardLayout LayOutRatingCard(int screenWidth, int screenHeight);

}  // namespace engine::sdk
