/*
 * Plays produce answers into the client and checks what becomes of the produce entity, the money,
 * the player's rank and the equipment. The fixture signs in, loads initial data and starts a
 * stage, so tests begin from a started stage and apply further answers to it. Figures derived from
 * Statistics, such as the grade and the time until the room is full, are tested by setting its
 * fields by hand. Sales and live ends meet in the equipment entity, where their order of arrival
 * must not matter.
 */
#include "base/containers/collections.h"
#include "base/text/format.h"
#include "core/system/server_date_time.h"
#include "masterdata/item_rules.h"
#include "messages/produce_messages.h"
#include "network/apis/cards/equipment_disposal.h"
#include "network/apis/guild/friend_records.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/produce.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"

namespace Orvel {

namespace {

class ProduceApi : public ApiTest {
protected:
    ProduceApi()
    {
        SignInSamplePlayer();
        ApplySample<PlayerInitializeRequest>(
            R"({"passports": [], "sub_unit_memoria_level_up_bonuses": [], "bulk_battle_auto_sale_infos": []})");
        ApplySample<ProduceStageStartRequest>();
    }

    static Ref<ProduceEntity> Produce() { return EntityRepository::Get<ProduceEntity>(); }
    static int64_t Money() { return ToPossession(ItemType::money, 0); }

    // The result is a run of JSON members without outer braces, pasted in after a comma, so it
    // must hold at least one; campaigns is a whole JSON array.
    void StartStage(std::string_view result, std::string_view campaigns = "[]")
    {
        ApplySample<ProduceStageStartRequest>(fmt::format(
            R"({{"campaign_weekday_ids": {}, "start_result": {{"started_stage_id": 1, "started_at": "$now", {}}}}})",
            campaigns, result));
    }
};

TEST_F(ProduceApi, AStageStartGivesWhatWasWonWhileAway)
{
    const auto& updates = Record<UpdateProduceEntityMessage>();
    StartStage(R"("scheduled_end_time": "$now+30s",
                  "stage_statistics": {"win_rate": 0.555, "gained_exp_per_hour": 1000, "gained_money_per_hour": 1000},
                  "batch_battle_result": {"battle_count": 9, "after_money": 777, "after_exp": 10660, "drop_items": [{"type": 111, "id": 3, "after_quantity": 5}]})",
               "[1]");

    EXPECT_EQ(Money(), 777);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), 5);
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Player->rank, 13);
    // 0.555 is 55.5 percent, cut to 55 and not rounded up. The campaign raises experience by half,
    // 1000 to 1500, and leaves money alone.
    EXPECT_EQ(Produce()->Statistics->WinRate, 55);
    EXPECT_EQ(Produce()->Statistics->Exp, 1500);
    EXPECT_EQ(Produce()->Statistics->Money, 1000);
    EXPECT_TRUE(Produce()->Statistics->IsExpCampaignBonus);

    // With no battles fought the result is passed over: the after_money of 1 is not taken, and the
    // earlier result of 9 battles stays.
    StartStage(R"("scheduled_end_time": "$now+30s", "batch_battle_result": {"battle_count": 0, "after_money": 1})");
    EXPECT_EQ(Money(), 777);
    EXPECT_EQ(Produce()->LastBatchBattleResult->battle_count, 9);
    EXPECT_EQ(Select(updates, &UpdateProduceEntityMessage::HasBatchBattle), (std::vector{true, false}));
}

TEST_F(ProduceApi, AStageStartWithABadDateGivesNothing)
{
    const int64_t before = Money();
    // The date has to be read before anything is given; if the reward came first, the throw would
    // leave money at 1 with the old stage still current.
    EXPECT_ANY_THROW(
        StartStage(R"("scheduled_end_time": "later", "batch_battle_result": {"battle_count": 1, "after_money": 1})"));
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Produce()->CurrentStageId, 7);
}

