/*
 * Checks how the guild ranking answer is flattened into list rows, with a border line between
 * groups and the player's own guild marked.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "network/apis/events/guild_event.h"
#include "town/event/ranking/game_event_guild_widgets.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

TEST(GuildEventRankingRows, EachGuildIsARowAndEveryGroupButTheLastEndsOnABorderLine)
{
    // Groups of two and three guilds become five rows: 0 and 1 from the first group, 2 to 4 from
    // the second.
    const auto answer = FromJson<GameEventGuildEventRankingIndexResponse>(R"({
        "aggregation_status": 3, "group_name": "Comets", "group_point": 900, "group_rank": 1,
        "ranking_groups": [
            {"ranking_entities": [{"guild_id": 11, "guild_rank": 1}, {"guild_id": 12, "guild_rank": 2}]},
            {"ranking_entities": [{"guild_id": 21, "guild_rank": 3}, {"guild_id": 22, "guild_rank": 4},
                                  {"guild_id": 23, "guild_rank": 5}]}]})");
    // The second argument is the player's guild. Guild 22 is the middle one of the second group,
    // hence row 3, and the single border falls on row 1, where the first group ends.
    const auto rows = ToGuildRankingCellModels(*answer, 22);
    EXPECT_THAT(Select(rows, &GameEventGuildRankingCellModel::IsBorderLine),
                ElementsAre(false, true, false, false, false));
    EXPECT_THAT(Select(rows, &GameEventGuildRankingCellModel::IsMyGroup),
                ElementsAre(false, false, false, true, false));

    // Without a guild no row is the player's.
    EXPECT_FALSE(Any(ToGuildRankingCellModels(*answer, 0), &GameEventGuildRankingCellModel::IsMyGroup));
}

} // namespace
} // namespace Orvel
