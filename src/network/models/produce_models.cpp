/*
 * Takes the server's daily challenge counts and hourly yields into models for the screens. `Boss`
 * and `LessonStage` store their counts first and set the clear count last, because that step
 * publishes the update and listeners should find the model complete. `Statistics` publishes
 * nothing.
 */
#include "network/models/produce_models.h"

#include "base/numbers/numeric.h"
#include "engine/reactive/broker.h"
#include "masterdata/produce/produce_lesson.h"
#include "messages/produce_messages.h"
#include "network/apis/player/produce_records.h"

namespace Orvel {

namespace {

// Leaves out the clear count, which the callers pass to `SetClearCount` so that the change is
// published.
template <class Status>
void TakeCounts(DailyChallenges& challenges, const Status& status)
{
    challenges.FreeChallengeCount = status.daily_free_challenge_times;
    challenges.PurchasedChallengeCount = status.today_purchased_challenge_count;
    challenges.UsedChallengeTicketCount = status.today_used_challenge_ticket_count;
}

int64_t WithBonuses(int64_t amount, float bonus, float campaignBonus)
{
    // The two bonuses multiply rather than add: 1000 with 20 and 50 percent gives 1000 * 1.2 * 1.5
    // = 1800, not 1700. The fraction is cut off.
    return TruncateToLong(static_cast<float>(amount) * (1 + bonus / 100) * (1 + campaignBonus / 100));
}

} // namespace

Ref<Boss> Boss::Create(const ProduceBossPlayerStatus& bossStatus)
{
    const auto boss = New<Boss>();
    boss->SetBoss(bossStatus);
    return boss;
}

void Boss::SetBoss(const ProduceBossPlayerStatus& bossStatus)
{
    TakeCounts(*this, bossStatus);
    SetClearCount(bossStatus.today_clear_count);
}

void Boss::SetClearCount(int clearCount)
{
    ClearCount = clearCount;
    Broker::Publish(UpdateProduceBossMessage{RefTo(this)});
}

void LessonStage::Setup(const ProduceLessonStagePlayerStatus& status)
{
    TakeCounts(*this, status);
    // Assigned directly, since the setter would publish a half-filled model and a second message.
    ClearedMaxLessonStageId = status.cleared_max_lesson_stage_id;
    SetClearCount(status.today_clear_count);
}

void LessonStage::SetClearedMaxLessonStageId(int clearedMaxLessonStageId)
{
    ClearedMaxLessonStageId = clearedMaxLessonStageId;
    Broker::Publish(UpdateProduceLessonStageMessage{RefTo(this)});
}

void LessonStage::SetClearCount(int clearCount)
{
    ClearCount = clearCount;
    Broker::Publish(UpdateProduceLessonStageMessage{RefTo(this)});
}

int LessonStage::ClearedMaxLessonStageNumber() const
{
    const auto stage = Table<ProduceLessonStageData>().FirstOrDefault(ClearedMaxLessonStageId);
    return stage ? stage->Number : 0;
}

void Statistics::Setup(const ProduceStageStatistics& produceStageStatistics, float expBonus, float expCampaignBonus,
                       float moneyBonus, float moneyCampaignBonus)
{
    // The rate comes as a fraction and is cut to whole percent: 0.759 becomes 75.
    WinRate = TruncateToInt(produceStageStatistics.win_rate * 100);
    Exp = WithBonuses(produceStageStatistics.gained_exp_per_hour, expBonus, expCampaignBonus);
    Money = WithBonuses(produceStageStatistics.gained_money_per_hour, moneyBonus, moneyCampaignBonus);
    BattleCount = produceStageStatistics.battle_count_per_hour;
    BattleSeconds = produceStageStatistics.average_battle_seconds;
    // These flags tell of a campaign only; the ordinary bonus does not set them.
    IsExpCampaignBonus = expCampaignBonus > 0;
    IsMoneyCampaignBonus = moneyCampaignBonus > 0;
}

} // namespace Orvel
