#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "tests/support/game_flow.h"
#include "town/mission/seven_days_tips_manager.h"

#include <functional>

namespace Orvel {
namespace {

/// A mission screen of the sample, opened from the home, with a row to claim and its "claim all".
struct ClaimScreen {
    std::string_view name;
    std::function<void(GameDriver&)> open;
    std::string_view view;
    std::string_view row;
    std::string_view claimAll;
};

void PrintTo(const ClaimScreen& screen, std::ostream* out)
{
    *out << screen.name;
}

const ClaimScreen Screens[] = {
    {"DailyMissions", [](GameDriver& game) { game.Tap("menu").UntilStill().Tap("mission"); },
     ViewNames::TownMissionDialog, "limitedTab.scroll[0].acceptButton", "primaryButton"},
    {"SevenDaysChallenge",
     [](GameDriver& game) {
         ComponentLocator::Get<SevenDaysChallenge::SevenDaysTipsManager>()->AddScheduleId(1);
         game.Tap("campaignMissionsButton");
     },
     ViewNames::TownSevenDaysChallenge, "missionScroll[0].acceptButton", "receiveAllButton"},
    {"Pickup", [](GameDriver& game) { game.Tap("missionPickupButton"); }, ViewNames::TownMissionPickup,
     "gridScroll[0].acceptButton", "allReceiveButton"},
    // Aoi's campaign, whose one mission her level has reached.
    {"UnitCampaign",
     [](GameDriver& game) {
         game.Tap("growUp").UntilView(ViewNames::TownMissionUnitCampaign).Tap("banners.grid[1].button");
         game.Until([&] { return game.FindOrNull("detail.singleInfo") != nullptr; }, "Aoi's campaign", 3);
     },
     ViewNames::TownMissionUnitCampaign, "detail.missionGrid[0].acceptButton", "detail.receiveAllButton"},
};

class MissionClaimFlow : public GameFlow {};

// A press that began before a claim went out and ends while it is out, on the same row or on "claim all", asks for
// nothing more: the stand-in grants nothing twice, and that empty grant would be shown.
class MissionPressDuringAClaim : public GameFlow, public testing::WithParamInterface<std::tuple<ClaimScreen, bool>> {};

TEST_P(MissionPressDuringAClaim, AsksNothingMore)
{
    const auto& [screen, isClaimAll] = GetParam();
    game.StartInTown();
    screen.open(game);
    game.UntilView(screen.view).UntilStill();
    server.HoldNext("/api/mission/receive");
    game.Tap(screen.row).Until([&] { return server.HeldCount() == 1; }, "the claim to go out");
    const auto button = game.Find<CommonPushButton>(isClaimAll ? screen.claimAll : screen.row);
    ASSERT_TRUE(button->IsActiveInHierarchy() && button->IsInteractable());
    button->OnClickDown().Invoke();
    button->OnClickUp().Invoke();
    game.Advance(1);
    server.Release();
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(screen.view).Advance(1);
    EXPECT_EQ(server.Requests("/api/mission/receive").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(MissionClaimFlow, MissionPressDuringAClaim,
                         testing::Combine(testing::ValuesIn(Screens), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ClaimScreen, bool>>& info) {
                             return fmt::format("{}{}", std::get<0>(info.param).name,
                                                std::get<1>(info.param) ? "ClaimAll" : "SameRow");
                         });

// A claim refused with a toast is given up, and holds nothing back: the row claims again.
TEST_F(MissionClaimFlow, ARefusedClaimLetsTheNextGo)
{
    const ClaimScreen& daily = Screens[0];
    game.StartInTown();
    daily.open(game);
    game.UntilView(daily.view).UntilStill();
    server.FailNext("/api/mission/receive", 400, "Orvel.Memoria.MissionAlreadyReceivedError");
    game.Tap(daily.row).Until([&] { return game.Shows("You have already received this reward."); }, "the toast", 3);
    game.Until([&] { return !game.Shows("You have already received this reward."); }, "the toast to go", 5);
    ASSERT_EQ(game.TopView(), daily.view);
    game.Tap(daily.row).UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.Requests("/api/mission/receive").size(), 2u);
}

} // namespace
} // namespace Orvel
