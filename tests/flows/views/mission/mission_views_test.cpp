/*
 * Opens the mission views one by one with whatever arguments they need: a stage or reward list
 * made on the spot, a schedule or campaign id, or data fetched beforehand. The unit campaign case
 * goes further and measures the layout of its card titles.
 */
#include "common/arguments/mission_campaign_properties.h"
#include "common/arguments/mission_dialog_properties.h"
#include "core/objects/component_locator.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/player/missions.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "tests/support/every_view.h"
#include "town/mission/seven_days_tips_manager.h"
#include "town/mission/total_bonus_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownMissionDialog)
{
    game.StartInTown();
    Check(ViewNames::TownMissionDialog);
}

TEST_F(EveryView, TownMissionSummaryDialog)
{
    game.StartInTown();
    // The stage is filled in by hand rather than taken from a server answer: mission 12 of the
    // limited category, with 7 achieved.
    const auto stage = New<MissionListEntity>();
    stage->mission_category = ToInt(MissionCategory::limited);
    stage->mission_id = 12;
    stage->achieved_count = 7;
    const auto arguments = New<TownMissionSummaryDialogProperties>();
    arguments->SetMission(stage);
    Check(ViewNames::TownMissionSummaryDialog, arguments);
}

TEST_F(EveryView, TownMissionTotalBonusDialog)
{
    game.StartInTown();
    const auto arguments = New<TownMissionTotalBonusDialogProperties>();
    arguments->SetRewards(PlayerMissionListEntity::GetRewards(10));
    Check(ViewNames::TownMissionTotalBonusDialog, arguments);
}

TEST_F(EveryView, TownMissionPickup)
{
    game.StartInTown();
    MissionPickupListRequest request;
    request.schedule_id = 1;
    QueueRequest(request);
    // Lets the queued request finish, so that the pickup list for schedule 1 is there before the
    // view opens on that same id.
    game.Settle();
    const auto arguments = New<TownMissionPickupProperties>();
    arguments->ScheduleId = 1;
    Check(ViewNames::TownMissionPickup, arguments);
}

TEST_F(EveryView, TownMissionUnitCampaign)
{
    game.StartInTown();
    game.Open(ViewNames::TownMissionUnitCampaign);
    Look(ViewNames::TownMissionUnitCampaign);
    // Each card's title reads whole on one line.
    int shown = 0;
    for (const auto& title : game.Find("detail")->GetComponentsInChildren<Text>()) {
        // Empty titles are passed over too, as front() below needs at least one line.
        if (title->GetObject()->Name() != "titleText" || title->GetText().empty())
            continue;
        ++shown;
        EXPECT_EQ(title->LineCount(), 1) << title->GetText();
        // A single line does not prove the title whole: it could still be cut with an ellipsis or
        // run past its box, so both are checked as well.
        EXPECT_FALSE(title->Layout().lines.front().ellipsisX) << title->GetText();
        EXPECT_LE(title->Layout().size.x, title->GetRectTransform()->Size().x) << title->GetText();
    }
    // Without the count, a view that showed no titles would pass, since the loop would have
    // checked nothing.
    EXPECT_GT(shown, 0);
    Leave();
}

TEST_F(EveryView, TownSevenDaysChallenge)
{
    game.StartInTown();
    // The manager learns of the schedule before the view opens on the same id.
    ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
    const auto arguments = New<TownSevenDaysChallengeProperties>();
    arguments->ScheduleId = 1;
    Check(ViewNames::TownSevenDaysChallenge, arguments);
}

TEST_F(EveryView, TownMissionPass)
{
    game.StartInTown();
    const auto arguments = New<TownMissionPassProperties>();
    arguments->SetCampaignId(1);
    Check(ViewNames::TownMissionPass, arguments);
}

} // namespace
} // namespace Orvel
