/*
 * Checks what is shown or kept after a battle: the reward rows of the result, the tips shown after
 * a defeat and a battle stored for playback. The tips of all worlds share one entry in
 * StoredSettings, so the calls of that test build on each other and must run in the order written.
 * The playback test turns a battle into JSON and back, then compares the two sides.
 */
#include "base/containers/collections.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/sample_battle.h"
#include "town/battle/battle_utility.h"
#include "town/battle/failed_tips_save.h"
#include "town/battle/playback_battle_data.h"

namespace Orvel::Battle {
namespace {

class BattleKeepsakes : public ApiTest {
public:
    static void ShowTips(int worldId, const std::vector<int>& ids)
    {
        // The world has to be set before the tips are touched, since TargetDisplayedTips takes no
        // world and works on the current one.
        WorldSettings::SetCurrentWorldId(worldId);
        // With a new object on each call, whatever is known from an earlier call must have come
        // back out of the stored text.
        FailedTipsSave save;
        for (const int id : ids)
            save.TargetDisplayedTips().Setup(id);
        save.Save();
    }
};

TEST_F(BattleKeepsakes, RewardRowsComeInOrderWithEqualDropsTogether)
{
    // Gains are differences: the money is 2,500 - 1,000 = 1,500, and the item of type 111 is 5 - 1
    // = ×4. The sale of grade 3 is given after that of grade 2 but its row comes first.
    const auto reward = FromJson<ProduceReward>(R"({"before_money": 1000, "after_money": 2500,
        "auto_sales": [{"grade_type": 2, "sold_count": 3}, {"grade_type": 4}, {"grade_type": 3, "sold_count": 1}],
        "drop_items": [{"type": 140, "after_quantity": 20}, {"type": 111, "id": 2, "before_quantity": 1, "after_quantity": 5}],
        "disposal_response_info": {"remake_point": 20}})");
    const auto levels = Table<EquipmentLevelData>().All();
    const auto higher =
        First(levels, [&](const auto& row) { return row->EquipmentLevel != levels[0]->EquipmentLevel; });
    // Three drops share the first level and one has another, which gives the closing ×3 and ×1.
    // The odd one stands second, so equal drops must be gathered even when they are not
    // neighbours.
    for (const auto& level : {levels[0], higher, levels[0], levels[0]}) {
        const auto drop = reward->drop_equipments.emplace_back(New<EquipmentEquipment>());
        drop->equipment_id = 1;
        drop->equipment_level_id = level->Id;
        drop->ace_aura_point = 1;
    }
    reward->drop_equipments[1]->legend_aura_point = 1;

    const auto rows = BattleUtility::GetResultRewardParameters(*reward);
    EXPECT_EQ(Select(rows, &ResultReward::Parameter::Quantity),
              (std::vector<std::string>{"1,500", "0", "1 sold", "3 sold", "×4", "20 pt", "×3", "×1"}));
    EXPECT_EQ(rows.at(6).Name, rows.at(7).Name + "★Ace") << "a legend piece is no ace";
}

TEST_F(BattleKeepsakes, EachWorldHasItsOwnTipsAndADamagedRecordStartsAfresh)
{
    // The text breaks off inside the list of ids, so tip 7 is lost and does not appear in the
    // record expected below.
    StoredSettings::SetString("battle_failed_tips", R"({"tipsList": [{"worldId": 1, "tipsIds": [7)");
    {
        // Only the first call meets the damaged text, as its save replaces it. The block ends
        // there, so the later calls run outside the expected error.
        const ExpectedErrors damaged("battle_failed_tips");
        ShowTips(1, {5, 2, 9});
    }
    ShowTips(2, {4});
    ShowTips(1, {5});
    // The ids are kept sorted and without repeats, while currentTipsId holds the last one set up.
    // So 5, 2, 9 is stored as 2, 5, 9, and showing 5 again only moves the current tip from 9 to 5.
    EXPECT_EQ(StoredSettings::GetString("battle_failed_tips"),
              R"({"tipsList":[{"worldId":1,"tipsIds":[2,5,9],"currentTipsId":5},)"
              R"({"worldId":2,"tipsIds":[4],"currentTipsId":4}]})");
}

TEST_F(BattleKeepsakes, AStoredBattleTakesThePlayersSongAndReadsBack)
{
    SignInSamplePlayer();
    const SampleBattle battle(SampleBattle::Plan(), GameMode::boss);
    // Clearing the song first proves that storing fills it in, and does so on the battle's own
    // resource as well as in the JSON.
    battle.BattleResource()->battle_music_id = 0;
    const std::string json = ToJson(PlaybackBattleData(battle, New<ProduceReward>()));
    EXPECT_NE(battle.BattleResource()->battle_music_id, 0);

    const auto stored = PlaybackBattleData::CreateFromJson(json)->BattleResult();
    EXPECT_EQ(stored->GameMode(), GameMode::boss);
    EXPECT_EQ(stored->BattleEndMilliseconds(), battle.BattleEndMilliseconds());
    EXPECT_EQ(ToJson(*stored->BattleResource()), ToJson(*battle.BattleResource()));
    EXPECT_EQ(ToJson(*stored->RealtimeBattleResult()), ToJson(*battle.RealtimeBattleResult()));
}

} // namespace
} // namespace Orvel::Battle
