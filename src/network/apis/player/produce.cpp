/*
 * Turns the server's answers about stage runs, boss battles and lesson battles into changes of the
 * player's local state. Once an answer has been read, its OnAfterDeserialize passes rewards and
 * items on, brings the shared ProduceEntity up to date and ends with the achieved missions. The
 * handlers share that entity and the PlayerEntity through EntityRepository, so their effects
 * outlive the answer. Where progress is compared with a won stage, the comparison has to come
 * before the new progress is stored.
 */
#include "network/apis/player/produce.h"

#include "masterdata/events/game_mode.h"
#include "masterdata/produce/produce_lesson.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/skill_records.h"
#include "network/endpoint.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"

namespace Orvel {

// One line for each request type that the header declares.
REGISTER_ENDPOINT(ProduceStageStartRequest);
REGISTER_ENDPOINT(ProduceStageEndRequest);
REGISTER_ENDPOINT(ProduceStageBulkBattleRequest);
REGISTER_ENDPOINT(ProduceStageMultiBulkBattleRequest);
REGISTER_ENDPOINT(ProduceBossStartRequest);
REGISTER_ENDPOINT(ProduceBossSkipRequest);
REGISTER_ENDPOINT(ProduceBossAddChallengesRequest);
REGISTER_ENDPOINT(ProduceLessonStageStartRequest);
REGISTER_ENDPOINT(ProduceLessonStageSkipRequest);
REGISTER_ENDPOINT(ProduceLessonStageAddChallengesRequest);

namespace {

Ref<ProduceEntity> Produce()
{
    return EntityRepository::Get<ProduceEntity>();
}

// Works for both ProduceBatchBattleResult and ProduceReward because it relies on nothing but the
// four before and after members. The before values are passed on as optionals, so an absent start
// reaches the player entity as absent, not as 0.
template <class Reward>
void GiveMoneyAndExp(const Reward& reward)
{
    const auto player = EntityRepository::Get<PlayerEntity>();
    player->UpdateMoneyBeforeAfter(reward.before_money, reward.after_money);
    player->UpdateRankExp(reward.before_exp, reward.after_exp);
}

} // namespace

void ProduceBatchBattleResult::UpdateEntity() const
{
    // after_money and after_exp default to 0, so without this return an empty result left at its
    // defaults would be passed on as a new balance of 0.
    if (battle_count == 0)
        return;
    ToItemsUpdateEntity(drop_items);
    AddToEntity(bonus_equipments);
    AddToEntity(drop_equipments);
    ToItemsUpdateEntity(remake_items);
    AddToEntity(remake_equipments);
    GiveMoneyAndExp(*this);
}

void ProduceReward::UpdateEntity() const
{
    GiveMoneyAndExp(*this);
    AddToEntity(drop_equipments);
    AddToEntity(remake_equipments);
    ToItemsUpdateEntity(drop_items);
    ToItemsUpdateEntity(remake_items);
}

void ProduceStageStartResponse::OnAfterDeserialize()
{
    // A bad date has the request sent again, so nothing may be given before both have been read.
    startTime = ParseServerDate(start_result->started_at);
    endTime = ParseServerDate(start_result->scheduled_end_time);

    Produce()->Set(*this);
    start_result->batch_battle_result->UpdateEntity();
    ToInstantMissionEntity(achieved_missions);
}

// The method hides the enum of the same name inside the class, yet the body still compiles: a name
// in front of :: is looked up among types and namespaces, not functions.
GameMode ProduceStageStartResponse::GameMode() const
{
    return GameMode::stage;
}

int ProduceStageStartResponse::EndMilliseconds() const
{
    // A run of 90 seconds gives 90,000. An int ends at 2,147,483,647 milliseconds, a little under
    // 25 days, so a run has to be shorter than that.
    return static_cast<int>((endTime - startTime).Ticks() / TimeSpan::TicksPerMillisecond);
}

void ProduceStageEndResponse::OnAfterDeserialize()
{
    reward->UpdateEntity();
    Produce()->SetStatistics(*stage_statistics);
    ToInstantMissionEntity(achieved_missions);
}

void ProduceStageBulkBattleResponse::OnAfterDeserialize()
{
    // These items are applied separately from the drops inside the batch result, which follow in
    // its own UpdateEntity.
    ToItemsUpdateEntity(updated_items);
    Produce()->SetBatchBattleResult(batch_battle_result, true);
    Produce()->SetBulkBattleStatus(bulk_battle_status);
    batch_battle_result->UpdateEntity();
    ToInstantMissionEntity(achieved_missions);
}

void ProduceBossStartResponse::OnAfterDeserialize()
{
    reward->UpdateEntity();
    // Has to be worked out before the line below raises the stored maximum, or the comparison
    // would fail for the very win that raised it. With stage 12 cleared, a win on 13 gives true,
    // while a win on 12 or a loss on 13 gives false.
    IsFirstClear = realtime_battle_result->IsWin() && Produce()->ClearedMaxStageNumber < Stage()->Number;
    if (IsFirstClear)
        Produce()->SetClearedMaxStageId(started_boss_battle_stage_id);
    Produce()->Boss->SetClearCount(today_clear_count);
    ToInstantMissionEntity(achieved_missions);
}

GameMode ProduceBossStartResponse::GameMode() const
{
    return GameMode::boss;
}

// Row<ProduceStageData> and the header's Ref<const ProduceStageData> name the same type. After a
// win the handler reads Number through this row, so the id is expected to be in the table.
Row<ProduceStageData> ProduceBossStartResponse::Stage() const
{
    return Table<ProduceStageData>().FirstOrDefault(started_boss_battle_stage_id);
}

// A skip updates the clear count but leaves the furthest cleared stage alone.
void ProduceBossSkipResponse::OnAfterDeserialize()
{
    reward->UpdateEntity();
    Produce()->Boss->SetClearCount(today_clear_count);
    ToInstantMissionEntity(achieved_missions);
}

void ProduceBossAddChallengesResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    Produce()->Boss->SetBoss(*boss_status);
    ToInstantMissionEntity(achieved_missions);
}

void ProduceLessonStageStartResponse::OnAfterDeserialize()
{
    reward->UpdateEntity();
    const auto progress = Produce()->LessonStage;
    // The same rule as for bosses, but measured against the lesson progress, which is kept apart
    // from the stage progress.
    IsFirstClear = realtime_battle_result->IsWin() && progress->ClearedMaxLessonStageNumber() < LessonStage()->Number;
    if (IsFirstClear)
        progress->SetClearedMaxLessonStageId(started_lesson_stage_id);
    progress->SetClearCount(today_clear_count);
    ToInstantMissionEntity(achieved_missions);
}

GameMode ProduceLessonStageStartResponse::GameMode() const
{
    return GameMode::lesson;
}

Row<ProduceLessonStageData> ProduceLessonStageStartResponse::LessonStage() const
{
    return Table<ProduceLessonStageData>().FirstOrDefault(started_lesson_stage_id);
}

void ProduceLessonStageSkipResponse::OnAfterDeserialize()
{
    reward->UpdateEntity();
    Produce()->LessonStage->SetClearCount(today_clear_count);
    ToInstantMissionEntity(achieved_missions);
}

void ProduceLessonStageAddChallengesResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    // Takes over the whole status record, where a battle or a skip sets just the clear count.
    Produce()->LessonStage->Setup(*lesson_stage_status);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
