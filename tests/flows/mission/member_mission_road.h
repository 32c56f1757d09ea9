#pragma once

#include <fmt/format.h>

#include "tests/driver/game_driver.h"
#include "tests/support/master_data.h"
#include "view/view_names.h"

namespace Orvel {

/// The sample's daily missions, of which "Train members 3 times" leads to the member whose unit id is put in.
inline constexpr std::string_view DailyMissionsToAMember = R"(
    [DailyMission]
    Id | SortOrder | Title | AchievedCount | Point | RewardGroupId>MissionReward.GroupId | TransitionType | TransitionOptionId
    1   | 1   | Log in                    | 1   | 10 | 1  | none   | 0
    2   | 2   | Challenge a stage's rival | 1   | 20 | 2  | produce | 0
    3   | 3   | Train members 3 times     | 3   | 20 | 3  | member | {}
    4   | 4   | Join a live in an event room | 1 | 20 | 4 | raid | 0
    5   | 5   | Buy something in the shop | 1   | 10 | 5  | shop   | 0
    6   | 6   | Visit your guild          | 1   | 20 | 7  | guild  | 0
    101 | 101 | Earn 30 points            | 30  | 0  | 3  | none   | 0
    102 | 102 | Earn 60 points            | 60  | 0  | 8  | none   | 0
    103 | 103 | Earn 100 points           | 100 | 0  | 10 | none   | 0
)";

/// From the screen shown, by the menu's missions, to the member top by the "Go" of the daily mission that trains
/// members.
inline void GoByTheMemberMission(GameDriver& game)
{
    game.Tap("menu");
    game.Tap("mission").UntilView(ViewNames::TownMissionDialog);
    game.Tap("Daily");
    for (int row = 0; row < 9; ++row) {
        const std::string cell = fmt::format("dailyTab.scroll[{}]", row);
        if (game.FindOrNull(cell + ".titleText") && game.TextOf(cell + ".titleText") == "Train members 3 times") {
            game.Tap(cell + ".progressButton");
            break;
        }
    }
    game.UntilView(ViewNames::TownMember);
}

/// As `GoByTheMemberMission`, with the mission leading to `unitId`: the sample's tables are loaded again, with that one
/// in place of its own.
inline void GoByTheMemberMissionTo(GameDriver& game, int unitId)
{
    LoadSampleMasterData(fmt::format(fmt::runtime(DailyMissionsToAMember), unitId));
    GoByTheMemberMission(game);
}

} // namespace Orvel
