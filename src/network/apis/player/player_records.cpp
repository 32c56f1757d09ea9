/*
 * Works out the player's rank, evolution limits, VIP level and balances from the master tables. A
 * told change is settled against the held figure by HeldAfterChange; experience then goes on to
 * UpdateExp, which climbs the ranks through RankUp. RankUp leaves behind the totals and the border
 * flag that AmountNextRank and IsEvolutionReady read, so those two mean something only once
 * UpdateExp has run.
 */
#include "network/apis/player/player_records.h"

#include "base/log.h"
#include "engine/reactive/broker.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/tables/shop/vip.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "messages/badge_messages.h"
#include "messages/player_messages.h"
#include "network/api.h"
#include "network/apis/player/told_change.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"

namespace Orvel {

int PlayerProfileAvatar::CharacterId() const
{
    // Both branches are converted to Row<IAvatar> because the two tables hold different row types.
    const Row<IAvatar> avatar = is_main_unit
                                    ? Row<IAvatar>(Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(avatar_id))
                                    : Row<IAvatar>(Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatar_id));
    return avatar ? avatar->GetWearableUnit()->GetCharacter()->Id : 0;
}

int PlayerProfileDisplayItem::CleardMaxProduceStageNumber() const
{
    const auto stage = Table<ProduceStageData>().FirstOrDefault(cleared_max_stage_id);
    return stage ? stage->Number : 0;
}

int PlayerProfileDisplayItem::CleardMaxProduceLessonNumber() const
{
    const auto stage = Table<ProduceLessonStageData>().FirstOrDefault(cleared_max_lesson_stage_id);
    return stage ? stage->Number : 0;
}

void PlayerPlayer::OnAfterDeserialize()
{
    LastLoggedinAt = ServerDateOrDefault(last_loggedin_at);
}

int64_t PlayerPlayer::TotalPower() const
{
    return EntityRepository::Get<DeckEntity>()->ProduceDeck()->TotalBattlePoint();
}

void PlayerPlayer::RankUp(int newRank)
{
    // The table stores steps, so totals are summed afresh. With steps of 0, 100 and 150 for ranks
    // 1 to 3, rank 2 begins at 100 and rank 3 at 250.
    CurrentRankTotalExp = 0;
    for (const PlayerRankData& row : Table<PlayerRankData>()) {
        if (row.Rank <= newRank)
            CurrentRankTotalExp += row.DiffFromPrevExp;
    }

    const auto next = Table<PlayerRankData>().FirstWhere(&PlayerRankData::Rank, newRank + 1);
    isRankBorderForEvolution = !next || next->EvolutionCount != evolution_count;
    // NextRankTotalExp is left as it was. After a climb to the top it equals CurrentRankTotalExp,
    // which AmountNextRank reads as a full rank.
    if (!next) {
        LogInfo("Highest rank: there is no rank above => {0}\n", newRank);
        return;
    }
    if (isRankBorderForEvolution)
        LogInfo("The rank has reached its cap => {0}\n", newRank);
    NextRankTotalExp = CurrentRankTotalExp + next->DiffFromPrevExp;
}

void PlayerPlayer::UpdateExp(int64_t totalExp)
{
    // The loop relies on totals from an earlier RankUp. In a new record NextRankTotalExp is 0 and
    // any experience would pass it, so a call with 0 has to come first.
    if (totalExp >= 1) {
        exp = totalExp;
        const int rankBefore = rank;
        // Each RankUp moves the threshold and the border flag that the condition tests. With rank
        // starts of 0, 100, 250 and 450, 260 experience takes rank 1 to rank 3; a border on the
        // way stops the climb, though exp keeps the surplus.
        while (!isRankBorderForEvolution && exp >= NextRankTotalExp)
            RankUp(++rank);
        // One message covers the whole climb, however many ranks it spans.
        if (rank > rankBefore)
            Broker::Publish(PlayerRankUpMessage{rankBefore, rank});
    }
    // Needed even when the loop did not run, to restore the border flag that SetEvolutionCount
    // cleared.
    RankUp(rank);
}

void PlayerPlayer::UpdateExpBeforeAfter(std::optional<int64_t> before, int64_t after)
{
    // The start as told, while AfterExp is settled against the experience held, so the two need
    // not differ by the told change.
    BeforeExp = before.value_or(0);
    AfterExp = HeldAfterChange(exp, before, after);
    UpdateExp(AfterExp);
}

float PlayerPlayer::AmountNextRank() const
{
    const int64_t needed = NextRankTotalExp - CurrentRankTotalExp;
    return needed > 0 ? static_cast<float>(exp - CurrentRankTotalExp) / static_cast<float>(needed) : 1.0f;
}

void PlayerPlayer::SetEvolutionCount(int count)
{
    evolution_count = count;
    // While the flag is set, UpdateExp cannot climb; clearing it lets experience stored up at the
    // old limit raise the rank now.
    isRankBorderForEvolution = false;
    isEvolutionConditionUpdated = false;
    UpdateExp(exp);
}

int PlayerPlayer::CurrentMaxRank() const
{
    // Takes the first match, so rows must be in rank order. If ranks 1 and 2 need 0 evolutions and
    // rank 3 needs 1, a count of 0 gives 3 here but 2 from RankLimit.
    const auto row = Table<PlayerRankData>().FirstWhere(
        [&](const PlayerRankData& row) { return row.EvolutionCount > evolution_count; });
    if (!row)
        LogInfo("There is no further cap to release.");
    return row ? row->Rank : 0;
}

