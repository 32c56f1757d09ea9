/*
 * Sends requests from a town screen to a scripted server that refuses or drops them, and checks
 * what the player is shown and what the requester hears. A case scripts the reply first, then
 * queues the request and settles the game, and then answers the dialog that stands. The fixture's
 * counters are not reset between the steps of a case, so a later expectation includes what earlier
 * steps added. Routines that await an answer, tasks that are no request and errors handled outside
 * the queue are driven against the same supervisor.
 */
#include "app/boot/app_tasks_supervisor.h"
#include "base/containers/collections.h"
#include "core/tasks/task_queue.h"
#include "masterdata/error_table.h"
#include "messages/application_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/deck.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr const char* Path = "/api/deck/list";

/// A screen in the town makes a request.
class ApiErrorFlow : public GameFlow {
public:
    ApiErrorFlow()
    {
        game.Open(ViewNames::TemplateView);
        // Drops what opening the screen asked for, so that the request counts and id sets below
        // cover the case's own traffic.
        server.ClearRequests();
    }

    // Leaves the game where it stands, so that Queue() followed by Request() puts two requests
    // behind each other before either is sent. An answer, an error's row and a give-up are counted
    // apart, since one request can bring both a row and a give-up.
    Ref<APIRequestTask> Queue()
    {
        return QueueRequest(
                   DeckListRequest(), this, [this](const auto&) { ++answers; },
                   [this](const Row<ErrorData>& error) { errors.push_back(error->Name); })
            ->OnGivenUp(this, [this] { ++givenUp; });
    }

    // May return with the request unfinished: the game also settles on a dialog that waits for the
    // player.
    void Request()
    {
        Queue();
        game.Settle();
    }

    void RequestAndFailWith(const std::string& code)
    {
        server.FailNext(Path, 400, code);
        Request();
    }

    // A set folds repeats together, so three sendings under one id give a size of 1.
    std::set<std::string> RequestIds() const
    {
        std::set<std::string> ids;
        for (const StandIn::Request& request : server.Requests(Path))
            ids.insert(request.Header("X-VEKK-REQUEST-ID").value());
        return ids;
    }

    int answers = 0;
    int givenUp = 0;
    std::vector<std::string> errors;
};

/// What a routine that awaits the deck list came to.
struct AwaitedDecks : Shared {
    bool IsAnswered = false;
    // Set where the failure is caught, so no value means that the routine has heard of none, be it
    // still waiting or gone with its owner.
    std::optional<std::string> Error;
};

// The outcome is shared with the test, which can therefore read it while the routine waits and
// after the routine has gone.
Routine AwaitDecks(Owner owner, Ref<AwaitedDecks> outcome)
{
    try {
        const Ref<DeckListResponse> answer = co_await AwaitResponse(owner, DeckListRequest());
        outcome->IsAnswered = answer != nullptr;
    } catch (const RequestFailed& failed) {
        // A failure may come without a row, so the pointer is tested before its name is read.
        outcome->Error = failed.Error ? failed.Error->Name : "";
    }
}

TEST_F(ApiErrorFlow, ARoutineHearsTheAnswerOrTheErrorsRowAndEndsWithItsOwner)
{
    // Hands back the outcome even if the routine still waits behind a dialog; the caller looks at
    // the same object again after a tap.
    const auto await = [&](Lifetime& owner) {
        const auto outcome = New<AwaitedDecks>();
        RunRoutine(owner, AwaitDecks(owner, outcome));
        game.Settle();
        return outcome;
    };
    Lifetime owner;
    EXPECT_TRUE(await(owner)->IsAnswered);

    server.CutNext(Path, 1);
    const auto retried = await(owner);
    EXPECT_FALSE(retried->IsAnswered) << "not before the player has chosen";
    game.Tap("Retry");
    EXPECT_TRUE(retried->IsAnswered);
    EXPECT_FALSE(retried->Error);

    server.FailNext(Path, 400, "Orvel.Guild.SendGiftNotFoundError");
    const auto refused = await(owner);
    EXPECT_FALSE(refused->IsAnswered);
    EXPECT_EQ(refused->Error, "Orvel.Guild.SendGiftNotFoundError");

    server.FailNext(Path, 400, "Orvel.Guild.NotEmptyGuildError");
    // Held by pointer so that its life can end while the dialog is still unanswered. With the
    // reset after the tap, the routine would still have an owner when the request ends.
    auto doomed = std::make_unique<Lifetime>();
    const auto orphaned = await(*doomed);
    doomed.reset();
    game.Tap("primaryButton");
    EXPECT_FALSE(orphaned->IsAnswered);
    EXPECT_FALSE(orphaned->Error) << "a routine whose owner went hears nothing";
    EXPECT_EQ(game.TopView(), ViewNames::TemplateView);
}

