#include "base/json/json.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/mission/seven_days_tips_manager.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

// The sample campaign has days 1 to 3 open, and only day 3 has a mission to claim; its tips have two pages.
class MissionCampaignFlow : public GameFlow {
public:
    /// The tips open on top of it the first time.
    void OpenTheChallenge(std::string_view onTop) { game.Tap("campaignMissionsButton").UntilView(onTop); }
};

TEST_F(MissionCampaignFlow, TheChallengeOpensOnTheDayToClaimAndShowsItsTipsUntilTheirLastPage)
{
    game.StartInTown();
    OpenTheChallenge(ViewNames::TutorialTipsDialog);
    // The first visit pages through the tips; only their last page lets them close, and is remembered.
    game.Tap("pager.rightButton").Tap("dialog.backButton");
    game.UntilView(ViewNames::TownSevenDaysChallenge);
    EXPECT_TRUE(ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->HasTips(1));

    EXPECT_EQ(game.TextOf("missionScroll[0].titleText"), "Clear 6 stages");
    game.Tap("missionScroll[0].acceptButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 4, "mission_ids": [31]})"));
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(game.TextOf("missionScroll[0].progressText"), "Claimed") << "the day stays chosen after the refetch";

    // A day that has not opened says so, and changes nothing.
    game.Tap("dayScroll[4]");
    game.Until([&] { return game.Shows("This day has not opened yet."); }, "the locked day's toast", 3);
    EXPECT_EQ(game.TextOf("missionScroll[0].titleText"), "Clear 6 stages");

    // Tips that have been read do not open by themselves again.
    game.Tap("closeButton").UntilView(ViewNames::TownHome);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(game.TopView(), ViewNames::TownSevenDaysChallenge);
}

// Before their last page the first tips say why the back key does not close them; after it, it does.
TEST_F(MissionCampaignFlow, TheBackKeyOnTheFirstTipsSaysWhyUntilTheLastPage)
{
    game.StartInTown();
    OpenTheChallenge(ViewNames::TutorialTipsDialog);
    game.Back();
    EXPECT_TRUE(game.Shows("Read on to the last page first."));
    EXPECT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("pager.rightButton");
    game.Back().UntilView(ViewNames::TownSevenDaysChallenge);
}

TEST_F(MissionCampaignFlow, ACampaignWithNoDayOpenShowsNoMissions)
{
    server.EditDocument("/api/mission/campaign/list", [](JsonValue& list) {
        for (JsonValue& day : list["campaign"]["day_groups"].Items())
            day["is_locked"] = true;
    });
    const ExpectedErrors noDay("No day is open");
    game.StartInTown();
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    EXPECT_FALSE(game.FindOrNull("missionScroll[0]"));
    EXPECT_GE(noDay.Count(), 1u);
}

