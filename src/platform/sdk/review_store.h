// The stand-in app store's review service: hands out tickets, and for a launch shows a rating
// card of our own until the player dismisses it. Each operation completes once, through the
// answer queue. Game code reaches it through ReviewManager; the window reads card() and
// dismisses through DismissCard.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/operation.h"
#include "platform/sdk/review_settings.h"
#include "platform/sdk/review_types.h"

namespace engine::sdk {

class AnswerQueue;

struct RatingCard {
    std::string title = "Enjoying Beetle?";
    std::string message = "Tap a star to rate the game, or close this card.";
    int stars = 0;  // chosen so far, 0 to 5
};

class ReviewStore {
  public:
    ReviewStore(AnswerQueue& answers, ReviewSettings settings);
    ReviewStore(const ReviewStore&) = delete;
    ReviewStore& operator=(const ReviewStore&) = delete;

    ReviewSettings& settings() { return settings_; }

    Operation<ReviewRequestResult> RequestReviewFlow();
    // Completes when the card has been dismissed (no error), or at once with an error for a
    // ticket that was never handed out or is used already, or while another card shows.
    Operation<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info);

    const std::optional<RatingCard>& card() const { return card_; }
    // The player's stars (0 to 5) before the close; false when no card shows.
    bool DismissCard(int stars = 0);
    // The stars the player picks on the card before submitting (1 to 5); false when no card
    // shows.
    bool ChooseStars(int stars);
    // Stars the player has given, across launches: for tests and traces.
    const std::vector<int>& ratings() const { return ratings_; }

    // Lets the simulated player dismiss the card; the engine calls it each frame.
    void Advance();

  private:
    AnswerQueue& answers_;
    ReviewSettings settings_;
    std::uint64_t lastTicket_ = 0;
    std::set<std::uint64_t> unused_;
    std::optional<RatingCard> card_;
    std::optional<OperationSource<ReviewErrorCode>> launching_;
    double cardShownAt_ = 0;
    std::vector<int> ratings_;
};

}  // namespace engine::sdk
