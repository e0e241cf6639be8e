// The review service as the rating prompt relies on it: a request completes once, in a later
// frame, with an error code and, without error, a ticket; a launch shows our rating card and
// completes once when the player has dismissed it; a ticket serves one launch; errors come by
// the settings; a routine can wait on both.
#include <gtest/gtest.h>

#include "platform/sdk/review_manager.h"
#include "platform/sdk/review_store.h"
#include "sdk_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::SdkTest;

// Steps engine frames around the two calls of the review service: a request gives a ticket, and a
// launch spends it and puts up the card. Dismissing the card records the stars, and the launch
// completes one frame later. Ticket() runs the request half, so a test can start at the launch.
// The store's settings decide the error, how long the card stays and whether a person must dismiss
// it, and they have to be set before the call they affect.
class ReviewTest : public SdkTest {
  protected:
    ReviewStore& store() { return ReviewManager::Store(); }
    ReviewInfo Ticket() {
        const auto request = manager.RequestReviewFlow();
        // The request needs one frame to complete, so the result may be read only after this step.
        // A request that ended in an error has no info, and the caller then gets a default
        // ReviewInfo.
        Step(1, 0.25);  // steps of exact binary fractions keep sums of real time exact
        EXPECT_TRUE(request.IsDone());
        return request.Result().info.value_or(ReviewInfo{});
    }
    const ReviewManager manager{};
};

TEST_F(ReviewTest, ARequestCompletesOnceInALaterFrameWithATicketOrTheSetError) {
    for (const ReviewErrorCode error :
         {ReviewErrorCode::NoError, ReviewErrorCode::PlayStoreNotFound,
          ReviewErrorCode::InternalError}) {
        store().settings().requestError = error;
        const auto request = manager.RequestReviewFlow();
        int calls = 0;
        request.OnCompleted([&](const ReviewRequestResult&) { ++calls; });
        EXPECT_FALSE(request.IsDone()) << "completed inside the call";
        Step();
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.Result().error, error);
        EXPECT_EQ(request.Result().info.has_value(), error == ReviewErrorCode::NoError);
        // Two further frames must leave the count at 1.
        Step(2);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ReviewTest, ALaunchShowsTheCardAndCompletesWhenThePlayerDismissesIt) {
    store().settings().personDismisses = true;
    const ReviewInfo ticket = Ticket();
    const auto launch = manager.LaunchReviewFlow(ticket);
    ASSERT_TRUE(store().card());
    // With personDismisses set the card has no time limit, so ten seconds change nothing.
    StepSeconds(10);
    EXPECT_FALSE(launch.IsDone()) << "done while the card still shows";
    EXPECT_TRUE(store().DismissCard(4));
    EXPECT_FALSE(store().card());
    // The card goes at once, but the launch completes only in the next frame, so waiting code does
    // not run inside the dismissal.
    EXPECT_FALSE(launch.IsDone()) << "completed inside the dismissal";
    Step();
    ASSERT_TRUE(launch.IsDone());
    EXPECT_EQ(launch.Result(), ReviewErrorCode::NoError);
    EXPECT_EQ(store().ratings(), (std::vector<int>{4}));
    EXPECT_FALSE(store().DismissCard());
}

TEST_F(ReviewTest, WithoutAPersonTheCardGoesByItselfAfterAMoment) {
    store().settings().cardSeconds = 1.0;
    // Ticket() is evaluated first, so its step does not count towards the card's second. Three
    // steps of 0.25 make 0.75 and the card still shows; the fourth makes exactly 1.0 and takes it
    // down. The launch completes one frame after that.
    const auto launch = manager.LaunchReviewFlow(Ticket());
    Step(3, 0.25);
    EXPECT_TRUE(store().card());
    Step(1, 0.25);
    EXPECT_FALSE(store().card());
    Step(1, 0.25);
    ASSERT_TRUE(launch.IsDone());
    EXPECT_EQ(launch.Result(), ReviewErrorCode::NoError);
}

TEST_F(ReviewTest, ALaunchThatCannotShowCompletesWithAnErrorAndNoCard) {
    struct Case {
        const char* what;
        ReviewErrorCode launchError;
        bool useTicketTwice;
        bool madeUpTicket;
        ReviewErrorCode expected;
    };
    const Case cases[] = {
        {"the store refuses", ReviewErrorCode::InternalError, false, false,
         ReviewErrorCode::InternalError},
        {"a used ticket", ReviewErrorCode::NoError, true, false, ReviewErrorCode::InvalidRequest},
        {"a made-up ticket", ReviewErrorCode::NoError, false, true,
         ReviewErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        // A new engine for each case drops tickets, settings and any card left by the last one, so
        // the settings have to be made after this call.
        UseSdk({});
        store().settings().launchError = c.launchError;
        ReviewInfo ticket = Ticket();
        // Moves the number away from the one just given out, to one this store has not issued.
        if (c.madeUpTicket) ticket.ticket += 100;
        if (c.useTicketTwice) {
            manager.LaunchReviewFlow(ticket);
            // Lets the first card go by itself. If it still showed, the second launch would be
            // refused for that and not for the used ticket.
            StepSeconds(3);
        }
        const auto launch = manager.LaunchReviewFlow(ticket);
        EXPECT_FALSE(store().card()) << c.what;
        EXPECT_FALSE(launch.IsDone()) << c.what;
        Step();
        ASSERT_TRUE(launch.IsDone()) << c.what;
        EXPECT_EQ(launch.Result(), c.expected) << c.what;
    }
}

TEST_F(ReviewTest, ASecondLaunchWhileTheCardShowsIsRefused) {
    store().settings().personDismisses = true;
    const auto first = manager.LaunchReviewFlow(Ticket());
    // This launch brings a fresh ticket, so the refusal can come only from the card already
    // showing.
    const auto second = manager.LaunchReviewFlow(Ticket());
    Step();
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.Result(), ReviewErrorCode::InvalidRequest);
    EXPECT_FALSE(first.IsDone());
    EXPECT_TRUE(store().card());
}

// The rating prompt's own use: request, wait, launch with the ticket, wait.
struct Prompt : engine::Component {
    std::vector<std::string> steps;
    engine::Routine Run() {
        const ReviewManager manager{};
        const auto request = manager.RequestReviewFlow();
        co_await request;
        steps.push_back("ticket");
        // The info is there only when the request ended without error, which holds here under the
        // default settings.
        const auto launch = manager.LaunchReviewFlow(*request.Result().info);
        co_await launch;
        steps.push_back(ReviewErrorName(launch.Result()));
    }
};

TEST_F(ReviewTest, ARoutineWaitsForTheTicketAndThenForThePrompt) {
    auto& prompt = Make("prompt").AddComponent<Prompt>();
    prompt.StartRoutine(prompt.Run());
    Step(2);
    EXPECT_EQ(prompt.steps, (std::vector<std::string>{"ticket"}));
    // Nobody dismisses the card in this test, so the seconds that pass take it down and let the
    // routine go on.
    StepSeconds(3);
    EXPECT_EQ(prompt.steps, (std::vector<std::string>{"ticket", "NoError"}));
}

}  // namespace
