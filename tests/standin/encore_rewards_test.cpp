#include "masterdata/item_type.h"
#include "tests/support/other_master_rows.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// The sample's answers beside an encore whose floors pay other clear rewards than the sample's: fewer medals, and
/// Photo Film in place of gold.
struct OtherEncoreRewards : OtherMasterRows {
    OtherEncoreRewards()
        : OtherMasterRows("event_solo.table", {{"| medal | 3 | {g * n * 10}", "| medal | 3 | {g * n * 7}"},
                                               {"| money | 0 | {g * n * 300}", "| consumable_item | 7 | {g * n}"}})
    {
    }
};

class StandInEncoreRewards : public OtherEncoreRewards, public SessionFlow {
protected:
    /// Six in the front row, five in support.
    static constexpr size_t EncoreDeckSize = 11;

    StandInEncoreRewards() : SessionFlow(folder / "server") { RefreshSession(); }
};

// A won floor, fought by a full deck of members still in the run, pays the rows of its quest's clear-reward group,
// raised by the run's bonuses (the medal's 32 %), and nothing that the group does not name: the sample run's second
// floor, "Lights Back On", pays 14 medals raised to 18, and two Photo Films, and no gold.
TEST_F(StandInEncoreRewards, AWonFloorPaysItsQuestsClearRewards)
{
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}");
    JsonValue uuids = JsonValue::Array{};
    for (const JsonValue& unit : roster["units"].Items())
        if (unit["hp"].Int() > 0 && uuids.Items().size() < EncoreDeckSize)
            uuids.Items().push_back(unit["uuid"]);
    JsonValue body = JsonValue::Object{{"encore_event_id", 6}, {"quest_id", 12}, {"unit_uuids", std::move(uuids)}};
    const JsonValue result = Post("/api/game_event/encore_event/battle", body.ToJson())["battle_result"];
    ASSERT_EQ(result["battle_score"].Int(), 1) << "won";
    std::vector<std::string> drops;
    for (const JsonValue& item : result["drop_items"].Items())
        drops.push_back(fmt::format("{}/{} +{}", item["type"].Int(), item["id"].Int(),
                                    item["after_quantity"].Long() - item["before_quantity"].Long()));
    EXPECT_THAT(drops, testing::ElementsAre(fmt::format("{}/3 +18", ToInt(ItemType::medal)),
                                            fmt::format("{}/7 +2", ToInt(ItemType::consumable_item))));
}

} // namespace
} // namespace Orvel
