/*
 * Checks the rules applied between a tap on a draw button and the draw: which step comes first,
 * whether equipment above the player's rank is asked about, and how large the effects' texture is.
 * Lotteries are built from JSON over small master tables and the held items in the entity
 * repository. A payment picks its price when its page is built, so the order of filling the
 * repository and building the pages is part of the test.
 */
#include "base/json/json.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "tests/support/master_data.h"
#include "town/lottery/gacha_draw_rules.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

// The ur_grade set has one piece of level 60, the figure the rank questions below are measured
// against. Avatar 2 is the second of sub unit 201.
void LoadRows()
{
    LoadMasterData(R"(
        [ConsumableItem]
        Id | Name
        7  | Draw Ticket
        [SubUnitAvatar]
        Id | Index | Rarity | WearableSubUnitId
        1  | 1     | r      | 201
        2  | 2     | ssr    | 201
        [EquipmentSet]
        Id | GradeType
        2  | ur_grade
        [Equipment]
        Id | EquipmentSetId
        20 | 2
        [EquipmentLevel]
        Id  | EquipmentId | EquipmentLevel
        201 | 20          | 60
    )");
}

// Both arguments are JSON objects pasted into a page of one group, one lineup and one payment
// unit.
Ref<SwitchingGachaDetailModel> Switching(std::string_view pickup, std::string_view unit)
{
    return New<SwitchingGachaDetailModel>(*FromJson<GachaSwitchingGachaDetail>(fmt::format(
        R"({{"lineup_groups": [{{"lineups": [{{"pickup": {}, "payment_units": [{}]}}]}}]}})", pickup, unit)));
}

constexpr std::string_view Item = R"({"item_type": 111, "item_id": 7})";
constexpr std::string_view Coins =
    R"({"payment_unit_id": 1, "redeeming_items": [{"item_type": 101, "item_quantity": 150}]})";

TEST(LotteryDrawRules, ATapMeetsTheFirstQuestionThatApplies)
{
    LoadRows();
    EntityRepository::Set(
        New<ConsumableItemEntity>(std::vector{New<ItemPlayerConsumableItem>(ItemPlayerConsumableItem{7, 1})}));
    const auto free = Switching(
        Item,
        R"({"payment_unit_id": 1, "freeplay_info": {"remaining_count": 1}, "redeeming_items": [{"item_type": 101, "item_quantity": 150}]})");
    const auto paid = Switching(Item, Coins);
    // Avatar 2 has index 2 and the first avatar of her sub unit is not opened here, so she cannot
    // be drawn yet. The unit is free, which shows that the toast comes before Execute.
    const auto closedMember = Switching(R"({"item_type": 150, "item_id": 2})",
                                        R"({"payment_unit_id": 1, "freeplay_info": {"remaining_count": 1}})");
    // The ticket is held now, so the coins shown are no longer what would be paid.
    const auto stale = Switching(Item, R"({"payment_unit_id": 1, "redeeming_items": [
        {"item_type": 111, "item_id": 7, "item_quantity": 2}, {"item_type": 101, "item_quantity": 150}]})");
    // Built while one ticket was held, stale could not pay two tickets and took the 150 coins; the
    // second ticket now puts its first price within reach. Moving this above the pages would
    // remove that difference.
    EntityRepository::Set(
        New<ConsumableItemEntity>(std::vector{New<ItemPlayerConsumableItem>(ItemPlayerConsumableItem{7, 2})}));
    const auto loopedOut = New<StepupGachaDetailModel>(*FromJson<GachaStepupGachaDetail>(
        R"({"is_loop_limit": true, "payment_unit": {"redeeming_items": [{"item_type": 101}]}})"));
    const auto duplication = New<DuplicationGachaDetailModel>(
        *FromJson<GachaDuplicationGachaDetail>(R"({"payment_unit": {"require_item": {"type": 101, "quantity": 50}}})"));

    // Each row expects the first step that applies. The two paid rows with the skip ticked differ
    // only by scene: the skip counts on the result, not on the top. Duplication still confirms on
    // the result with the skip ticked.
    const struct {
        Ref<DetailModelBase> lottery;
        GachaSceneType scene;
        bool isSkipToday;
        DrawStep step;
    } cases[] = {
        {loopedOut, GachaSceneType::Top, false, DrawStep::StepLimitToast},
        {closedMember, GachaSceneType::Top, false, DrawStep::AvatarToast},
        {free, GachaSceneType::Result, true, DrawStep::Execute},
        {stale, GachaSceneType::Top, false, DrawStep::ChangePaymentItem},
        {paid, GachaSceneType::Result, true, DrawStep::SkipConfirm},
        {paid, GachaSceneType::Top, true, DrawStep::Confirm},
        {paid, GachaSceneType::Result, false, DrawStep::Confirm},
        {duplication, GachaSceneType::Result, true, DrawStep::Confirm},
    };
    for (const auto& c : cases) {
        const auto payment = c.lottery->PaymentModels().front();
        EXPECT_EQ(ChooseDrawStep(*c.lottery, *payment, c.scene, c.isSkipToday), c.step) << ToInt(c.step);
    }
}