// The sample has two growth campaigns: schedule 1 for two avatars, the second (2022) not owned, with mission 21 to
// claim; and schedule 2, listed first but sorted last, for one avatar the player does not have.
TEST_F(MissionCampaignFlow, AUnitCampaignClaimsForOwnedAvatarsAndRefetchesItsDetail)
{
    const auto detailRequests = [&] { return server.Requests("/api/mission/unit_campaign/detail").size(); };
    game.StartInTown();
    game.Tap("growUp").UntilView(ViewNames::TownMissionUnitCampaign);
    EXPECT_EQ(server.LastBody("/api/mission/unit_campaign/detail"), JsonValue::Parse(R"({"schedule_id": 1})"));
    EXPECT_TRUE(game.FindOrNull("banners.grid[0].selectedObject"));
    // Two avatars, the smaller id first; only the one not owned is locked.
    EXPECT_FALSE(game.FindOrNull("detail.firstInfo.lockObject"));
    EXPECT_TRUE(game.FindOrNull("detail.secondInfo.lockObject"));
    EXPECT_FALSE(game.FindOrNull("detail.singleInfo"));
    EXPECT_EQ(game.TextOf("detail.missionGrid[0].progressText"), "Claimed");
    EXPECT_EQ(game.TextOf("detail.missionGrid[1].achievementRateText"), "20 / 20");

    const int64_t giftBoxes = ToPossession(ItemType::consumable_item, 17);
    game.Tap("detail.missionGrid[1].acceptButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 5, "mission_ids": [21]})"));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 17), giftBoxes + 1) << "the Lucky Gift Box that the row shows";
    const size_t beforeClaim = detailRequests();
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(ViewNames::TownMissionUnitCampaign);
    EXPECT_EQ(detailRequests(), beforeClaim + 1) << "a claim fetches the detail again";
    EXPECT_EQ(game.TextOf("detail.missionGrid[1].progressText"), "Claimed");

    // The campaign of one avatar the player lacks: single info, locked, and its row says why it cannot be played.
    game.Tap("banners.grid[1].button");
    SavePicture("TownMissionUnitCampaignSingle");
    EXPECT_TRUE(game.FindOrNull("detail.singleInfo.lockObject"));
    EXPECT_FALSE(game.FindOrNull("detail.avatarLine"));
    EXPECT_EQ(game.TextOf("detail.missionGrid[0].achievementRateText"), "4 / 10");
    game.Tap("detail.missionGrid[0].progressButton");
    game.Until([&] { return game.Shows("You do not have this member yet."); }, "the not-owned toast", 3);

    // A campaign seen before comes back without a request.
    const size_t beforeReturn = detailRequests();
    game.Tap("banners.grid[0].button");
    EXPECT_EQ(detailRequests(), beforeReturn);
    EXPECT_TRUE(game.FindOrNull("detail.secondInfo.lockObject"));
}

// A growth campaign opened again over itself: only the one on top claims.
TEST_F(MissionCampaignFlow, AUnitCampaignOverAnotherClaimsOnce)
{
    game.StartInTown();
    game.Tap("growUp").UntilView(ViewNames::TownMissionUnitCampaign);
    const size_t depth = ViewDirector::Current().Views().size();
    ViewDirector::Current().Push(ViewNames::TownMissionUnitCampaign, New<TownMissionUnitCampaignProperties>());
    game.Until([&] { return ViewDirector::Current().Views().size() == depth + 1; }, "the second campaign", 3).Settle();
    game.Tap("detail.missionGrid[1].acceptButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.Requests("/api/mission/receive").size(), 1u);
}

// A mission screen beneath another, the pickup beneath the challenge opened over its exchange, leaves the challenge's
// claims to the challenge.
TEST_F(MissionCampaignFlow, TheChallengeOverAPickupClaimsOnce)
{
    game.StartInTown();
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    game.Tap("missionPickupButton").UntilView(ViewNames::TownMissionPickup);
    game.Tap("exchangeTransitionButton").UntilView(ViewNames::TownShopTop);
    const auto challenge = New<TownSevenDaysChallengeProperties>();
    challenge->ScheduleId = 1;
    ViewDirector::Current().Push(ViewNames::TownSevenDaysChallenge, challenge);
    game.UntilView(ViewNames::TownSevenDaysChallenge);

    game.Tap("receiveAllButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.Requests("/api/mission/receive").size(), 1u);
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 4, "mission_ids": [31]})"));
}

// A challenge opened again over itself, as random play found: only the one on top claims what its cell asks for.
TEST_F(MissionCampaignFlow, TheChallengeOverAnotherChallengeClaimsOnce)
{
    game.StartInTown();
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    const size_t depth = ViewDirector::Current().Views().size();
    const auto challenge = New<TownSevenDaysChallengeProperties>();
    challenge->ScheduleId = 1;
    ViewDirector::Current().Push(ViewNames::TownSevenDaysChallenge, challenge);
    game.Until([&] { return ViewDirector::Current().Views().size() == depth + 1; }, "the second challenge", 3).Settle();

    game.Tap("missionScroll[0].acceptButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.Requests("/api/mission/receive").size(), 1u);
}

} // namespace
} // namespace Orvel