TEST_F(ApiErrorFlow, AServerErrorIsRetriedTwiceUnderOneIdAndThenLeadsOnlyToTheTitle)
{
    // Three failures use up the first attempt and both retries, 1 + 2 = 3 requests, so no further
    // Retry is offered.
    server.ReplyNext(Path, 500, "", 3);
    Request();
    SavePicture("RetryDialog");
    game.Tap("Retry").Tap("Retry");

    EXPECT_THAT(server.Requests(Path), SizeIs(3));
    EXPECT_THAT(RequestIds(), SizeIs(1));
    EXPECT_FALSE(game.Shows("Retry"));
    game.Tap("To title");
    game.UntilView(ViewNames::TitleTop);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(givenUp, 1);
}

TEST_F(ApiErrorFlow, AnAnswerAfterARetryReachesTheScreenAndRenewsTheRetries)
{
    for (int round = 1; round <= 2; ++round) {
        // Two cut replies take both retries of a round and the third attempt is answered. Round 2
        // can pass only if the answer in round 1 set the count back.
        server.CutNext(Path, 2);
        Request();
        game.Tap("Retry").Tap("Retry");
        EXPECT_EQ(answers, round);
        EXPECT_EQ(game.TopView(), ViewNames::TemplateView);
    }
    EXPECT_EQ(givenUp, 0);
}

TEST_F(ApiErrorFlow, AnExpiredTokenIsRenewedUnseen)
{
    const auto& entered = Record<ViewEnter>();
    server.ExpireTokens();
    Request();
    EXPECT_THAT(server.RequestedPaths(), ElementsAre(Path, TokenPath, Path));
    // Sending again after a renewal takes a new id, unlike a retry by the player, which keeps the
    // old one.
    EXPECT_THAT(RequestIds(), SizeIs(2));

    RequestAndFailWith(StandIn::ApiServer::BadTokenError);
    EXPECT_EQ(answers, 2) << "The same holds when only the error's row says so";
    EXPECT_TRUE(entered.empty());
}

TEST_F(ApiErrorFlow, AServerThatRefusesEveryNewTokenIsGivenUpOn)
{
    // The refusal has no end of its own, so it is the supervisor's limit that stops the circle of
    // renewing and asking again.
    server.FailNext(Path, 401, StandIn::ApiServer::BadTokenError, StandIn::ScriptedServer::Always);
    const ExpectedErrors failed("Session Failed.");
    Request();
    EXPECT_THAT(server.Requests(TokenPath), SizeIs(AppTasksSupervisor::RetryMaxCount));
    EXPECT_TRUE(game.Shows("Your session could not be renewed."));
}

// The four errors run on one set of counters: givenUp goes 1, 2, 4, 5 while errors ends at 4,
// because the request dropped from behind the third failure is given up without a row of its own.
TEST_F(ApiErrorFlow, TheRowOfAnErrorSaysWhereThePlayerGoes)
{
    server.FailNext(Path, 400, "Orvel.Guild.SendGiftNotFoundError");
    Queue();
    Request();
    EXPECT_EQ(answers, 1) << "After an error that is the caller's own, the queue goes on";
    EXPECT_EQ(givenUp, 1);
    EXPECT_EQ(game.TopView(), ViewNames::TemplateView);

    RequestAndFailWith("Orvel.Player.SameNameError");
    EXPECT_TRUE(game.Toasted("That is already your name."));
    EXPECT_EQ(givenUp, 2) << "A toast ends the request as well";
    EXPECT_EQ(game.TopView(), ViewNames::TemplateView);

    server.FailNext(Path, 400, "Orvel.Guild.NotEmptyGuildError");
    Queue();
    Request();
    EXPECT_EQ(givenUp, 2) << "Not before the player has chosen";
    game.Tap("primaryButton");
    EXPECT_EQ(answers, 1) << "Going back drops what was queued behind";
    EXPECT_EQ(givenUp, 4) << "and tells both";
    EXPECT_EQ(game.TopView(), ViewNames::TemplateView);

    const auto& wentHome = Record<ApiErrorHandlingGoHomeMessage>();
    RequestAndFailWith("Orvel.Maintenance.ShopMaintenanceError");
    game.Tap("To home");
    EXPECT_THAT(game.Stack(), ElementsAre(ViewNames::TownHome));
    EXPECT_THAT(wentHome, SizeIs(1));
    EXPECT_THAT(errors, SizeIs(4));
    EXPECT_EQ(givenUp, 5);
}

TEST_F(ApiErrorFlow, GoingBackFromAFailureThatLeftTheScreenStaleHasItReadItselfAgain)
{
    for (const auto& [code, refreshes] :
         {std::pair{"Orvel.Guild.GuildAlreadyJoinedError", true}, std::pair{"Orvel.Guild.NotEmptyGuildError", false}}) {
        SCOPED_TRACE(code);
        RequestAndFailWith(code);
        // Taken before the tap, which closes the box: afterwards the top view is another one, and
        // the box's flag is still to be read.
        const Ref<View> box = ViewDirector::Current().TopView();
        ASSERT_EQ(box->Name(), ViewNames::CommonDialog);
        game.Tap("primaryButton");
        EXPECT_EQ(game.TopView(), ViewNames::TemplateView);
        EXPECT_EQ(box->IsRefreshingTheViewUnder(), refreshes);
    }
}