TEST(LotteryDrawRules, OnlyAPaidDrawInCoinsAsksAboutEquipmentAboveRankAndOnlyOnce)
{
    LoadRows();
    const auto rankup = [](std::string_view price) {
        return New<RankupGachaDetailModel>(FromJson<GachaRankupGachaDetail>(fmt::format(
            R"({{"selected_lineup_group_id": 1, "lineup_groups": [{{"lineup_group_id": 1}}], "payment_units": [{}]}})",
            price)));
    };
    const auto coins = rankup(R"({"redeeming_items": [{"item_type": 103, "item_quantity": 100}]})");
    const auto& payment = *coins->PaymentModels().front();
    // The lowest top-grade level is 60 and the allowance 10: rank 49 reaches 59 and is asked, rank
    // 50 reaches 60 and is not.
    EXPECT_TRUE(NeedsEquipmentLevelQuestion(*coins, payment, GachaPickupType::member, false, 49));
    EXPECT_FALSE(NeedsEquipmentLevelQuestion(*coins, payment, GachaPickupType::member, false, 50));
    EXPECT_FALSE(NeedsEquipmentLevelQuestion(*coins, payment, GachaPickupType::member, true, 1)) << "answered";

    const auto ticket = rankup(R"({"redeeming_items": [{"item_type": 111, "item_id": 7, "item_quantity": 1}]})");
    // Rank 1 is far below the level, so the false answer comes from the ticket price alone.
    EXPECT_FALSE(
        NeedsEquipmentLevelQuestion(*ticket, *ticket->PaymentModels().front(), GachaPickupType::member, false, 1));
    const auto free = rankup(R"({"freeplay_info": {"remaining_count": 1}, "redeeming_items": [{"item_type": 103}]})");
    EXPECT_FALSE(NeedsEquipmentLevelQuestion(*free, *free->PaymentModels().front(), GachaPickupType::member, false, 1));
    const auto switching = Switching(Item, Coins);
    EXPECT_FALSE(
        NeedsEquipmentLevelQuestion(*switching, *switching->PaymentModels().front(), GachaPickupType::member, false, 1))
        << "neither an equipment pickup nor a rank-up lottery";
}

// The effects' texture follows the screen by the scale, within the largest size, and rounds halves to even.
TEST(LotteryDrawRules, TheEffectsTextureIsTheScreenScaledWithinTheLargestSize)
{
    struct Case {
        float side, scale;
        int max, expected;
    };
    // 1080 x 0.75 is 810; 1920 x 4 is 7680 and is cut to 4096. The halves 540.5 and 541.5 go to
    // the even 540 and 542, where rounding up would give 541 for the first.
    for (const Case& each : {Case{1920, 1, 4096, 1920}, Case{1080, 0.75f, 4096, 810}, Case{1920, 4, 4096, 4096},
                             Case{1081, 0.5f, 4096, 540}, Case{1083, 0.5f, 4096, 542}, Case{1920, 1, 1000, 1000}}) {
        SCOPED_TRACE(testing::Message() << each.side << " x " << each.scale);
        EXPECT_EQ(RenderTextureSide(each.side, each.scale, each.max), each.expected);
    }
}

} // namespace
} // namespace Orvel::Lottery
