#include "base/containers/collections.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphics/hit_test.h"
#include "network/entities/shop/pass_entities.h"
#include "tests/support/game_flow.h"

namespace Orvel {
namespace {

// The sample campaign stands at 240 points of steps at 100 to 600; the first step's free reward is claimed, and the
// premium side is closed until a test opens it.
class MissionPassFlow : public GameFlow {
public:
    void Open()
    {
        game.StartInTown();
        const auto arguments = New<TownMissionPassProperties>();
        arguments->SetCampaignId(1);
        game.Open(ViewNames::TownMissionPass, arguments);
    }

    void OpenThePremiumSide()
    {
        server.EditDocument("/api/mission_pass/top", [](JsonValue& top) { top["campaign"]["is_purchased"] = true; });
    }

    bool CanClaimAll() { return game.Find<CommonPushButton>("receiveBulkRewardButton")->IsInteractable(); }
};

TEST_F(MissionPassFlow, AStepClaimsOnlyItsFreeRewardWhileThePremiumSideIsClosed)
{
    Open();
    EXPECT_TRUE(game.Find("lockCover")->IsActiveSelf());
    game.Tap("scroll[1].receiveButton");
    EXPECT_EQ(server.LastBody("/api/mission_pass/receive_reward"),
              JsonValue::Parse(R"({"campaign_id": 1, "reward_ids": [21]})"));
    game.UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_TRUE(game.Shows("You received these rewards.")) << "what she claimed, as every claim says it";
    game.Back().UntilView(ViewNames::TownMissionPass);
    EXPECT_TRUE(game.Find("scroll[1].receivedLabel")->IsActiveSelf());
    EXPECT_FALSE(CanClaimAll());

    // A premium side lists what it holds, and says that it needs the pass.
    game.Tap("scroll[5].premiumRewardSlots").UntilView(ViewNames::TownMissionTotalBonusDialog);
    EXPECT_TRUE(game.Shows("Premium rewards need the premium pass."));
    EXPECT_EQ(Count(game.VisibleTexts(), [](const std::string& text) { return text == "Coins"; }), 1);
}

// Each step shows its free reward over the track and each premium one in a slot of its own, the last step as the
// others, and the track is one colour from step to step: where the last step's pieces overlap, as where the others'
// meet.
TEST_F(MissionPassFlow, EveryStepShowsItsRewardsOnOneTrack)
{
    Open();
    const auto& steps = EntityRepository::Get<MissionPassEntity>()->Campaign->steps;
    ASSERT_EQ(steps.size(), 6u);
    for (size_t step = 1; step < steps.size(); ++step) {
        const std::string cell = fmt::format("scroll[{}]", step);
        EXPECT_TRUE(game.Find(cell + ".normalRewardSlot")->IsActiveSelf()) << cell;
        EXPECT_EQ(game.Find(cell)->GetComponentsInChildren<CommonItemTypeThumbnail>().size(),
                  steps[step]->rewards.size())
            << cell;
    }
    const Picture screen = Renderer::CaptureScreen();
    const auto at = [&](float x, float y) {
        const Pixel pixel = screen.At(static_cast<int>(x), screen.Height() - 1 - static_cast<int>(y));
        return std::array{pixel.r, pixel.g, pixel.b};
    };
    const Rect before = ScreenRect(*game.Find("scroll[4].rightPiece")->GetRectTransform());
    const Rect last = ScreenRect(*game.Find("scroll[5].endPiece")->GetRectTransform());
    EXPECT_EQ(at(last.Min().x + last.height / 2, last.Center().y), at(before.Max().x - 4, before.Center().y));
}

// The track opens on its first claimable step (200 points, the second); in sight from the start, it leaves the track
// there, with the step before it whole rather than cut under the labels.
TEST_F(MissionPassFlow, TheTrackOpensWithEveryStepInSightWhole)
{
    Open();
    const Rect track = ScreenRect(*game.Find("scroll")->GetRectTransform());
    const Rect first = ScreenRect(*game.Find("scroll[0]")->GetRectTransform());
    const Rect claimable = ScreenRect(*game.Find("scroll[1]")->GetRectTransform());
    EXPECT_GE(first.Min().x, track.Min().x - 1) << "the first step shows whole";
    EXPECT_LE(claimable.Max().x, track.Max().x + 1) << "the claimable step is in sight";
}

TEST_F(MissionPassFlow, ClaimAllTakesEveryStepInOrderOnceThePremiumSideIsOpen)
{
    OpenThePremiumSide();
    Open();
    EXPECT_FALSE(game.FindOrNull("lockCover"));
    game.Tap("receiveBulkRewardButton");
    EXPECT_EQ(server.LastBody("/api/mission_pass/receive_reward")["reward_ids"], JsonValue::Parse("[12, 21, 22]"));
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(ViewNames::TownMissionPass);
    EXPECT_FALSE(CanClaimAll());
}

// A pass opened again over itself, as random play found: only the one on top claims.
TEST_F(MissionPassFlow, APassOverAnotherPassClaimsOnce)
{
    Open();
    const auto arguments = New<TownMissionPassProperties>();
    arguments->SetCampaignId(1);
    game.Open(ViewNames::TownMissionPass, arguments);
    game.Tap("scroll[1].receiveButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.Requests("/api/mission_pass/receive_reward").size(), 1u);
}

// A press that began before a claim went out and ends while it is out, on the same step or on "claim all", asks for
// nothing more: the stand-in would grant nothing, and the empty grant would be shown.
class MissionPassPressDuringAClaim : public MissionPassFlow, public testing::WithParamInterface<std::string_view> {};

TEST_P(MissionPassPressDuringAClaim, AsksNothingMore)
{
    Open();
    server.HoldNext("/api/mission_pass/receive_reward");
    game.Tap("scroll[1].receiveButton").Until([&] { return server.HeldCount() == 1; }, "the claim to go out");
    const auto button = game.Find<CommonPushButton>(GetParam());
    ASSERT_TRUE(button->IsActiveInHierarchy() && button->IsInteractable());
    button->OnClickDown().Invoke();
    button->OnClickUp().Invoke();
    game.Advance(1); // the claim stays out a while
    server.Release();
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(ViewNames::TownMissionPass);
    EXPECT_EQ(server.Requests("/api/mission_pass/receive_reward").size(), 1u);
    EXPECT_TRUE(game.Find("scroll[1].receivedLabel")->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(MissionPassFlow, MissionPassPressDuringAClaim,
                         testing::Values("scroll[1].receiveButton", "receiveBulkRewardButton"));

TEST_F(MissionPassFlow, TheEventButtonLeadsToTheDailyMissionsAndTheirReturnAsksAgain)
{
    Open();
    const size_t tops = server.Requests("/api/mission_pass/top").size();
    game.Tap("eventButton").UntilView(ViewNames::TownMissionDialog);
    EXPECT_TRUE(game.Shows("Log in")) << "it opens on the daily tab";
    game.Tap("backButton").UntilView(ViewNames::TownMissionPass);
    EXPECT_EQ(server.Requests("/api/mission_pass/top").size(), tops + 1);
}

TEST_F(MissionPassFlow, ARankingEventsPassLeadsToItsEventInPlaceOfThePass)
{
    server.EditDocument("/api/mission_pass/top", [](JsonValue& top) {
        top["campaign"]["point_type"] = 2;
        top["campaign"]["ranking_event_id"] = 3;
    });
    Open();
    EXPECT_TRUE(game.Shows("To the event"));
    EXPECT_TRUE(game.Shows("Event points"));
    game.Tap("eventButton").Until([&] { return Contains(game.Stack(), "TownGameEventTop"); }, "the event's top");
    EXPECT_FALSE(Contains(game.Stack(), "TownMissionPass")) << "the event takes the pass's place";
}

TEST_F(MissionPassFlow, ACampaignThatHasEndedClosesWithItsDialog)
{
    Open();
    server.FailNext("/api/mission_pass/receive_reward", 400, "Orvel.MissionPass.OutOfPeriodError");
    game.Tap("scroll[1].receiveButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This mission pass has ended."));
    game.Tap("backButton");
    game.Until([&] { return !game.Stands(ViewNames::TownMissionPass); }, "the pass to close");
}

} // namespace
} // namespace Orvel
