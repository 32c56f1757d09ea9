#pragma once

#include "network/apis/events/guild_event.h"
#include "network/apis/events/quests.h"
#include "tests/support/sample_battle.h"

namespace Orvel {

/// Answers to event battles with no request behind them: what a result is opened with.
namespace SampleEventBattle {

inline Ref<ItemUpdatedItem> Gain(ItemType type, int id, int64_t before, int64_t after)
{
    const auto item = New<ItemUpdatedItem>();
    item->type = static_cast<int>(type);
    item->id = id;
    item->before_quantity = before;
    item->after_quantity = after;
    return item;
}

/// Five threads with a quarter more for a memoria, money, and, with a clear turn, a score's reward.
inline Ref<GameEventBattleResult> Result(bool isWin, bool hasClearTurn = true)
{
    const SampleBattle battle(SampleBattle::Plan(1, isWin), GameMode::raid);
    const auto result = New<GameEventBattleResult>();
    result->battle_log = battle.RealtimeBattleResult();
    result->battle_resource = battle.BattleResource();
    result->before_exp = 1200;
    result->after_exp = 1680;
    result->drop_items = {Gain(ItemType::consumable_item, 1, 20, 25), Gain(ItemType::money, 0, 40000, 43860)};
    const auto bonus = New<GameEventItemGainBonusRate>();
    bonus->item_type = static_cast<int>(ItemType::consumable_item);
    bonus->item_id = 1;
    bonus->rate = 0.25f;
    result->item_gain_bonus_rates = {bonus};
    result->has_clear_turn = hasClearTurn;
    result->clear_turn = hasClearTurn ? 7 : 0;
    result->battle_score = hasClearTurn ? static_cast<int>(RaidBattleScore::a) : 0;
    result->score_reward = hasClearTurn ? Gain(ItemType::consumable_item, 2, 3, 5) : New<ItemUpdatedItem>();
    return result;
}

template <class Response>
Ref<Response> For(int raidId, RaidType type, RaidMode mode, Ref<GameEventBattleResult> result)
{
    const auto response = New<Response>();
    response->raid_id = raidId;
    response->raid_type = static_cast<int>(type);
    response->raid_mode = static_cast<int>(mode);
    response->challenge_count = New<GameEventChallengeCount>();
    response->challenge_count->remaining_count = 2;
    response->battle_result = std::move(result);
    return response;
}

/// Of the sample event raid.
inline Ref<GameEventQuestQuickStartResponse> EventRaid(bool isWin, bool hasClearTurn = true)
{
    return For<GameEventQuestQuickStartResponse>(2, RaidType::event_raid, RaidMode::multi, Result(isWin, hasClearTurn));
}

/// Of the sample ranking event: its points, with an overall reward on the way when `rewards` is set.
inline Ref<GameEventQuestQuickStartResponse> RankingEvent(bool hasOverallRewards)
{
    const auto result = Result(true);
    result->clear_ranking_point = 1000;
    result->score_ranking_point = 420;
    result->gained_ranking_point = 1775;
    result->point_memoria_bonus_rate = 0.15f;
    result->present_bonus_rate = 0.1f;
    if (hasOverallRewards)
        result->overall_point_rewards = {Gain(ItemType::coin, 0, 100, 150)};
    return For<GameEventQuestQuickStartResponse>(3, RaidType::ranking_event, RaidMode::multi, result);
}

/// Of the sample guild event, on a boss of `hpMaxRate` percent.
inline Ref<GameEventGuildEventStartResponse> GuildEvent(bool isWin, int damageRate, int hpMaxRate)
{
    const auto response =
        For<GameEventGuildEventStartResponse>(5, RaidType::guild_event, RaidMode::multi, Result(isWin, false));
    response->damage_rate = damageRate;
    response->hp_max_rate = hpMaxRate;
    response->event_point = 2480;
    return response;
}

/// Of the sample area event: from 260 points to 560, past the rung of 400 and its 40 coins.
inline Ref<GameEventAreaEventQuickStartResponse> AreaEvent()
{
    const auto response =
        For<GameEventAreaEventQuickStartResponse>(7, RaidType::area_event, RaidMode::single, Result(true, false));
    response->total_point = 560;
    response->total_point_rewards = {Gain(ItemType::coin, 0, 100, 140)};
    return response;
}

} // namespace SampleEventBattle

} // namespace Orvel
