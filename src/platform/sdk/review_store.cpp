/*
 * Runs a review from ticket to rating. A request puts a new ticket in unused_; a launch takes it
 * out, shows the card and keeps the operation's source in launching_ until DismissCard schedules
 * the answer. card_ and launching_ are set and cleared together, so at most one launch is open at
 * a time.
 */
#include "platform/sdk/review_store.h"

#include <algorithm>
#include <utility>

#include "platform/sdk/answer_queue.h"

namespace engine::sdk {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enum.
    return "InternalError";
}

ReviewStore::ReviewStore(AnswerQueue& answers, ReviewSettings settings)
    : answers_(answers), settings_(std::move(settings)) {}

Operation<ReviewRequestResult> ReviewStore::RequestReviewFlow() {
    OperationSource<ReviewRequestResult> source;
    ReviewRequestResult result;
    result.error = settings_.requestError;
    if (result.error == ReviewErrorCode::NoError) {
        // Tickets count from 1, so a default ReviewInfo, with ticket 0, can never launch.
        result.info = ReviewInfo{++lastTicket_};
        unused_.insert(lastTicket_);
    }
    answers_.Schedule(0, [source, result] { source.Complete(result); });
    return source.operation();
}

Operation<ReviewErrorCode> ReviewStore::LaunchReviewFlow(const ReviewInfo& info) {
    OperationSource<ReviewErrorCode> source;
    ReviewErrorCode error = settings_.launchError;
    // The card is tested first, so a launch refused because one is showing does not spend its
    // ticket. The erase both checks the ticket and uses it up.
    if (error == ReviewErrorCode::NoError && (card_ || unused_.erase(info.ticket) == 0))
        error = ReviewErrorCode::InvalidRequest;
    if (error != ReviewErrorCode::NoError) {
        answers_.Schedule(0, [source, error] { source.Complete(error); });
        return source.operation();
    }
    card_.emplace();
    launching_ = source;
    cardShownAt_ = answers_.now();
    return source.operation();
}

bool ReviewStore::DismissCard(int stars) {
    if (!card_) return false;
    // The argument is what counts, not the stars picked on the card; closing without a rating
    // records 0.
    ratings_.push_back(std::clamp(stars, 0, 5));
    card_.reset();
    // The flow is over when the card has gone: the answer follows on a later frame.
    answers_.Schedule(0, [source = *launching_] { source.Complete(ReviewErrorCode::NoError); });
    launching_.reset();
    return true;
}

bool ReviewStore::ChooseStars(int stars) {
    if (!card_) return false;
    card_->stars = std::clamp(stars, 1, 5);
    return true;
}

void ReviewStore::Advance() {
    // A card shown at 10.0 with cardSeconds at 1.5 goes on the first call at 11.5 or later,
    // recorded as 0 stars.
    if (card_ && !settings_.personDismisses &&
        answers_.now() - cardShownAt_ >= settings_.cardSeconds)
        DismissCard();
}

}  // namespace engine::sdk
