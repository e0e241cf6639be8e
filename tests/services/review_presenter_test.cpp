// The rating prompt's presenter over the stand-in store: a request keeps the ticket the store
// hands out; a launch shows the store's prompt and the flow's end comes once the player has
// dealt with it (at once, inside the call, when there is no ticket); each ticket serves one
// launch; failures of the store still end the flow; a ticket goes with its ride scene; the
// end is raised into nothing when nobody listens; the routines end with their caller.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/review_manager.h"
#include "platform/sdk/review_store.h"
#include "platform/sdk/sdk_fixture.h"
#include "services/review_presenter.h"

namespace {

using beetle::ReviewPresenter;
using engine::sdk::ReviewErrorCode;
using engine::sdk::ReviewManager;

constexpr const char* RideScene = "Ride";

// Whoever starts the routines: the result screen, then a button.
class Caller : public engine::Component {};

class ReviewPresenterTest : public testing_support::SdkTest {
  protected:
    ReviewPresenterTest() { Use({}); }
    ~ReviewPresenterTest() override { engine_.reset(); }

    void Use(engine::sdk::ReviewSettings review) {
        engine::sdk::SdkSetup setup;
        setup.review = review;
        UseSdk(setup);
        engine().RegisterScene(RideScene, [this](engine::Scene& s) {
            s.CreateObject("ReviewPresenter").AddComponent<ReviewPresenter>();
            resultScreen = &s.CreateObject("ResultScreen").AddComponent<Caller>();
            button = &s.CreateObject("BackButton").AddComponent<Caller>();
        });
        LoadRide();
    }
    void LoadRide() {
        engine().LoadScene(RideScene);
        Step();
    }
    ReviewPresenter& presenter() { return *ReviewPresenter::Instance(); }

    // As the result screen does it: the ticket is there two frames later.
    void Prepare() {
        resultScreen->StartRoutine(presenter().RequestReviewFlow());
        Step(2);
    }
    // As a button does it: listen, then launch on its own object. Notes when the end came.
    void Launch() {
        presenter().OnFlowFinished.Add(*button, [this](ReviewPresenter& sender) {
            EXPECT_EQ(&sender, &presenter());
            sender.OnFlowFinished.Remove(*button);
            Note("finished");
        });
        Note("launch");
        button->StartRoutine(presenter().LaunchReviewFlowIfNecessary());
        Note("launched");
    }
    int Finished() const {
        int n = 0;
        for (const std::string& s : seen)
            n += s.rfind("finished@", 0) == 0;
        return n;
    }
    const std::optional<engine::sdk::RatingCard>& card() { return ReviewManager::Store().card(); }

