#include "base/json/json.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/notices/rank_up.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "messages/player_messages.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/mission/seven_days_tips_manager.h"
#include "view/view_director.h"
#include "view/view_messages.h"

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
    // Its frame is titled as every tips dialog is, and the campaign's title heads the pages, once.
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_EQ(std::ranges::count(texts, "Tips"), 1);
    EXPECT_EQ(std::ranges::count(texts, "The seven-day challenge"), 1);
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
    game.Until([&] { return game.Toasted("This day has not opened yet."); }, "the locked day's toast", 3);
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
    EXPECT_TRUE(game.Toasted("Read on to the last page first."));
    EXPECT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("pager.rightButton");
    game.Back().UntilView(ViewNames::TownSevenDaysChallenge);
}

/// The stand-in keeps its players in a folder, as `./run` has it, so that both can be started again on it.
class MissionCampaignRestartFlow : protected KeptStateFolder, public MissionCampaignFlow {
public:
    MissionCampaignRestartFlow() { server.KeepStateIn(folder.Path()); }
};

// Each challenge claimed earns its points: the bonus counts them against what the open days offer, a claim moves them
// on, each rung that they reach is hers to claim, and all of it is there after a restart.
TEST_F(MissionCampaignRestartFlow, TheClaimedChallengesPointsGrowAndTheirRungsAreClaimedAndKept)
{
    game.StartInTown();
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(game.TextOf("possessionValueText"), "40 / 60 pt") << "four of the six challenges of the open days";
    EXPECT_EQ(game.TextOf("nextRewardValueText"), "10 pt to the next reward");

    game.Tap("missionScroll[0].acceptButton").UntilView(ViewNames::CommonItemReceivedDialog);
    game.Back().UntilView(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(game.TextOf("possessionValueText"), "50 / 60 pt");
    EXPECT_EQ(game.TextOf("nextRewardValueText"), "90 pt to the next reward") << "the final prize's 140";

    const int64_t tickets = ToPossession(ItemType::consumable_item, 10);
    const int64_t shards = ToPossession(ItemType::consumable_item, 5);
    game.Tap("receiveAllButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 4, "mission_ids": [91, 92]})"));
    game.Back().UntilView(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), tickets + 3) << "the rung of 20";
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 5), shards + 3) << "the rung of 50";
    EXPECT_FALSE(game.Find<CommonPushButton>("receiveAllButton")->IsInteractable());

    server.Restart(false);
    StoredSettings::Unload();
    game.Launch().StartInTown();
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(game.TextOf("possessionValueText"), "50 / 60 pt");
    EXPECT_FALSE(game.Find<CommonPushButton>("receiveAllButton")->IsInteractable()) << "the rungs stay received";
}

TEST_F(MissionCampaignFlow, ACampaignWithNoDayOpenShowsNoMissions)
{
    // One that begins tomorrow.
    server.EditDocument("/api/mission/campaign/list",
                        [](JsonValue& list) { list["campaign"]["start_at"] = "$today+1d"; });
    const ExpectedErrors noDay("No day is open");
    game.StartInTown();
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    EXPECT_FALSE(game.FindOrNull("missionScroll[0]"));
    EXPECT_GE(noDay.Count(), 1u);
}

// The sample has two growth campaigns, which count her members as they are: schedule 1 for Hinata's two looks, the
// second (2022) not owned, whose "Raise her to level 20" her level 12 is short of; and schedule 2, listed first but
// sorted last, for Aoi's first look, whose "Raise her to level 10" her level 12 has reached.
TEST_F(MissionCampaignFlow, AUnitCampaignCountsHerMembersClaimsWhatTheyReachedAndRefetchesItsDetail)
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
    EXPECT_EQ(game.TextOf("detail.missionGrid[1].achievementRateText"), "12 / 20");
    EXPECT_FALSE(game.FindOrNull("detail.missionGrid[1].acceptButton"));

    // Aoi's campaign: one avatar, hers.
    game.Tap("banners.grid[1].button");
    game.Until([&] { return game.FindOrNull("detail.singleInfo") != nullptr; }, "Aoi's campaign", 3);
    SavePicture("TownMissionUnitCampaignSingle");
    EXPECT_FALSE(game.FindOrNull("detail.singleInfo.lockObject"));
    EXPECT_FALSE(game.FindOrNull("detail.avatarLine"));
    EXPECT_EQ(game.TextOf("detail.missionGrid[0].achievementRateText"), "10 / 10");
    const int64_t coins = ToPossession(ItemType::coin, 0);
    game.Tap("detail.missionGrid[0].acceptButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 5, "mission_ids": [31]})"));
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins + 100) << "the coins that the row shows";
    const size_t beforeClaim = detailRequests();
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(ViewNames::TownMissionUnitCampaign);
    EXPECT_EQ(detailRequests(), beforeClaim + 1) << "a claim fetches the detail again";
    EXPECT_EQ(game.TextOf("detail.missionGrid[0].progressText"), "Claimed");

    // A campaign seen before comes back without a request.
    const size_t beforeReturn = detailRequests();
    game.Tap("banners.grid[0].button");
    EXPECT_EQ(detailRequests(), beforeReturn);
    EXPECT_TRUE(game.FindOrNull("detail.secondInfo.lockObject"));
}

