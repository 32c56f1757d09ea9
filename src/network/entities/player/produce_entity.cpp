/*
 * Keeps what the server reports about the produce mode and works out bonuses, performance and drop
 * forecasts from it. A stage start response goes through Set, which refreshes the stage,
 * campaigns, boss and skills and then the statistics; the calculations read those fields later.
 * Batch results and bulk battle status also arrive through their own setters, which publish
 * messages to the listeners. Rates and bonuses are percentages throughout, so 50 stands for a
 * half.
 */
#include "network/entities/player/produce_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/produce/challenge_price.h"
#include "masterdata/tables/shop/passports.h"
#include "messages/produce_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/guild/friend_records.h"
#include "network/apis/player/produce.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/shop/pass_entities.h"

namespace Orvel {

namespace {

// No campaign counts as a bonus of 0.
float BonusOf(const Row<ProduceCampaignWeekdayData>& campaign)
{
    return campaign ? static_cast<float>(campaign->BonusValue) : 0;
}

// Skills of the same type add up: two of 5 and 10 give 15, and no match gives 0.
float RateUpOf(const std::vector<Ref<MemoriaSkillEffectiveMemoriaSkill>>& skills, MemoriaStageGainRateUpType type)
{
    return Sum(Where(skills, [&](const auto& skill) { return skill->RateUpType() == type; }),
               &MemoriaSkillEffectiveMemoriaSkill::Percentage);
}

int PassportBuff(PassportBuffType type)
{
    return EntityRepository::Get<PlayerPassportEntity>()->GetBuffValue(type);
}

} // namespace

ProduceEntity::ProduceEntity(Ref<ProduceBulkBattlePlayerStatus> bulkBattleStatus,
                             std::vector<Ref<EquipmentBulkBattleAutoSaleInfo>> bulkBattleAutoSales,
                             std::vector<Ref<EquipmentBulkBattleAutoRemakeInfo>> bulkBattleAutoRemakes)
    : BulkBattleAutoSales(std::move(bulkBattleAutoSales)), BulkBattleAutoRemakes(std::move(bulkBattleAutoRemakes))
{
    SetBulkBattleStatus(std::move(bulkBattleStatus));
}

void ProduceEntity::Set(const ProduceStageStartResponse& response)
{
    SetBatchBattleResult(response.start_result->batch_battle_result, false);
    CurrentStageId = response.StageId();
    SetClearedMaxStageId(response.status->stage->cleared_max_stage_id);

    CampaignWeekdays = Table<ProduceCampaignWeekdayData>().Where(
        [&](const ProduceCampaignWeekdayData& row) { return Contains(response.campaign_weekday_ids, row.Id); });
    // Either row stays empty on a day without such a campaign, and BonusOf then gives 0.
    expCampaign = FindEquals(CampaignWeekdays, &ProduceCampaignWeekdayData::BonusType, ProduceCampaignType::exp);
    moneyCampaign = FindEquals(CampaignWeekdays, &ProduceCampaignWeekdayData::BonusType, ProduceCampaignType::money);

    // The boss is a new object at each start, so a reference taken earlier still shows the old
    // one. The lesson stage and the statistics are set up in place.
    Boss = Boss::Create(*response.status->boss);
    LessonStage->Setup(*response.status->lesson_stage);
    IsRespondedFirstProduceStageStart = true;
    EffectivePassiveSkills = response.produce_passive_skills;
    EffectiveMemoriaSkill = response.produce_memoria_skills;

    // Last, since it reads the campaigns and the skills.
    SetStatistics(*response.start_result->stage_statistics);
}

void ProduceEntity::SetBatchBattleResult(const Ref<ProduceBatchBattleResult>& batchBattleResult, bool isBulk)
{
    // A result without battles is still announced, but it doesn't replace the last one that had
    // some.
    const bool hasBattle = batchBattleResult->battle_count > 0;
    Broker::Publish(UpdateProduceEntityMessage{hasBattle, isBulk});
    if (hasBattle)
        LastBatchBattleResult = batchBattleResult;
}

void ProduceEntity::SetBulkBattleStatus(Ref<ProduceBulkBattlePlayerStatus> bulkBattleStatus)
{
    BulkBattleStatus = std::move(bulkBattleStatus);
    Broker::Publish(UpdateProduceBulkBattlePlayerStatusMessage{});
}

void ProduceEntity::SetClearedMaxStageId(int clearedMaxStageId)
{
    // An ID without a row, as before the first clear, gives stage number 0.
    const auto stage = Table<ProduceStageData>().FirstOrDefault(clearedMaxStageId);
    ClearedMaxStageId = clearedMaxStageId;
    ClearedMaxStageNumber = stage ? stage->Number : 0;
    EntityRepository::Get<PlayerEntity>()->NotifyUpdate();
}

void ProduceEntity::SetStatistics(const ProduceStageStatistics& stageStatistics)
{
    // The campaign bonuses go in as separate arguments, since the two percentages leave them out.
    Statistics->Setup(stageStatistics, ExpBonusPercentage(), BonusOf(expCampaign), MoneyBonusPercentage(),
                      BonusOf(moneyCampaign));
}

void ProduceEntity::UpdateBulkBattleSaleAndRemake(const std::vector<int>& validSaleGradeTypes,
                                                  const std::vector<int>& validRemakeGradeTypes)
{
    // Both loops change the shared records in place. With sale grades 1 and 2 listed, a record of
    // grade 3 is switched off, and an empty list switches off all of them. AutoSoldGrades reads
    // the new flags at its next call.
    for (const auto& sale : BulkBattleAutoSales)
        sale->is_auto_sale = Contains(validSaleGradeTypes, sale->grade_type);
    for (const auto& remake : BulkBattleAutoRemakes)
        remake->is_auto_remake = Contains(validRemakeGradeTypes, remake->grade_type);
}

void ProduceEntity::AddFriend(const Ref<FriendFriend>& newFriend)
{
    // A friend is known by player ID and world together, so the same ID in another world is a
    // different friend. One already listed keeps the old record.
    if (!FindFriend(newFriend->player_id, newFriend->world_id))
        friendList.push_back(newFriend);
}

void ProduceEntity::RemoveFriend(const std::string& playerId, int worldId)
{
    RemoveFirst(friendList, FindFriend(playerId, worldId));
}

Ref<FriendFriend> ProduceEntity::FindFriend(const std::string& playerId, int worldId) const
{
    return FirstOrDefault(
        friendList, [&](const auto& listed) { return listed->player_id == playerId && listed->world_id == worldId; });
}

float ProduceEntity::ExpBonusPercentage() const
{
    using Skill = PassiveSkillEffectivePassiveSkill;
    // The four sources are added, not multiplied: active passive skills 10, memoria skills 5,
    // passes 20 and sub unit memoria 3 make 38. Inactive passive skills are filtered out here,
    // while the memoria skills are filtered by type alone.
    return Sum(Where(EffectivePassiveSkills, &Skill::is_active), &Skill::TotalPercentage) +
           RateUpOf(EffectiveMemoriaSkill, MemoriaStageGainRateUpType::exp_up_rate) +
           static_cast<float>(PassportBuff(PassportBuffType::produce_normal_stage_exp_up)) +
           EntityRepository::Get<SubUnitMemoriaEntity>()->GetBonusValue(
               SubUnitMemoriaLevelUpBonusEffectType::produce_exp_up_ratio);
}

float ProduceEntity::MoneyBonusPercentage() const
{
    return RateUpOf(EffectiveMemoriaSkill, MemoriaStageGainRateUpType::money_up_rate);
}

// Rates the average time per win against the target time of the stage. Each row of the stage's
// performance group holds an upper limit for that ratio, and the tightest limit that is still met
// decides the type.
ProducePerformanceType ProduceEntity::CurrentStagePerformanceType() const
{
    // A win rate of 0 would divide by zero below.
    if (Statistics->WinRate <= 0)
        return ProducePerformanceType::bad;
    const auto stage = Table<ProduceStageData>().FirstOrDefaultWithErrorLog(CurrentStageId);
    if (!stage)
        return ProducePerformanceType::bad;

    // Battles of 30 seconds at a win rate of 50 take 60 seconds per win. Against a target of 45
    // seconds, the ratio is 133 after truncation.
    const float secondsPerWin =
        static_cast<float>(Statistics->BattleSeconds) / (static_cast<float>(Statistics->WinRate) / 100);
    const int ratio = TruncateToInt(secondsPerWin / static_cast<float>(stage->TargetBattleSeconds()) * 100);
    // The limit itself is excluded. With limits 100, 150 and 200, a ratio of 133 leaves 150 and
    // 200, and the smaller one gives the type. A ratio of 200 or more leaves none and counts as
    // bad.
    const auto reached = Table<ProducePerformanceData>().Where([&](const ProducePerformanceData& row) {
        return row.GroupId == stage->PerformanceGroupId && row.Ratio > ratio;
    });
    return reached.empty() ? ProducePerformanceType::bad
                           : MinBy(reached, &ProducePerformanceData::Ratio)->PerformanceType;
}

DateTimeOffset ProduceEntity::CalcInventoryCapacityFullDateTime() const
{
    const auto equipment = EntityRepository::Get<PlayerEquipmentEntity>();
    if (equipment->IsInventoryCapacityFull()) {
        LogInfo("The room's equipment is already full");
        return {};
    }
    const auto stage = Table<ProduceStageData>().FirstOrDefaultWithErrorLog(CurrentStageId);
    if (!stage)
        return {};
    // An expected 0.5 drops at a win rate of 80 make 0.4 drops per battle.
    const float dropsPerBattle =
        stage->CalcEquipmentDropExpectedValue(AutoSoldGrades()) * static_cast<float>(Statistics->WinRate) / 100;
    // Without drops the room never fills, and the division below would have no finite result.
    if (dropsPerBattle == 0) {
        LogInfo("The expected equipment drop is 0");
        return {};
    }

    // Equipped pieces take up no room. With a maximum of 100 and 80 unequipped pieces, 20 places
    // are free.
    const int freeRoom = equipment->MaxEquipmentCount() -
                         Count(equipment->Equipments(), [](const auto& piece) { return !piece->IsEquipped(); });
    // 20 free places at 0.4 drops per battle last 50 battles, which at 30 seconds each is 1500
    // seconds from now on the server's clock.
    return ServerDateTime::Now().AddSeconds(static_cast<float>(freeRoom) / dropsPerBattle *
                                            static_cast<float>(Statistics->BattleSeconds));
}

bool ProduceEntity::HasPassportBulkBattleLeft() const
{
    // With 2 granted, one is left after the first free battle of the day and none after the
    // second.
    return PassportBuff(PassportBuffType::produce_bulk_produce_free_count) >
           BulkBattleStatus->today_executed_count_with_free;
}

bool ProduceEntity::IsFreeBulkBattle() const
{
    // The battles granted by passes come first, whatever the coin price is.
    if (HasPassportBulkBattleLeft())
        return true;
    // Prices go by the ordinal of the day's paid battles: after two of them, the row for the third
    // applies. Past the end of the table, the last row goes on applying.
    const Table<ProduceBulkBattleRequiredCoinData> prices;
    const auto next = prices.FirstWhere(&ProduceBulkBattleRequiredCoinData::OrdinalNumber,
                                        BulkBattleStatus->today_executed_count_with_coin + 1);
    return (next ? next : Last(prices.All()))->RequiredCoin < 1;
}

std::vector<EquipmentGradeType> ProduceEntity::AutoSoldGrades() const
{
    const auto sold = Where(BulkBattleAutoSales, &EquipmentBulkBattleAutoSaleInfo::is_auto_sale);
    return Select(sold, [](const auto& info) { return static_cast<EquipmentGradeType>(info->grade_type); });
}

// An entity that doesn't exist yet leaves its fields at the defaults of ProduceProgress.
ProduceProgress CurrentProduceProgress()
{
    ProduceProgress progress;
    if (const auto produce = EntityRepository::GetOrNull<ProduceEntity>()) {
        progress.ClearedMaxStageNumber = produce->ClearedMaxStageNumber;
        progress.ClearedMaxLessonStageNumber = produce->LessonStage->ClearedMaxLessonStageNumber();
    }
    if (const auto player = EntityRepository::GetOrNull<PlayerEntity>())
        progress.PlayerRank = player->Player->rank;
    return progress;
}

} // namespace Orvel