    Caller* resultScreen = nullptr;
    Caller* button = nullptr;
};

TEST_F(ReviewPresenterTest, WithoutATicketTheFlowEndsAtOnceInsideTheLaunch) {
    Launch();
    const std::string f = std::to_string(frame());
    EXPECT_EQ(seen, (std::vector<std::string>{"launch@" + f, "finished@" + f, "launched@" + f}));
    EXPECT_FALSE(card()) << "no prompt";
}

TEST_F(ReviewPresenterTest, WithATicketTheFlowEndsOnlyOnceThePlayerHasDealtWithThePrompt) {
    Prepare();
    ASSERT_TRUE(presenter().hasTicket());
    Launch();
    EXPECT_EQ(Finished(), 0);
    ASSERT_TRUE(card()) << "the store's prompt shows";
    StepSeconds(1);
    EXPECT_EQ(Finished(), 0) << "still up";
    EXPECT_TRUE(presenter().hasTicket());

    ASSERT_TRUE(ReviewManager::Store().DismissCard(5));
    const std::uint64_t closed = frame();
    for (int i = 0; i < 5 && Finished() == 0; ++i)
        Step();
    ASSERT_EQ(Finished(), 1);
    EXPECT_GT(frame(), closed) << "on a later frame than the close";
    EXPECT_FALSE(presenter().hasTicket()) << "used once";
    Step(5);
    EXPECT_EQ(Finished(), 1) << "raised once";
    EXPECT_EQ(ReviewManager::Store().ratings(), std::vector<int>{5});
}

TEST_F(ReviewPresenterTest, APromptLeftAloneEndsTheFlowWhenTheStoreTakesItAway) {
    Prepare();
    Launch();
    StepSeconds(2);  // the stand-in's card goes by itself after a moment
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(card());
}

TEST_F(ReviewPresenterTest, AfterAPromptTheNextPressWithoutANewTicketEndsAtOnce) {
    Prepare();
    Launch();
    StepSeconds(2);
    ASSERT_EQ(Finished(), 1);
    seen.clear();
    Launch();
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(card());
}

TEST_F(ReviewPresenterTest, LeavingBeforeTheRequestHasCompletedShowsNoPromptAndEndsAtOnce) {
    resultScreen->StartRoutine(presenter().RequestReviewFlow());
    Launch();  // the same frame: the store has not answered
    EXPECT_EQ(Finished(), 1);
    Step(5);
    EXPECT_FALSE(card()) << "no prompt, even once the ticket has come";
    EXPECT_EQ(Finished(), 1);
}

TEST_F(ReviewPresenterTest, ATicketNotUsedBeforeTheRideIsLeftIsGoneInTheNextRide) {
    Prepare();
    ASSERT_TRUE(presenter().hasTicket());
    const std::uint64_t first = presenter().GetInstanceID();
    LoadRide();
    ASSERT_NE(presenter().GetInstanceID(), first) << "a new ride, a new presenter";
    EXPECT_FALSE(presenter().hasTicket());
    Launch();
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(card());
}

TEST_F(ReviewPresenterTest, FailuresOfTheStoreStillEndTheFlowAndDropTheTicket) {
    struct Case {
        const char* name;
        ReviewErrorCode request;
        ReviewErrorCode launch;
        bool ticket;
    };
    const Case cases[] = {
        {"RequestFails", ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, false},
        {"LaunchFails", ReviewErrorCode::NoError, ReviewErrorCode::InternalError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Use({c.request, c.launch});
        Prepare();
        EXPECT_EQ(presenter().hasTicket(), c.ticket);
        Launch();
        for (int i = 0; i < 5 && Finished() == 0; ++i)
            Step();
        EXPECT_EQ(Finished(), 1);
        EXPECT_FALSE(presenter().hasTicket());
        EXPECT_FALSE(card());
        EXPECT_EQ(engine().log().lines().size(), 0u) << "nothing is logged";
    }
}

TEST_F(ReviewPresenterTest, WithoutAnyListenerTheEndIsRaisedIntoNothing) {
    Launch();
    presenter().OnFlowFinished.Clear();
    button->StartRoutine(presenter().LaunchReviewFlowIfNecessary());
    Prepare();
    button->StartRoutine(presenter().LaunchReviewFlowIfNecessary());
    StepSeconds(2);
    EXPECT_FALSE(presenter().hasTicket()) << "the flow ran to its end";
    EXPECT_FALSE(card());
    EXPECT_EQ(Finished(), 1) << "only the first launch had a listener";
}

TEST_F(ReviewPresenterTest, TheRoutinesEndWithTheCallerThatStartedThem) {
    resultScreen->StartRoutine(presenter().RequestReviewFlow());
    engine::Destroy(resultScreen->gameObject());
    Step(3);
    EXPECT_FALSE(presenter().hasTicket()) << "the result screen went first";
}

TEST_F(ReviewPresenterTest, ASecondPresenterInTheRideRemovesItself) {
    ReviewPresenter& first = presenter();
    const engine::Ref<ReviewPresenter> second(
        scene().CreateObject("AnotherPresenter").AddComponent<ReviewPresenter>());
    Step();
    EXPECT_EQ(&presenter(), &first);
    EXPECT_FALSE(second) << "its object is gone";
}

}  // namespace