TEST_F(ProduceApi, AStageStartTellsHowLongTheRunAndItsBattleLast)
{
    const auto start = ApplySample<ProduceStageStartRequest>();
    EXPECT_EQ(start->EndMilliseconds(), 30'000);
    EXPECT_EQ(start->BattleEndMilliseconds(), 23'000);
}

TEST_F(ProduceApi, BonusesAreWorkedOutInSinglePrecision)
{
    Statistics statistics(0);
    // Money takes its two bonuses one on the other: 1000 x 1.1 x 1.5 = 1650. For experience, 1.05
    // in single precision lies just under that value, so 100 times it is 104.99999 and is cut to
    // 104; double precision would give 105.
    statistics.Setup({.gained_exp_per_hour = 100, .gained_money_per_hour = 1000}, 5, 0, 10, 50);
    EXPECT_EQ(statistics.Exp, 104);
    EXPECT_EQ(statistics.Money, 1650);
}

TEST_F(ProduceApi, OnlyAWinFurtherOnIsAFirstClear)
{
    const auto fight = [](const char* stageKey, int stage, BattleResultType result) {
        return fmt::format(
            R"({{"{}": {}, "today_clear_count": 2, "realtime_battle_result": {{"battle_result_type": {}}}}})", stageKey,
            stage, ToInt(result));
    };
    using enum BattleResultType;
    // The sample player has cleared stage 7 and lesson 2.
    for (const auto& [step, result, isFirst] :
         {std::tuple{0, win, false}, {1, lose, false}, {1, win, true}, {1, win, false}}) {
        // The steps build on each other: at stage 7 a win is nothing new, a loss at 8 leaves 7 as
        // the furthest, the win at 8 moves it, and the same win again is no longer the first.
        EXPECT_EQ(
            Apply<ProduceBossStartResponse>(fight("started_boss_battle_stage_id", 7 + step, result))->IsFirstClear,
            isFirst);
        EXPECT_EQ(
            Apply<ProduceLessonStageStartResponse>(fight("started_lesson_stage_id", 2 + step, result))->IsFirstClear,
            isFirst);
    }
    EXPECT_EQ(Produce()->ClearedMaxStageNumber, 8);
    EXPECT_EQ(Produce()->LessonStage->ClearedMaxLessonStageNumber(), 3);
    EXPECT_EQ(Produce()->Boss->RemainingChallengeCount(), 1);
}

TEST_F(ProduceApi, TheGradeComparesTheTimeOfAWinWithTheTarget)
{
    // Stage 1 aims at 30 seconds, and its grades end at 110, 150 and 250 percent of that.
    Produce()->SetCurrentStageId(1);
    using enum ProducePerformanceType;
    // The time of a win is the battle's seconds divided by the win rate. 18 at 50% make 36, or
    // 120%, great; 45 at 100% make 150%, which already belongs to good; 30 at 25% make 120, or
    // 400%, bad. A rate of 0 has no such time and counts as bad.
    for (const auto& [winRate, seconds, grade] :
         {std::tuple{100, 30, excellent}, {50, 18, great}, {100, 45, good}, {25, 30, bad}, {0, 1, bad}}) {
        Produce()->Statistics->WinRate = winRate;
        Produce()->Statistics->BattleSeconds = seconds;
        EXPECT_EQ(Produce()->CurrentStagePerformanceType(), grade) << winRate << "% in " << seconds;
    }
}

TEST_F(ProduceApi, TheRoomFillsAtTheRateOfDrops)
{
    ApplySample<PlayerInitializeRequest>(R"({"max_equipment_count": 1000, "bulk_battle_auto_sale_infos": []})");
    Produce()->SetCurrentStageId(1);
    EXPECT_EQ(Produce()->CalcInventoryCapacityFullDateTime(), DateTimeOffset());

    const auto secondsAt = [](int winRate) {
        Produce()->Statistics->WinRate = winRate;
        Produce()->Statistics->BattleSeconds = 40;
        return (Produce()->CalcInventoryCapacityFullDateTime() - ServerDateTime::Now()).TotalSeconds();
    };
    EXPECT_GT(secondsAt(80), 0);
    // Half the win rate halves the drops, so filling the same room takes twice as long.
    EXPECT_NEAR(secondsAt(40), 2 * secondsAt(80), 1);

    // With no room at all there is no moment to wait for, and the default date says so.
    EntityRepository::Get<PlayerEquipmentEntity>()->UpdateMaxCount(0, 0);
    EXPECT_EQ(Produce()->CalcInventoryCapacityFullDateTime(), DateTimeOffset());
}

TEST_F(ProduceApi, TheLastPriceOfABulkBattleHoldsFromThenOn)
{
    LoadSampleMasterData(R"(
        [ProduceBulkBattleRequiredCoin]
        Id | OrdinalNumber | RequiredCoin
        1  | 1             | 0
        2  | 2             | 20
    )");
    // The count done picks the next ordinal: 0 takes row 1, free; 1 takes row 2, at 20; 9 would
    // need a tenth row, so the last one still applies.
    for (const auto& [done, isFree] : {std::pair{0, true}, {1, false}, {9, false}}) {
        Apply<ProduceStageMultiBulkBattleResponse>(
            fmt::format(R"({{"bulk_battle_status": {{"today_executed_count_with_coin": {}}}}})", done));
        EXPECT_EQ(Produce()->IsFreeBulkBattle(), isFree) << done;
    }
}

// The live's end asks on its own, beside the queued requests: a sale by grade made after the server dropped a piece may
// be answered first, naming the piece that the live's answer, still on its way, then brings. What the sale sold stays
// sold, whichever answer comes first; an id freed so is a new piece when an answer brings it again.
TEST_F(ProduceApi, APieceSoldByASaleThatCrossesTheLivesAnswerStaysSold)
{
    const auto pieces = [] {
        return Select(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                      &EquipmentEquipment::player_equipment_id);
    };
    const auto sale = [this](int id) {
        Apply<EquipmentSaleGradeTypesResponse>(fmt::format(R"({{"deleted_player_equipment_ids": [{}]}})", id));
    };
    const auto liveEnd = [this](std::vector<int> ids) {
        const auto drops = Select(ids, [](int id) {
            return fmt::format(R"({{"player_equipment_id": {}, "equipment_id": 25, "grade_type": 1}})", id);
        });
        Apply<ProduceStageEndResponse>(
            fmt::format(R"({{"reward": {{"drop_equipments": [{}]}}, "stage_statistics": {{}}}})", Join(drops, ", ")));
    };
    const std::vector<int> held = pieces();
    for (const bool isSaleFirst : {true, false}) {
        SCOPED_TRACE(isSaleFirst ? "the sale answered first" : "the live answered first");
        const int sold = isSaleFirst ? 9001 : 9003;
        // The sold id is not held yet, so the entity must remember it to leave it out when the
        // live's answer comes.
        if (isSaleFirst)
            sale(sold);
        liveEnd({sold, sold + 1});
        if (!isSaleFirst)
            sale(sold);
        const std::vector<int> now = pieces();
        EXPECT_FALSE(Contains(now, sold));
        EXPECT_TRUE(Contains(now, sold + 1));
    }
    std::vector<int> kept = held;
    kept.insert(kept.end(), {9002, 9004});
    EXPECT_EQ(pieces(), kept);

    // 9001 was already left out once, which uses up the memory of its sale; otherwise the new
    // piece would vanish as well.
    liveEnd({9001});
    EXPECT_TRUE(Contains(pieces(), 9001)) << "a piece that a later drop gives the sold one's id";
}

TEST_F(ProduceApi, AFriendIsKnownByIdAndWorld)
{
    for (const int world : {1, 1, 2}) {
        const auto added = New<FriendFriend>();
        added->player_id = "mika";
        added->world_id = world;
        Produce()->AddFriend(added);
    }
    // World 1 was added twice, yet one removal leaves nothing of it. The second call has a world
    // that is present but an unknown id, and removes nothing.
    Produce()->RemoveFriend("mika", 1);
    Produce()->RemoveFriend("nobody", 2);
    EXPECT_EQ(Select(Produce()->FriendList(), &FriendFriend::world_id), std::vector{2});
}

} // namespace

} // namespace Orvel