TEST_F(ApiErrorFlow, AnErrorDialogThatAScreenChangeTookAwayIsRaisedAgain)
{
    // A tap behind the dialog (the global menu's, say) may replace the whole stack before the player answers it:
    // the failed request must not then wait with nothing on screen to answer it.
    for (const char* code : {"Orvel.Guild.GuildNotFoundError", ""}) {
        SCOPED_TRACE(code);
        if (*code)
            server.FailNext(Path, 400, code);
        else
            server.ReplyNext(Path, 500, "");
        Request();
        EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);

        // Replacing from index 0 takes the dialog away with the rest of the stack while the failed
        // request is still unanswered.
        ViewDirector::Current().Replace(0, ViewNames::TemplateView);
        game.Settle();
        EXPECT_EQ(game.TopView(), ViewNames::CommonDialog) << "The failure still has its dialog";
        game.Tap("primaryButton");
        EXPECT_FALSE(TaskQueue::Instance()->HasFailureTask());
        EXPECT_EQ(game.TopView(), ViewNames::TemplateView);
    }
    // The same button goes back in the first round and retries in the second, hence one give-up
    // and one answer over both.
    EXPECT_EQ(answers, 1) << "The retry after the server error went through";
    EXPECT_EQ(givenUp, 1) << "Going back gave up the request";
}

TEST_F(ApiErrorFlow, ACodeThatTheTableLacksIsShownOnTheWayToTheTitle)
{
    const ExpectedErrors unknown("Orvel.Brand.NewError");
    RequestAndFailWith("Orvel.Brand.NewError");
    EXPECT_TRUE(game.Shows("Orvel.Brand.NewError"));
    EXPECT_TRUE(game.Shows("To title"));
    // The error callback is handed a row, and this code has none to hand over.
    EXPECT_TRUE(errors.empty());
}

// Done and failed from the start, so the queue meets a failure with no request behind it. The
// dialog shows the type's name, so renaming it means changing the expectation below.
struct DoomedTask final : ITask {
    bool IsDone() override { return true; }
    // The return type is qualified because the method's own name hides it inside the struct; in
    // the body, a name before :: is looked up without regard to functions.
    Orvel::TaskResult TaskResult() override { return TaskResult::Failure; }
    void Execute() override {}
};

TEST_F(ApiErrorFlow, AFailedTaskThatIsNoRequestIsNamedOnTheWayToARestart)
{
    AddToTaskQueue(New<DoomedTask>());
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("DoomedTask"));
    game.Tap("Restart");
    game.UntilView(ViewNames::TitleTop);
}

TEST_F(ApiErrorFlow, AFailureWhileAViewLoadsIsShownOnceItStands)
{
    const Ref<View> slow = ViewDirector::CreateView(ViewNames::TemplateView);
    // Set before the push, so that the view is still loading when the request fails.
    slow->DelayLoadFinish(2);
    ViewDirector::Current().Push(slow);
    RequestAndFailWith("Orvel.Guild.NotEmptyGuildError");
    EXPECT_TRUE(game.Shows("A guild can't be disbanded"));
}

TEST_F(ApiErrorFlow, ATaskThatWasGivenUpHearsNothingOfLaterErrors)
{
    server.ReplyNext(Path, 500, "");
    // Keeping the task alive makes the check stricter: its silence later cannot come from its
    // having been destroyed.
    const Ref<APIRequestTask> abandoned = Queue();
    game.Settle();
    AppTasksSupervisor::Instance()->GoHomeFast();

    server.FailNext("/api/deck/assignment/list", 400, "Orvel.Player.SameNameError");
    QueueRequest(DeckAssignmentListRequest());
    game.Settle();
    EXPECT_TRUE(game.Toasted("That is already your name."));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(givenUp, 1);
}

TEST_F(ApiErrorFlow, ARequestOutsideTheQueueGetsItsRowOnceTheErrorHasBeenHandled)
{
    // Waits for the handling itself, then settles so that a dialog it raised can be seen. The
    // result is empty for a code that the table lacks.
    const auto handle = [&](const std::string& code) {
        const auto handling = AppTasksSupervisor::Instance()->AsyncApiErrorHandle(code);
        game.Until([&] { return !handling->KeepWaiting(); }, "the handling");
        game.Settle();
        return handling->Result;
    };
    EXPECT_FALSE(handle("Orvel.Brand.NewError"));
    EXPECT_EQ(handle(StandIn::ApiServer::BadTokenError)->Logic, ErrorLogicType::RefreshToken);
    // The renewal belongs to the handling: the token was asked for by the time the row came back,
    // and the unknown code before it asked for nothing.
    EXPECT_THAT(server.RequestedPaths(), ElementsAre(TokenPath));
    EXPECT_EQ(game.TopView(), ViewNames::TemplateView);

    const Row<ErrorData> revoked = handle("QETH.AUTHENTICATION.DEVICE_REVOKED");
    EXPECT_TRUE(game.Shows(revoked->Message));
}

} // namespace
} // namespace Orvel
