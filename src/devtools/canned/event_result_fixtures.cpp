/*
 * Makes up the results of event battles, so that the live-result screen can be tried with fixed
 * numbers. Setters fill a fixture's event and battle, and may be called again to switch the case.
 * The hook that runs before the screen gets its arguments writes the event into the shared
 * game-event entity, and `Properties` then wraps the battle as the screen's response. The screen's
 * data thus comes by two ways, the entity and the response, and both draw on the same `info`.
 */
#include "devtools/canned/event_result_fixtures.h"

#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_event.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/quests.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "town/event/results/game_event_live_result_properties.h"

namespace Orvel::Canned {
namespace {

/// Written as the type, the quantity after and the quantity before.
Ref<ItemUpdatedItem> Item(ItemType type, int64_t after, int64_t before, int id = 0)
{
    // The new quantity comes first: `Item(ItemType::money, 100, 10)` is money that rose from 10 to
    // 100, a gain of 90. An item whose id is not given gets id 0.
    const auto item = New<ItemUpdatedItem>();
    item->type = static_cast<int>(type);
    item->id = id;
    item->after_quantity = after;
    item->before_quantity = before;
    return item;
}

// Sets the outcome and nothing else; the log's other fields keep their defaults.
Ref<BattleBattleResult> BattleLog(BattleResultType type)
{
    const auto log = New<BattleBattleResult>();
    log->battle_result_type = static_cast<int>(type);
    return log;
}

// Reads the raid type and id from `info`, so both must be set before this is called. Effects of
// other kinds are dropped, and the result may be empty.
Rows<MemoriaSkillEffectData> GainBonusEffects(const GameEventRaidInfo& info)
{
    Rows<MemoriaSkillEffectData> effects;
    for (const auto& effect : MemoriaBonusSkillEffects(info.RaidType(), info.raid_id))
        if (effect->EffectType == MemoriaEffectType::event_gain_bonus)
            effects.push_back(effect);
    return effects;
}

} // namespace

void GameEventLiveResultFixture::InjectEventIndex(bool createsEntity) const
{
    // The index lists the fixture's own `info` object, so the event that is injected is the one
    // the setters last described.
    GameEventIndexResponse index;
    index.raid_info_list = {info};
    index.prohibited_period = {.start_hour = 2, .end_hour = 5};
    auto entity =
        createsEntity ? EntityRepository::GetOrNull<GameEventEntity>() : EntityRepository::Get<GameEventEntity>();
    // Only a caller that asks for it gets an entity made and registered when there is none.
    // Otherwise a missing entity means that nothing is injected.
    if (!entity && createsEntity) {
        entity = New<GameEventEntity>(false);
        EntityRepository::Set(entity);
    }
    if (entity)
        entity->Update(index);
}

Ref<GameEventBattleResult> GameEventLiveResultFixture::WonBattle()
{
    const auto result = New<GameEventBattleResult>();
    result->before_exp = 0;
    result->after_exp = 100;
    result->battle_log = BattleLog(BattleResultType::win);
    result->drop_items = {Item(ItemType::money, 100, 10)};
    // An item with default fields, so that the score reward is present though it names no type or
    // quantity.
    result->score_reward = New<ItemUpdatedItem>();
    return result;
}

Ref<Orvel::Properties> GameEventLiveResultScriptableProperties::Properties()
{
    const auto properties = New<GameEventLiveResultProperties>();
    // The fixture is itself the response, so the screen reads the raid and the battle through its
    // overrides, and a field changed later shows there too.
    properties->BattleResponse = RefTo(this);
    return properties;
}

void GameEventLiveResultScriptableProperties::OnBeforeInjectProperties()
{
    InjectEventIndex(false);
    if (info->RaidType() != RaidType::ranking_event)
        return;
    // Comes after the index is injected, so the rankings set here have the last word. The "from"
    // values become the previous rankings and the "to" values the current ones.
    if (const auto entity = EntityRepository::Get<GameEventEntity>()) {
        entity->PrevOverallMyRanking = totalFrom;
        entity->OverallMyRanking = totalTo;
        entity->PrevBestCharacterMyRanking = bestCharacterFrom;
        entity->BestCharacterMyRanking = bestCharacterTo;
    }
}

// The constructor's starting state, through `Reset`. It replaces the whole battle and names the
// event anew, so after a ranking case the raid type is no longer a ranking event and the rankings
// are not written.
void GameEventLiveResultScriptableProperties::SetWinResult()
{
    info->raid_type = static_cast<int>(RaidType::event_raid);
    info->raid_id = 210181;
    info->raid_mode = static_cast<int>(RaidMode::multi);
    battleResult = New<GameEventBattleResult>();
    battleResult->before_exp = 0;
    battleResult->after_exp = 100;
    battleResult->battle_log = BattleLog(BattleResultType::win);
    battleResult->drop_items = {Item(ItemType::money, 100, 10)};
    // Last, because it reads the raid set above and writes into the new battle.
    SetItemGainBonuses();
}

// Replaces the battle but leaves `info` alone, so the lost battle belongs to whichever event was
// set before. Experience stays at 0 and no drops or bonus rates are filled in.
void GameEventLiveResultScriptableProperties::SetLoseResult()
{
    battleResult = New<GameEventBattleResult>();
    battleResult->before_exp = 0;
    battleResult->after_exp = 0;
    battleResult->battle_log = BattleLog(BattleResultType::lose);
}

void GameEventLiveResultScriptableProperties::SetItemGainBonuses()
{
    // Cleared first, so that repeated calls do not pile up the same rates.
    battleResult->item_gain_bonus_rates.clear();
    for (const auto& effect : GainBonusEffects(*info)) {
        const auto bonus = effect->EventGainBonus();
        if (!bonus)
            continue;
        const auto rate = New<GameEventItemGainBonusRate>();
        rate->item_id = bonus->ItemId;
        rate->item_type = static_cast<int>(bonus->ItemType);
        rate->rate = bonus->Value;
        battleResult->item_gain_bonus_rates.push_back(rate);
    }
}

// Changes the present battle instead of making a new one, so the experience stays as the last
// setter left it: 0 to 100 after `SetWinResult`, 0 to 0 after `SetLoseResult`.
void GameEventLiveResultScriptableProperties::SetRankingEventWinResult()
{
    info->raid_type = static_cast<int>(RaidType::ranking_event);
    info->raid_id = 510050;
    info->raid_mode = static_cast<int>(RaidMode::single);
    battleResult->battle_log = BattleLog(BattleResultType::win);
    battleResult->has_clear_turn = true;
    battleResult->clear_turn = 5;
    battleResult->battle_score = 1;
    battleResult->score_reward = Item(ItemType::medal, 200, 100, 101001);
    SetItemGainBonuses();
    battleResult->drop_items = {Item(ItemType::money, 100, 10)};
    // Adds a drop for the first effect that has a gain bonus, then stops. The drops are money,
    // that item if there is one, and coins, so two or three in all.
    for (const auto& effect : GainBonusEffects(*info)) {
        if (const auto bonus = effect->EventGainBonus()) {
            battleResult->drop_items.push_back(Item(bonus->ItemType, 100, 0, bonus->ItemId));
            break;
        }
    }
    battleResult->drop_items.push_back(Item(ItemType::coin, 10, 0));
    battleResult->overall_point_rewards = {Item(ItemType::common_coin, 200, 100), Item(ItemType::money, 300, 100)};
    const auto ranking = [](int rank, int64_t score) {
        const auto made = New<GameEventRankingEventMyRanking>();
        made->rank = rank;
        made->score = score;
        return made;
    };
    // The two rankings move in opposite ways: overall goes from rank 100 to 102 although the score
    // grows by 10000, while the best character climbs from 50 to 49.
    totalFrom = ranking(100, 12345000);
    totalTo = ranking(102, 12355000);
    bestCharacterFrom = ranking(50, 2000);
    bestCharacterTo = ranking(49, 2500);
}

Ref<Orvel::Properties> GameEventLiveResultAreaEventScriptableProperties::Properties()
{
    // Builds a separate response, so raid fields changed after this call do not reach it, while
    // the battle result is still the fixture's own object.
    const auto response = New<GameEventAreaEventQuickStartResponse>();
    response->battle_result = battleResult;
    response->raid_id = info->raid_id;
    response->raid_mode = info->raid_mode;
    response->raid_type = info->raid_type;
    response->total_point = totalPoint;
    // The flag decides, not the list: rewards that are filled in are left out while it is off.
    response->total_point_rewards = hasTotalPointRewards ? totalPointRewards : std::vector<Ref<ItemUpdatedItem>>();
    const auto properties = New<GameEventLiveResultProperties>();
    properties->BattleResponse = response;
    return properties;
}

Ref<Orvel::Properties> GameEventLiveResultGuildEventScriptableProperties::Properties()
{
    const auto properties = New<GameEventLiveResultProperties>();
    // The fixture also implements the guild event's response, so handing itself over brings the HP
    // rate, damage rate and event point along.
    properties->BattleResponse = RefTo(this);
    return properties;
}

} // namespace Orvel::Canned
