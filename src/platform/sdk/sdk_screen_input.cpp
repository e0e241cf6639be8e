/*
 * Lets the player work the full-screen ad and the rating card, and keeps that input from the game.
 * Take picks the covering screen and reduces the frame to one press. It remembers in pressedAt_
 * where that press began, since the release may come frames later, and hands both points to the
 * function acting for that screen. The input is emptied last, after the keys have been read.
 */
#include "platform/sdk/sdk_screen_input.h"

#include "platform/input/input_state.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/review_store.h"
#include "platform/sdk/sdk_screen_layout.h"

namespace engine::sdk {

namespace {

struct Press {
    bool began = false;
    bool ended = false;
    Vec2 at;
};

// The first touch, else the mouse's primary button.
Press ReadPress(const InputState& in) {
    if (!in.touches.empty()) {
        const Touch& t = in.touches.front();
        return {t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended, t.position};
    }
    return {in.mouseDown, in.mouseUp, in.mousePosition};
}

// A control works when the press both began and ended on it.
bool Pressed(Rect control, Vec2 from, Vec2 to) {
    return control.Contains(from) && control.Contains(to);
}

// The pointer's place and presence survive, so the game does not see the mouse jump; everything
// else returns to its default.
void Clear(InputState& input) {
    InputState empty;
    empty.mousePosition = input.mousePosition;
    empty.mousePresent = input.mousePresent;
    input = empty;
}

void ActOnAdCard(AdNetwork& ads, const InputState& input, const AdCardLayout& layout,
                 std::optional<Vec2> from, Vec2 to, bool released) {
    if (input.GetKeyDown(Key::Escape)) ads.CloseFullScreenAd();
    // A press that began before the screen appeared has no start here, so letting go of it works
    // no control.
    if (!released || !from) return;
    if (Pressed(layout.close, *from, to))
        ads.CloseFullScreenAd();
    else if (Pressed(layout.learnMore, *from, to) || Pressed(layout.poster, *from, to))
        ads.ClickFullScreenAd();
}

void ActOnRatingCard(ReviewStore& review, const InputState& input, const RatingCardLayout& layout,
                     std::optional<Vec2> from, Vec2 to, bool released) {
    // Needs a card to be up, which Take has checked. The count is read before this frame's input
    // can change it, and 0 means no star is chosen yet, so neither Enter nor the submit button
    // acts.
    const int stars = review.card()->stars;
    if (input.GetKeyDown(Key::Escape)) {
        review.DismissCard(0);
        return;
    }
    if (input.GetKeyDown(Key::Enter) && stars > 0) {
        review.DismissCard(stars);
        return;
    }
    if (!released || !from) return;
    for (int i = 0; i < 5; ++i)
        if (Pressed(layout.stars[i], *from, to)) review.ChooseStars(i + 1);
    if (Pressed(layout.notNow, *from, to))
        review.DismissCard(0);
    else if (Pressed(layout.submit, *from, to) && stars > 0)
        review.DismissCard(stars);
}

}  // namespace

bool SdkScreenInput::Take(AdNetwork& ads, ReviewStore& review, InputState& input, int screenWidth,
                          int screenHeight) {
    const bool ad = ads.screen().fullScreen.has_value();
    const bool card = review.card().has_value();
    if (!ad && !card) {
        pressedAt_.reset();
        return false;
    }
    const Press press = ReadPress(input);
    if (press.began) pressedAt_ = press.at;
    // The ad lies over everything, the rating card included.
    if (ad)
        ActOnAdCard(ads, input, LayOutAdCard(screenWidth, screenHeight), pressedAt_, press.at,
                    press.ended);
    else
        ActOnRatingCard(review, input, LayOutRatingCard(screenWidth, screenHeight), pressedAt_,
                        press.at, press.ended);
    // Cleared only after the controls have had the start point, so the next release needs a press
    // of its own.
    if (press.ended) pressedAt_.reset();
    Clear(input);
    return true;
}

}  // namespace engine::sdk