// The campaign of a look that she lacks: single info, locked, nothing counted, and its row says why it cannot be
// played.
TEST_F(MissionCampaignFlow, AUnitCampaignOfALookSheLacksSaysSo)
{
    server.EditDocument("shared/units/avatars", [](JsonValue& avatars) {
        (*avatars.FindItem("avatar_id", JsonValue(2011)))["is_open"] = false;
    });
    game.StartInTown();
    game.Tap("growUp").UntilView(ViewNames::TownMissionUnitCampaign);
    game.Tap("banners.grid[1].button");
    game.Until([&] { return game.FindOrNull("detail.singleInfo.lockObject") != nullptr; }, "the locked look", 3);
    EXPECT_EQ(game.TextOf("detail.missionGrid[0].achievementRateText"), "0 / 10");
    game.Tap("detail.missionGrid[0].progressButton");
    game.Until([&] { return game.Toasted("You do not have this member yet."); }, "the not-owned toast", 3);
}

// A growth campaign opened again over itself: only the one on top claims.
TEST_F(MissionCampaignFlow, AUnitCampaignOverAnotherClaimsOnce)
{
    game.StartInTown();
    game.Tap("growUp").UntilView(ViewNames::TownMissionUnitCampaign);
    const size_t depth = ViewDirector::Current().Views().size();
    ViewDirector::Current().Push(ViewNames::TownMissionUnitCampaign, New<TownMissionUnitCampaignProperties>());
    game.Until([&] { return ViewDirector::Current().Views().size() == depth + 1; }, "the second campaign", 3).Settle();
    game.Tap("banners.grid[1].button");
    game.Until([&] { return game.FindOrNull("detail.singleInfo") != nullptr; }, "Aoi's campaign", 3);
    game.Tap("detail.missionGrid[0].acceptButton").UntilView(ViewNames::CommonItemReceivedDialog);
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
              JsonValue::Parse(R"({"mission_category": 4, "mission_ids": [31, 91]})"))
        << "the day's challenge, then the rung of points that her claims have reached";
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

    // The one beneath, once the other has gone, claims nothing a second time: its cell shows what stands now.
    game.Back().UntilView(ViewNames::TownSevenDaysChallenge);
    game.Tap("closeButton");
    game.Until([&] { return ViewDirector::Current().Views().size() == depth; }, "the first challenge again", 3);
    ASSERT_EQ(game.TopView(), ViewNames::TownSevenDaysChallenge);
    if (game.Find("missionScroll[0].acceptButton")->IsActiveInHierarchy())
        game.Tap("missionScroll[0].acceptButton").Settle();
    EXPECT_EQ(server.Requests("/api/mission/receive").size(), 1u);
    EXPECT_EQ(game.TopView(), ViewNames::TownSevenDaysChallenge);
}

} // namespace
} // namespace Orvel

namespace Orvel {
namespace {

// A rank-up that is waiting when a claim's answer comes shows over its rewards, and leaves them to be closed once: the
// rewards are not shown again after it.
TEST_F(MissionCampaignFlow, ARankUpOverTheChallengesRewardsShowsThemOnce)
{
    const auto& entered = Record<ViewEnter>();
    const auto received = [&] {
        return std::ranges::count_if(
            entered, [](const ViewEnter& enter) { return enter.View->Name() == ViewNames::CommonItemReceivedDialog; });
    };
    game.StartInTown();
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    game.Tap("missionScroll[0].acceptButton");
    Broker::Publish(PlayerRankUpMessage{12, 13});
    game.UntilView(ViewNames::CommonItemReceivedDialog);
    const auto rankUp = ComponentLocator::Get<RankUp>();
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up");
    game.Advance(2).Back().Until([&] { return !rankUp->IsShow(); }, "the rank-up to close").Settle();
    EXPECT_EQ(game.TopView(), ViewNames::CommonItemReceivedDialog) << "the rewards wait beneath it";
    game.Back().Settle().Advance(2).Settle();
    EXPECT_EQ(received(), 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownSevenDaysChallenge);
}

} // namespace
} // namespace Orvel
