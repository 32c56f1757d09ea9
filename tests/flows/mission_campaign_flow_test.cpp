#include "core/objects/component_locator.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/mission/mission_campaign_properties.h"
#include "town/mission/seven_days_tips_manager.h"

namespace Orvel {
namespace {

// The sample campaign has days 1 to 3 open, and only day 3 has a mission to claim; its tips have two pages.
class MissionCampaignFlow : public GameFlow {
public:
    /// The tips open on top of it the first time.
    void OpenTheChallenge(std::string_view onTop) { game.Tap("campaignMissionsButton").UntilView(onTop).Advance(1); }
};

TEST_F(MissionCampaignFlow, TheChallengeOpensOnTheDayToClaimAndShowsItsTipsUntilTheirLastPage)
{
    game.StartInTown();
    OpenTheChallenge(ViewNames::TutorialTipsDialog);
    // The first visit pages through the tips; only their last page lets them close, and is remembered.
    game.Tap("pager.rightButton").Advance(0.5).Tap("dialog.backButton");
    game.UntilView(ViewNames::TownSevenDaysChallenge).Advance(0.5);
    EXPECT_TRUE(ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->HasTips(1));

    EXPECT_EQ(game.TextOf("missionScroll[0].titleText"), "Clear 6 stages");
    game.Tap("missionScroll[0].acceptButton");
    EXPECT_EQ(server.LastBody("/api/mission/receive"),
              JsonValue::Parse(R"({"mission_category": 4, "mission_ids": [31]})"));
    game.UntilView(ViewNames::CommonItemReceivedDialog).Advance(1).Back().UntilView(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(game.TextOf("missionScroll[0].progressText"), "Claimed") << "the day stays chosen after the refetch";

    // A day that has not opened says so, and changes nothing.
    game.Tap("dayScroll[4]").Advance(0.3);
    game.Until([&] { return game.Shows("This day has not opened yet."); }, "the locked day's toast", 3);
    EXPECT_EQ(game.TextOf("missionScroll[0].titleText"), "Clear 6 stages");

    // Tips that have been read do not open by themselves again.
    game.Tap("closeButton").UntilView(ViewNames::TownHome);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    EXPECT_EQ(game.TopView(), ViewNames::TownSevenDaysChallenge);
}

TEST_F(MissionCampaignFlow, ACampaignWithNoDayOpenShowsNoMissions)
{
    server.EditDocument("/api/mission/campaign/list", [](JsonValue& list) {
        for (JsonValue& day : list["campaign"]["day_groups"].Items())
            day["is_locked"] = true;
    });
    const ExpectedErrors noDay("開放されている日がありません");
    game.StartInTown();
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    OpenTheChallenge(ViewNames::TownSevenDaysChallenge);
    EXPECT_FALSE(game.FindOrNull("missionScroll[0]"));
    EXPECT_GE(noDay.Count(), 1u);
}

} // namespace
} // namespace Orvel