int PlayerPlayer::RankLimitOf(int evolutionCount)
{
    int highest = 0;
    for (const PlayerRankData& rank : Table<PlayerRankData>()) {
        if (rank.EvolutionCount == evolutionCount)
            highest = std::max(highest, rank.Rank);
    }
    return highest;
}

bool PlayerPlayer::IsMaxEvolution() const
{
    // Relies on evolution counts rising by one in the table; a gap would look like the end.
    return !Table<PlayerRankData>().FirstWhere(&PlayerRankData::EvolutionCount, evolution_count + 1);
}

Row<PlayerRankUpConditionData> PlayerPlayer::EvolutionCondition() const
{
    if (!isEvolutionConditionUpdated) {
        evolutionCondition = Table<PlayerRankUpConditionData>().FirstOrDefault(evolution_count);
        isEvolutionConditionUpdated = true;
        // A newly read condition may name another stage, so the remembered result goes with it.
        isEvolutionStageClearedUpdated = false;
    }
    return evolutionCondition;
}

bool PlayerPlayer::IsEvolutionStageCleared() const
{
    if (!isEvolutionStageClearedUpdated) {
        const auto condition = EvolutionCondition();
        const auto stage = condition ? Table<ProduceStageData>().FirstOrDefault(condition->StageId) : nullptr;
        isEvolutionStageCleared = stage && stage->IsCleared(CurrentProduceProgress());
        // Set only after EvolutionCondition has been called, since that call may reset this flag.
        isEvolutionStageClearedUpdated = true;
    }
    return isEvolutionStageCleared;
}

bool PlayerPlayer::IsEvolutionReady() const
{
    return !IsMaxEvolution() && IsEvolutionStageCleared() && isRankBorderForEvolution;
}

int PlayerPlayer::MaxFriendCount() const
{
    int count = 0;
    for (const MaxFriendCountData& row : Table<MaxFriendCountData>()) {
        // The last matching row wins, so rows must be in ascending order of EvolutionCount.
        if (row.EvolutionCount <= evolution_count)
            count = row.MaxCount;
    }
    return count;
}

Row<ProfileEmblemData> PlayerPlayer::ProfileEmblem() const
{
    return Table<ProfileEmblemData>().FirstOrDefault(emblem_id);
}

void PlayerPlayer::UpdateMoneyBeforeAfter(std::optional<int64_t> before, int64_t after)
{
    BeforeMoney = before.value_or(0);
    // The held amount is read before either field is assigned, so both end up with the settled
    // total.
    money = AfterMoney = HeldAfterChange(money, before, after);
}

namespace {

/// The wallet's other figures are kept in 32 bits.
int HeldAfterChange32(int held, std::optional<int64_t> before, int after)
{
    return static_cast<int>(HeldAfterChange(held, before, after));
}

} // namespace

void PlayerPlayer::UpdateGemBeforeAfter(std::optional<int64_t> before, int after)
{
    BeforeGem = static_cast<int>(before.value_or(0));
    gem = AfterGem = HeldAfterChange32(gem, before, after);
}

void PlayerPlayer::UpdateRemakePointBeforeAfter(std::optional<int64_t> before, int after)
{
    BeforeRemakePoint = static_cast<int>(before.value_or(0));
    remake_point = AfterRemakePoint = HeldAfterChange32(remake_point, before, after);
}

void PlayerPlayer::UpdateLegendPointBeforeAfter(std::optional<int64_t> before, int after)
{
    BeforeLegendPoint = static_cast<int>(before.value_or(0));
    legend_point = AfterLegendPoint = HeldAfterChange32(legend_point, before, after);
}

void PlayerPlayer::UpdateVipPointBeforeAfter(std::optional<int64_t> before, int after)
{
    // The level that the player was shown is the one of the points she held.
    const int levelBefore = CalculateVipLevel(vip_point);
    BeforeVipPoint = static_cast<int>(before.value_or(0));
    vip_point = AfterVipPoint = HeldAfterChange32(vip_point, before, after);
    const int levelAfter = CalculateVipLevel(vip_point);
    // A fall in points, or a rise within the same level, is not announced.
    if (levelAfter > levelBefore)
        Broker::Publish(PlayerVipLevelUpMessage{levelBefore, levelAfter});
}

int PlayerPlayer::CalculateVipLevel(int vipPoint)
{
    int level = 0;
    int64_t needed = 0;
    for (const VipLevelData& row : Table<VipLevelData>()) {
        // Rows hold steps and must be in level order. With steps of 100 and 200 for levels 1 and
        // 2, 250 points give level 1 and 300 give level 2; fewer than 100 give 0.
        needed += row.PointNeededFromPrevLevel;
        if (needed > vipPoint)
            break;
        level = row.Level;
    }
    return level;
}

void PlayerPlayer::UpdateLastRewardReceivedVipLevel(int level)
{
    LastRewardReceivedVipLevel = level;
    // HasVipReward compares against the level just stored, so the badge has to be worked out
    // again.
    Broker::Publish(UpdateBadgeVipRewardMessage{});
}

} // namespace Orvel
