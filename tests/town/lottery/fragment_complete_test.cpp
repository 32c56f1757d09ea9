/*
 * Checks when the fragment-complete dialog may open for a pickup and how ticking its skip box
 * silences it. The player's avatar and memoria are placed in the entity repository, pickups are
 * built from JSON, and the answer depends on both and on the scene. Skips go through stored
 * settings, so the steps of the test build on each other and their order matters.
 */
#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/player_avatar_entity.h"
#include "tests/support/api_test.h"
#include "town/lottery/gacha_skip_keys.h"
#include "town/lottery/models/pickup_models.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

class LotteryFragmentWarning : public ApiTest {
protected:
    // Builds a pickup of the given lineup, item type and item id; the doubled braces are fmt's
    // escape for literal JSON braces.
    static PickUpModel Pickup(int lineupId, int itemType, int itemId)
    {
        const auto lineup = FromJson<GachaStepupGachaLineup>(fmt::format(
            R"({{"lineup_id": {}, "pickup": {{"item_type": {}, "item_id": {}}}}})", lineupId, itemType, itemId));
        return PickUpModel(*lineup, GachaStepupGachaDetail());
    }
};

TEST_F(LotteryFragmentWarning, WarnsOfAnOpenMemberAndAFullyAwakenedMemoriaUntilSkippedOnTheResult)
{
    const auto avatar = New<UnitPlayerAvatar>();
    avatar->avatar_id = 2011;
    avatar->is_open = true;
    EntityRepository::Set(New<PlayerAvatarEntity>(std::vector{avatar}));
    const auto memoria = New<SubUnitMemoriaSubUnitMemoria>();
    memoria->sub_unit_memoria_id = 4001;
    memoria->level = 1;
    memoria->awakening_count = 99;
    EntityRepository::Set(
        New<SubUnitMemoriaEntity>(std::vector{memoria}, std::vector<Ref<SubUnitMemoriaLevelUpBonus>>{}));

    EXPECT_TRUE(CanOpenFragmentCompleteDialog(Pickup(7, 150, 2011), GachaSceneType::Top));
    EXPECT_TRUE(CanOpenFragmentCompleteDialog(Pickup(7, 330, 4001), GachaSceneType::Result));
    EXPECT_FALSE(CanOpenFragmentCompleteDialog(Pickup(7, 330, 4002), GachaSceneType::Top)) << "not held";
    // Type 111 is a consumable item, which has no opened or fully awakened state to warn about.
    EXPECT_FALSE(CanOpenFragmentCompleteDialog(Pickup(7, 111, 10), GachaSceneType::Top));

    RecordFragmentCompleteSkip(7, false);
    EXPECT_TRUE(CanOpenFragmentCompleteDialog(Pickup(7, 150, 2011), GachaSceneType::Result)) << "the box unticked";
    RecordFragmentCompleteSkip(7, true);
    RecordFragmentCompleteSkip(7, true);
    // Two settings record a skip: the time of the tick under a key of its own lineup, and one
    // shared list of lineup ids.
    EXPECT_EQ(StoredSettings::GetString(SkipGachaFragmentCompleteTodayKey(7)), "2025-06-15T12:00:00+09:00");
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::SkipGachaFragmentCompleteLineupIds), R"({"target":[7]})")
        << "listed once, however often it is ticked";
    EXPECT_FALSE(CanOpenFragmentCompleteDialog(Pickup(7, 150, 2011), GachaSceneType::Result));
    EXPECT_TRUE(CanOpenFragmentCompleteDialog(Pickup(7, 150, 2011), GachaSceneType::Top)) << "the top always warns";
    EXPECT_TRUE(CanOpenFragmentCompleteDialog(Pickup(8, 150, 2011), GachaSceneType::Result)) << "another lineup";
}

} // namespace
} // namespace Orvel::Lottery
