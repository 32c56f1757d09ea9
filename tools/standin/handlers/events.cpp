#include "tools/standin/accounts.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/clear_rewards.h"
#include "tools/standin/event_challenges.h"
#include "tools/standin/event_histories.h"
#include "tools/standin/field_players.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/other_players.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/unit_parameters.h"

#include "masterdata/events/raid_type.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <set>
#include <string>

namespace Orvel::StandIn {
namespace {

/// Her notes' moment from which a ranking event's term rewards are hers to be paid: her first answer. A term that ended
/// before it paid the producers of its own time.
constexpr const char* RankingRewardsSinceNote = "ranking_event_rewards_since";
/// The terms whose end has paid her, each with the points that she held then: `{"term": id, "score": points}`.
constexpr const char* RankingRewardsPaidNote = "ranking_event_rewards_paid";

/// The end of the ranking event's qualifying term as it paid her: `{"term": id, "score": points, "favourite": id}`,
/// or none while it has not, or when it ended before she came.
const JsonValue* QualifyingEnd(Call& call, int eventId)
{
    const PaidEnds ends(call, RankingRewardsSinceNote, RankingRewardsPaidNote);
    for (const MasterRow& qualifying : MasterRows(call.player, "event_ranking.table", "RaidRankingEventTerm"))
        if (qualifying.at("TermType") == "qualifying" && MasterInt(qualifying, "RankingEventId") == eventId)
            for (const JsonValue& paid : ends.Paid())
                if (paid["term"].Int() == MasterInt(qualifying, "Id"))
                    return &paid;
    return nullptr;
}

/// The final term of the ranking event, once it has begun: the points that she held when the qualifying term before it
/// ended (as its end recorded them, else as her page tells her favourite's qualifying points), the points that a
/// member's final ranking takes to enter, and the share of her qualifying points that her favourite carries into it.
struct FinalTerm {
    int64_t qualifyingScore = 0;
    int64_t entryPoints = 0;
    float carryRate = 0;

    /// Her points in her favourite's final ranking for her points in the event: the share carried over, and all that
    /// she has won since the qualifying ended.
    int64_t FavouritePoints(int64_t eventPoints) const
    {
        // In single precision, as the page's carry-over message counts it.
        const auto carried = static_cast<int64_t>(std::floor(carryRate * static_cast<float>(qualifyingScore)));
        return carried + std::max<int64_t>(0, eventPoints - qualifyingScore);
    }
};

std::optional<FinalTerm> RunningFinalTerm(Call& call)
{
    const auto& terms = MasterRows(call.player, "event_ranking.table", "RaidRankingEventTerm");
    for (const MasterRow& row : terms) {
        // The term's first instant, read in the server's zone, as the event's pages read it.
        if (row.at("TermType") != "final" ||
            call.now < DateTimeOffset(DateTime::Parse(row.at("StartAt")), call.now.Offset()))
            continue;
        const int eventId = MasterInt(row, "RankingEventId");
        FinalTerm term;
        for (const MasterRow& event : MasterRows(call.player, "event_ranking.table", "RaidRankingEvent"))
            if (MasterInt(event, "Id") == eventId) {
                term.entryPoints = MasterInt(event, "CharacterFinalRankingPointEntryCondition");
                term.carryRate = std::stof(event.at("InheritBestCharacterPointRate"));
            }
        const JsonValue* end = QualifyingEnd(call, eventId);
        term.qualifyingScore =
            end ? (*end)["score"].Long()
                : call.Document("/api/game_event/ranking_event/index")["qualifying_best_character_point"].Long();
        return term;
    }
    return std::nullopt;
}

constexpr int RankingEventType = 3;
constexpr int TowerType = 4;
constexpr int AreaEventType = 7;

void Add(JsonValue& number, int amount)
{
    number = (number.IsNumber() ? number.Int() : 0) + amount;
}

/// The coins for each purchase in turn, as in the sample tables. The last holds for all later ones.
using Prices = std::initializer_list<int>;

int TotalPrice(Prices prices, int boughtBefore, int quantity)
{
    int total = 0;
    for (int bought = boughtBefore; bought < boughtBefore + quantity; ++bought)
        total += prices.begin()[std::min<size_t>(bought, prices.size() - 1)];
    return total;
}

JsonValue RecoverChallenges(Call& call, std::string_view document, std::string_view key, Prices prices)
{
    JsonValue& challenge = call.Document(document);
    const int quantity = call.body["recover_quantity"].Int();
    const int price = TotalPrice(prices, challenge["recovered_challenge_count"].Int(), quantity);

    JsonValue answer = JsonValue::Object{{"updated_items", SpendCoins(call, price)}};
    Add(challenge["recovered_challenge_count"], quantity);
    Add(challenge["remaining_challenge_count"], quantity);
    answer[key] = challenge;
    return answer;
}

JsonValue RecoverPvp(Call& call)
{
    return RecoverChallenges(call, "shared/pvp/challenge", "pvp_challenge", {20, 20, 40, 40, 40, 80});
}

JsonValue RecoverPvpEx(Call& call)
{
    return RecoverChallenges(call, "shared/pvp/ex_challenge", "pvp_ex_challenge", {30, 30, 30, 60});
}

JsonValue SyncDecks(Call& call)
{
    SyncArenaDeck(call);
    call.Document("shared/pvp/decks")["last_sync_at"] = call.now.ToString("yyyy-MM-ddTHH:mm:ssK");
    return call.Answer();
}

JsonValue& RequestedRaid(Call& call)
{
    for (JsonValue& raid : call.Document("/api/game_event/index")["raid_info_list"].Items()) {
        const auto matches = [&](const char* key) { return raid[key].Int() == call.body[key].Int(); };
        if (matches("raid_id") && matches("raid_type") && matches("raid_mode"))
            return raid;
    }
    throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
}

JsonValue GrantChallenges(Call& call, JsonValue& raid, JsonValue::Array payment)
{
    JsonValue& remaining = raid["challenge_count"]["remaining_count"];
    Add(remaining, call.body["quantity"].Int());
    return JsonValue::Object{{"raid_id", raid["raid_id"]},
                             {"raid_mode", raid["raid_mode"]},
                             {"raid_type", raid["raid_type"]},
                             {"remaining_count", remaining},
                             {"updated_items", std::move(payment)}};
}

/// The raid that a purchase of challenges names. None are sold for an event that is over, whose quests would refuse
/// them: the refusal is the one that the purchase dialogs tell and close on, that the event cannot be challenged now.
JsonValue& RaidOnSale(Call& call)
{
    JsonValue& raid = RequestedRaid(call);
    if (HasTheEventEnded(call, raid["raid_type"].Int(), raid["raid_id"].Int()))
        throw Refusal{"Orvel.GameEvent.RaidNotOpenError"};
    return raid;
}

JsonValue PurchaseByCoin(Call& call)
{
    JsonValue& raid = RaidOnSale(call);
    const JsonValue* boughtSoFar = raid.Find("purchased_challenge_count_by_coin");
    const int boughtBefore = boughtSoFar ? boughtSoFar->Int() : 0;
    const int quantity = call.body["quantity"].Int();
    const int price = TotalPrice({50, 50, 100, 100, 100, 200}, boughtBefore, quantity);

    JsonValue answer = GrantChallenges(call, raid, SpendCoins(call, price));
    answer["purchased_challenge_count_by_coin"] = raid["purchased_challenge_count_by_coin"] = boughtBefore + quantity;
    return answer;
}

JsonValue PurchaseByItem(Call& call)
{
    JsonValue& raid = RaidOnSale(call);
    const auto type = static_cast<ItemType>(call.body["item_type"].Int());
    return GrantChallenges(call, raid, Spend(call, type, call.body["item_id"].Int(), call.body["quantity"].Int()));
}

/// The raid's quests, with the challenges that the raid has left now: purchases and battles show in the list.
JsonValue QuestList(Call& call)
{
    const JsonValue& raid = RequestedRaid(call);
    JsonValue answer = call.player.Expand(QuestListOf(call, raid), call.now);
    answer["challenge_count"] = raid["challenge_count"];
    return answer;
}

constexpr std::string_view GuildEventRankingPath = "/api/game_event/guild_event/ranking/index";

/// The guild event's ranking: each guild under the name and icon that its own pages give it, so that a row names the
/// guild that its id opens, with the points that the server's players have earned it added to the sample's. The guilds
/// stand in the order of their points, one that passes another taking its place, and each group keeps its count of
/// places. Her guild's place is that of its row, and none when it has no row; its points are its own all the same.
JsonValue GuildEventRankingOf(Call& call, int eventId)
{
    JsonValue answer = call.player.Expand(call.Document(GuildEventRankingPath), call.now);
    const int ownId = call.Document("shared/guild/role")["guild_id"].Int();
    std::vector<JsonValue> rows;
    std::vector<size_t> groupSizes;
    for (JsonValue& group : answer["ranking_groups"].Items()) {
        groupSizes.push_back(group["ranking_entities"].Items().size());
        for (JsonValue& row : group["ranking_entities"].Items()) {
            const int guildId = row["guild_id"].Int();
            if (const std::optional<JsonValue> info = GuildInfoOf(call, guildId)) {
                row["name"] = (*info)["name"];
                row["guild_icon_id"] = (*info)["icon_id"];
            }
            row["point"] = row["point"].Long() + GuildEventPointsEarned(call, eventId, guildId);
            rows.push_back(std::move(row));
        }
    }
    // Of guilds with the same points, the one that held the higher place keeps it.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::ranges::sort(order, [&](size_t a, size_t b) {
        const int64_t left = rows[a]["point"].Long();
        const int64_t right = rows[b]["point"].Long();
        return left != right ? left > right : a < b;
    });
    answer["group_rank"] = 0;
    answer["group_point"] = ownId == 0 ? 0 : GuildEventPointsEarned(call, eventId, ownId);
    size_t place = 0;
    for (size_t group = 0; group < groupSizes.size(); ++group) {
        JsonValue::Array& entities = answer["ranking_groups"].At(group)["ranking_entities"].Items();
        entities.clear();
        for (size_t i = 0; i < groupSizes[group]; ++i, ++place) {
            JsonValue& row = rows[order[place]];
            row["guild_rank"] = static_cast<int>(place) + 1;
            if (ownId != 0 && row["guild_id"].Int() == ownId) {
                answer["group_rank"] = row["guild_rank"];
                answer["group_point"] = row["point"];
            }
            entities.push_back(std::move(row));
        }
    }
    return answer;
}

JsonValue GuildEventRanking(Call& call)
{
    return GuildEventRankingOf(call, call.body["raid_id"].Int());
}

/// The events' list: the guild event tells her guild's place and points as its ranking does.
JsonValue EventIndex(Call& call)
{
    JsonValue answer = call.Answer();
    for (JsonValue& raid : answer["raid_info_list"].Items()) {
        if (const JsonValue* guildEvent = raid.Find("guild_event"); guildEvent && guildEvent->IsObject()) {
            const JsonValue ranking = GuildEventRankingOf(call, raid["raid_id"].Int());
            raid["guild_event"]["rank"] = ranking["group_rank"];
            raid["guild_event"]["total_guild_point"] = ranking["group_point"];
            // Nobody recruits for an event that is over.
            if (HasTheEventEnded(call, raid["raid_type"].Int(), raid["raid_id"].Int()))
                raid["guild_event"]["is_recruiting"] = false;
        }
    }
    return answer;
}

/// The guild event's quests, with the challenges that it has left now and her guild's place and points as its ranking
/// tells them.
JsonValue GuildEventQuestList(Call& call)
{
    const JsonValue count = RequestedRaid(call)["challenge_count"];
    JsonValue answer = call.Answer();
    answer["challenge_count"] = count;
    const JsonValue ranking = GuildEventRankingOf(call, call.body["raid_id"].Int());
    answer["rank"] = ranking["group_rank"];
    answer["total_guild_point"] = ranking["group_point"];
    return answer;
}

/// A quest's level among the five of a list: the ranking event's quests, numbered after the others, have theirs.
int LevelOf(int questId)
{
    return (questId - 1) % 5 + 1;
}

/// Takes one challenge of the raid, or refuses when none is left; an unlimited raid keeps its count.
JsonValue SpendRaidChallenge(Call& call, JsonValue& raid)
{
    RefuseBattleAfterTheEventsEnd(call, raid["raid_type"].Int(), raid["raid_id"].Int());
    JsonValue& count = raid["challenge_count"];
    if (!count["is_unlimited"].Bool()) {
        if (count["remaining_count"].Int() < 1)
            throw Refusal{"Orvel.GameEvent.RemainingChallengeCountNotEnoughError"};
        Add(count["remaining_count"], -1);
    }
    return count;
}

/// The battles of the raid asked for. The sample's own entries name no raid: they were fought in the event raid's rooms
/// (raid 2, of its type), and show in both of its modes, but in no other event's list.
JsonValue EventHistoryList(Call& call)
{
    constexpr int SampleRaidId = 2;
    constexpr int SampleRaidType = 2;
    JsonValue answer = call.Answer();
    JsonValue::Array shown;
    for (JsonValue history : answer["histories"].Items()) {
        const auto isOfAnother = [&](const char* key, int otherwise) {
            const JsonValue* value = history.Find(key);
            return value ? value->Int() != call.body[key].Int() : otherwise && otherwise != call.body[key].Int();
        };
        if (isOfAnother("raid_id", SampleRaidId) || isOfAnother("raid_mode", 0) ||
            isOfAnother("raid_type", SampleRaidType))
            continue;
        for (const char* key : {"raid_id", "raid_mode", "raid_type"}) {
            if (history.Find(key))
                history.Remove(key);
        }
        shown.push_back(std::move(history));
    }
    answer["histories"] = std::move(shown);
    return answer;
}

/// The present bonus of that id, as the event's table has it.
const JsonValue* PresentBonus(Call& call, const JsonValue& id)
{
    return call.Document("shared/events/present_bonuses")["bonuses"].FindItem("id", id);
}

/// The ranking event's one present chance, which its page tells: every mode of the event shares it.
JsonValue* PresentChanceOf(Call& call)
{
    JsonValue& index = call.Document("/api/game_event/ranking_event/index");
    return index.Find("present_chance") ? &index["present_chance"] : nullptr;
}

/// The chance as it now stands, on the event's page and on each of its raids in the event list alike.
void KeepPresentChance(Call& call, const JsonValue& eventId, const JsonValue& chance)
{
    call.Document("/api/game_event/ranking_event/index")["present_chance"] = chance;
    for (JsonValue& raid : call.Document("/api/game_event/index")["raid_info_list"].Items())
        if (raid["raid_type"].Int() == RankingEventType && raid["raid_id"] == eventId)
            raid["present_chance"] = chance;
}

bool IsPast(const Call& call, const JsonValue& chance)
{
    const JsonValue* at = chance.Find("expire_at");
    const auto expireAt = at && at->IsString() ? DateTimeOffset::TryParse(at->String()) : std::nullopt;
    return !expireAt || call.now >= *expireAt;
}

/// A bought bonus that has battles left and has not run out.
bool IsBonusRunning(const Call& call, const JsonValue* chance)
{
    return chance && (*chance)["is_active_bonus"] == true && (*chance)["remaining_count"].Int() > 0 &&
           !IsPast(call, *chance);
}

/// The share of drops that a running present bonus adds to a ranking battle, and one use of it spent; 0 without one.
double UsePresentBonus(Call& call, const JsonValue& raid)
{
    JsonValue* found = PresentChanceOf(call);
    if (!IsBonusRunning(call, found))
        return 0;
    JsonValue chance = *found;
    const JsonValue* bonus = PresentBonus(call, chance["present_bonus_id"]);
    const int left = chance["remaining_count"].Int() - 1;
    chance["remaining_count"] = left;
    if (left == 0)
        chance["is_active_bonus"] = false;
    KeepPresentChance(call, raid["raid_id"], chance);
    return bonus ? (*bonus)["drop_up_rate"].Double() : 0;
}

/// A running present bonus raises each drop of the battle by its share, within the drop, so that the drop shows what
/// she gained in all.
void AddPresentBonusDrops(Call& call, JsonValue::Array& drops, double rate)
{
    for (JsonValue& drop : drops) {
        const int64_t before = drop["before_quantity"].Long();
        const int64_t extra = std::llround(static_cast<double>(drop["after_quantity"].Long() - before) * rate);
        if (extra > 0)
            drop["after_quantity"] = ChangeHolding(call, static_cast<ItemType>(drop["type"].Int()), drop["id"].Int(),
                                                   extra)["after_quantity"];
    }
}

/// A quest of a raid fought alone: the raid deck against the quest's opponents, won when the deck is as strong as the
/// quest recommends. A win clears the quest and pays what its details promise, its grade's reward and, the first time,
/// the first clear's; every battle spends a challenge.
JsonValue QuestQuickStart(Call& call)
{
    JsonValue& raid = RequestedRaid(call);
    RequireEventOpenNow(call, raid);
    const int questId = call.body["quest_id"].Int();
    const int level = LevelOf(questId);
    JsonValue* quest = QuestListOf(call, raid)["quests"].FindItem("quest_id", questId);
    if (!quest)
        throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
    const JsonValue count = SpendRaidChallenge(call, raid);

    const BattleSide player = EventDeckSide(call);
    // The power that the index has told the player, which the list sets against the quest's.
    const int64_t power = call.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long();
    const bool isWin = power >= (*quest)["recommended_deck_total_battle_point"].Long();
    const BattleLog log = Fight({.attack = player,
                                 .defense = QuestNpcSide(call, ClearTable::raidQuests, questId),
                                 .attackerWins = isWin,
                                 .seed = static_cast<uint32_t>(level * 7 + count["remaining_count"].Int()),
                                 .turns = 2 + level,
                                 .musicId = EventSongId});

    const bool isFirstClear = isWin && !(*quest)["is_clear"].Bool();
    const int score = BattleScore(call, log.result);
    ClearPay pay;
    double presentBonusRate = 0;
    if (isWin) {
        (*quest)["is_clear"] = true;
        const int best = (*quest)["battle_score"].Int();
        (*quest)["battle_score"] = best == 0 ? score : std::min(best, score);
        pay = PayClear(call, ClearTable::raidQuests, questId, isFirstClear, score);
        if (raid["raid_type"].Int() == RankingEventType)
            presentBonusRate = UsePresentBonus(call, raid);
        if (presentBonusRate > 0)
            AddPresentBonusDrops(call, pay.drops, presentBonusRate);
    }

    const int64_t beforeExp = GainPlayerExp(call, RaidQuestExp(call, level));
    JsonValue& profile = call.Document("shared/player");
    const int gainedPoint = RankingPoints(level, isWin, score);
    JsonValue result = JsonValue::Object{{"after_exp", profile["exp"]},
                                         {"before_exp", beforeExp},
                                         {"battle_log", log.result},
                                         {"battle_resource", log.resource},
                                         {"battle_score", score},
                                         {"clear_turn", TurnsOf(log.result)},
                                         {"has_clear_turn", isWin},
                                         {"drop_items", std::move(pay.drops)},
                                         {"is_first_clear_reward", isFirstClear},
                                         {"gained_ranking_point", gainedPoint},
                                         {"present_bonus_rate", presentBonusRate}};
    if (isWin)
        result["score_reward"] = std::move(pay.scoreReward);
    JsonValue answer = JsonValue::Object{{"achieved_missions", CountEventRoomLive(call, isWin)},
                                         {"battle_result", std::move(result)},
                                         {"challenge_count", count},
                                         {"raid_id", raid["raid_id"]},
                                         {"raid_mode", raid["raid_mode"]},
                                         {"raid_type", raid["raid_type"]}};
    if (raid["raid_type"].Int() == RankingEventType) {
        // Points move the own rankings, and the last challenge of a won battle offers a present chance, unless a
        // bonus that she bought still has battles to run.
        CountRankingPoints(call, answer, level, isWin, score);
        if (isWin && !count["is_unlimited"].Bool() && count["remaining_count"].Int() == 0 &&
            !IsBonusRunning(call, PresentChanceOf(call)))
            KeepPresentChance(call, raid["raid_id"],
                              JsonValue::Object{{"expire_at", call.now.AddMinutes(30).ToString("yyyy-MM-ddTHH:mm:ssK")},
                                                {"is_active_bonus", false},
                                                {"is_appearance_present_chance", true},
                                                {"present_bonus_group_id", 1},
                                                {"present_bonus_id", 0},
                                                {"remaining_count", 0}});
        if (const JsonValue* chance = PresentChanceOf(call))
            answer["present_chance"] = call.player.Expand(*chance, call.now);
    }
    RememberRaidBattle(call, raid, questId, isWin, isWin ? score : 0, answer["battle_result"]);
    return answer;
}

/// The raid of that id and type in the index, or the refusal of an event that is not running.
JsonValue& RaidOfType(Call& call, int raidId, int raidType)
{
    for (JsonValue& raid : call.Document("/api/game_event/index")["raid_info_list"].Items())
        if (raid["raid_id"].Int() == raidId && raid["raid_type"].Int() == raidType)
            return raid;
    throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
}

/// A climb's quest fought alone, as a raid's is: won when the raid deck is as strong as the quest recommends. A win
/// adds the quest to `cleared` once; every battle spends a challenge.
struct ClimbBattle {
    JsonValue answer;
    bool isWin = false;
    bool isFirstClear = false;
};

int ClimbTurns(int questId)
{
    return 2 + questId % 5;
}

ClimbBattle FightClimb(Call& call, JsonValue& raid, const JsonValue& quest, int questId, JsonValue& cleared,
                       ClearTable rewards, int64_t exp)
{
    const JsonValue count = SpendRaidChallenge(call, raid);
    const int64_t power = call.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long();
    ClimbBattle battle;
    battle.isWin = power >= quest["recommended_deck_total_battle_point"].Long();
    const BattleLog log = Fight({.attack = EventDeckSide(call),
                                 .defense = QuestNpcSide(call, rewards, questId),
                                 .attackerWins = battle.isWin,
                                 .seed = static_cast<uint32_t>(questId * 11 + count["remaining_count"].Int()),
                                 .turns = ClimbTurns(questId),
                                 .musicId = EventSongId});
    battle.isFirstClear =
        battle.isWin && std::ranges::none_of(cleared.Items(), [&](const JsonValue& id) { return id.Int() == questId; });
    JsonValue::Array drops;
    if (battle.isWin)
        drops = PayClear(call, rewards, questId, battle.isFirstClear, 0).drops;
    if (battle.isFirstClear)
        cleared.Items().push_back(questId);
    const int64_t beforeExp = GainPlayerExp(call, exp);
    JsonValue& profile = call.Document("shared/player");
    JsonValue result = JsonValue::Object{{"after_exp", profile["exp"]},
                                         {"before_exp", beforeExp},
                                         {"battle_log", log.result},
                                         {"battle_resource", log.resource},
                                         {"battle_score", BattleScore(call, log.result)},
                                         {"clear_turn", TurnsOf(log.result)},
                                         {"has_clear_turn", battle.isWin},
                                         {"drop_items", drops},
                                         {"is_first_clear_reward", battle.isFirstClear}};
    battle.answer = JsonValue::Object{{"achieved_missions", CountEventRoomLive(call, battle.isWin)},
                                      {"battle_result", std::move(result)},
                                      {"challenge_count", count},
                                      {"raid_id", raid["raid_id"]},
                                      {"raid_mode", raid["raid_mode"]},
                                      {"raid_type", raid["raid_type"]}};
    return battle;
}

/// The tower's page, with the challenges that its raid has left as the event list counts them: those bought on the
/// event's top or spent in a battle show on its list.
JsonValue TowerIndex(Call& call)
{
    JsonValue answer = call.Answer();
    const int towerId = call.Document("shared/events/tower_stages")["tower_id"].Int();
    answer["challenge_count"] = RaidOfType(call, towerId, TowerType)["challenge_count"];
    return answer;
}

/// A stage of the tower; a first clear shows in the tower's list.
JsonValue TowerQuickStart(Call& call)
{
    const int stageId = call.body["stage_id"].Int();
    const JsonValue stages = call.Document("shared/events/tower_stages");
    const JsonValue* stage = stages["stages"].FindItem("stage_id", stageId);
    if (!stage)
        throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
    JsonValue& raid = RaidOfType(call, stages["tower_id"].Int(), TowerType);
    JsonValue& tower = call.Document("/api/game_event/tower/");
    JsonValue& cleared = tower["cleared_stage_ids"];
    ClimbBattle battle = FightClimb(call, raid, *stage, stageId, cleared, ClearTable::towerStages, 30 * stageId);
    constexpr std::string_view Histories = "/api/game_event/tower/history/list";
    const int id = RememberEventBattle(call, Histories, "history_id",
                                       JsonValue::Object{{"is_battle_win", battle.isWin}, {"stage_id", stageId}});
    KeepEventBattle(call, Histories, id, battle.answer["battle_result"]);
    return std::move(battle.answer);
}

/// The experience of an area quest as its master row gives it, corrected at the promotion level as its rewards are:
/// whole hundredths of the rate, the product cut to a whole number.
int64_t AreaQuestExp(Call& call, int questId)
{
    constexpr std::string_view Tables = "event_solo.table";
    const std::vector<MasterRow>& quests = MasterRows(call.player, Tables, "AreaEventQuest");
    const auto quest =
        std::ranges::find_if(quests, [&](const MasterRow& row) { return MasterInt(row, "Id") == questId; });
    if (quest == quests.end())
        throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
    const int64_t exp = MasterInt(*quest, "Exp");
    const int level = call.Document("/api/game_event/index")["regular_raid_level"].Int();
    for (const MasterRow& row : MasterRows(call.player, Tables, "AreaEventLevelCorrection"))
        if (MasterInt(row, "LevelCorrectionGroupId") == MasterInt(*quest, "LevelCorrectionGroupId") &&
            MasterInt(row, "Level") == level)
            return exp * std::lround(std::stod(row.at("CorrectExpRate")) * 100) / 100;
    return exp;
}

/// A quest of an area event: refused while its area is closed; a win adds its points, and the rewards of the point
/// ladder that the new total reaches, to the event; a first clear adds the quest to those cleared.
JsonValue AreaEventQuickStart(Call& call)
{
    const int questId = call.body["quest_id"].Int();
    const JsonValue areas = call.Document("shared/events/area_event");
    const JsonValue* quest = areas["quests"].FindItem("quest_id", questId);
    if (!quest)
        throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
    const int areaId = (*quest)["area_id"].Int();
    if (std::ranges::any_of(areas["closed_area_ids"].Items(), [&](const JsonValue& id) { return id.Int() == areaId; }))
        throw Refusal{"Orvel.GameEvent.AreaClosedError"};
    JsonValue& raid = RaidOfType(call, areas["area_event_id"].Int(), AreaEventType);
    JsonValue& progress = raid["area_event"];
    ClimbBattle battle = FightClimb(call, raid, *quest, questId, progress["cleared_quest_ids"], ClearTable::areaQuests,
                                    AreaQuestExp(call, questId));

    const int64_t before = progress["total_point"].Long();
    const int64_t after = before + (battle.isWin ? (*quest)["point"].Long() : 0);
    JsonValue::Array reached;
    for (const JsonValue& rung : areas["point_rewards"].Items())
        if (before < rung["point"].Long() && rung["point"].Long() <= after)
            reached.push_back(ChangeHolding(call, static_cast<ItemType>(rung["item_type"].Int()), rung["item_id"].Int(),
                                            rung["item_quantity"].Long()));
    progress["total_point"] = after;
    if (battle.isWin)
        progress["last_cleared_area_id"] = areaId;
    battle.answer["cleared_quest_ids"] = progress["cleared_quest_ids"];
    battle.answer["total_point"] = after;
    battle.answer["total_point_rewards"] = std::move(reached);
    constexpr std::string_view Histories = "/api/game_event/area_event/history/list";
    const int id = RememberEventBattle(call, Histories, "history_id",
                                       JsonValue::Object{{"is_battle_win", battle.isWin}, {"quest_id", questId}});
    KeepEventBattle(call, Histories, id, battle.answer["battle_result"]);
    return std::move(battle.answer);
}

/// A battle of a history as it went, kept when this server fought it. One that it did not see, as the sample's, is made
/// again: the player's deck against the opponents of the quest, as long as such a battle takes.
JsonValue ReplayFromHistory(Call& call, std::string_view list, const char* key, ClearTable quests)
{
    const JsonValue* history = call.Document(list)["histories"].FindItem(key, call.body[key]);
    if (!history)
        throw Refusal{"Orvel.Battle.HistoryNotFoundError"};
    if (const JsonValue* fought = FoughtEventBattle(call, list, (*history)[key].Int()))
        return *fought;
    // A tower's history names its stage instead.
    const int quest = quests == ClearTable::towerStages ? (*history)["stage_id"].Int() : (*history)["quest_id"].Int();
    const BattleLog log = Fight({.attack = EventDeckSide(call),
                                 .defense = QuestNpcSide(call, quests, quest),
                                 .attackerWins = (*history)["is_battle_win"].Bool(),
                                 .seed = static_cast<uint32_t>(call.body[key].Int()),
                                 .turns = quests == ClearTable::raidQuests ? 2 + LevelOf(quest) : ClimbTurns(quest),
                                 .musicId = EventSongId});
    return JsonValue::Object{{"battle_log", log.result}, {"battle_resource", log.resource}};
}

/// A battle's details from its history: its quest or stage, and who fought it: the room's members with their decks,
/// owner first, or the player alone, with her rank, her deck and the power that it had in it. A history that the server
/// did not see fought shows her event deck's power now.
JsonValue DetailFromHistory(Call& call, std::string_view list, const char* key)
{
    const JsonValue* history = call.Document(list)["histories"].FindItem(key, call.body[key]);
    if (!history)
        throw Refusal{"Orvel.Battle.HistoryNotFoundError"};
    JsonValue answer = call.Answer();
    for (const char* field : {key, "quest_id", "stage_id"})
        if (answer.Find(field) && history->Find(field))
            answer[field] = (*history)[field];
    const int id = (*history)[key].Int();
    const int64_t power = FoughtPower(call, list, id)
                              .value_or(call.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long());
    if (std::optional<JsonValue::Array> room = FoughtMembers(call, list, id)) {
        const JsonValue myself = call.player.Expand(call.Document("shared/events/myself"), call.now)["player_id"];
        for (JsonValue& member : *room)
            if (member["player_id"] == myself)
                member["deck_total_battle_point"] = power;
        answer["members"] = std::move(*room);
        return answer;
    }
    // Alone, she is shown as she is, with her rank then and the deck that fought.
    const std::optional<JsonValue> self = FoughtAs(call, list, id);
    for (JsonValue& member : answer["members"].Items()) {
        ShowHerAsSheIs(call, member);
        member["deck_total_battle_point"] = power;
        if (self) {
            for (const char* key : {"player_rank", "player_deck"})
                if (const JsonValue* told = self->Find(key))
                    member[key] = *told;
        }
    }
    return answer;
}

JsonValue HistoryDetail(Call& call)
{
    return DetailFromHistory(call, "/api/game_event/history/list", "room_id");
}

JsonValue TowerHistoryDetail(Call& call)
{
    return DetailFromHistory(call, "/api/game_event/tower/history/list", "history_id");
}

JsonValue AreaHistoryDetail(Call& call)
{
    return DetailFromHistory(call, "/api/game_event/area_event/history/list", "history_id");
}

JsonValue EncoreHistoryDetail(Call& call)
{
    return DetailFromHistory(call, "/api/game_event/encore_event/history/list", "history_id");
}

JsonValue HistoryReplay(Call& call)
{
    return ReplayFromHistory(call, "/api/game_event/history/list", "room_id", ClearTable::raidQuests);
}

JsonValue TowerHistoryReplay(Call& call)
{
    return ReplayFromHistory(call, "/api/game_event/tower/history/list", "history_id", ClearTable::towerStages);
}

JsonValue AreaHistoryReplay(Call& call)
{
    return ReplayFromHistory(call, "/api/game_event/area_event/history/list", "history_id", ClearTable::areaQuests);
}

/// The chosen bonus is paid at its price and runs for its count of battles of the ranking event, until the chance
/// ends; the event's raids and its index keep it.
JsonValue SelectPresentBonus(Call& call)
{
    const JsonValue* bonus = PresentBonus(call, call.body["present_bonus_id"]);
    // No bonus is sold for battles that an event which is over can no longer hold.
    if (!bonus || HasTheEventEnded(call, RankingEventType, call.body["ranking_event_id"].Int()))
        throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
    const JsonValue& price = (*bonus)["item"];
    JsonValue::Array updated =
        Spend(call, static_cast<ItemType>(price["type"].Int()), price["id"].Int(), price["quantity"].Long());

    const JsonValue* offered = PresentChanceOf(call);
    std::string expireAt = call.now.AddMinutes(30).ToString("yyyy-MM-ddTHH:mm:ssK");
    if (offered)
        if (const JsonValue* at = offered->Find("expire_at"); at && at->IsString() && !at->String().empty())
            expireAt = call.player.Expand(*at, call.now).String();
    const JsonValue chance = JsonValue::Object{{"expire_at", expireAt},
                                               {"is_active_bonus", true},
                                               {"is_appearance_present_chance", false},
                                               {"present_bonus_group_id", (*bonus)["present_bonus_group_id"]},
                                               {"present_bonus_id", (*bonus)["id"]},
                                               {"remaining_count", (*bonus)["limit_count"]}};
    KeepPresentChance(call, call.body["ranking_event_id"], chance);
    return JsonValue::Object{{"present_chance", call.player.Expand(chance, call.now)}, {"updated_items", updated}};
}

/// The ranking event's page, with the challenges that its raid of that mode has left, as the event list counts them.
JsonValue RankingEventIndex(Call& call)
{
    call.Document("/api/game_event/ranking_event/index")["my_best_character_ranking"] = FavouriteStanding(call);
    JsonValue answer = call.Answer();
    answer["my_overall_ranking"] = OverallStanding(call);
    // Once the qualifying has ended, the points and the favourite that its end left her with, which the final's
    // carry-over tells.
    const JsonValue* eventId = call.body.Find("ranking_event_id");
    if (const JsonValue* end = eventId && eventId->IsNumber() ? QualifyingEnd(call, eventId->Int()) : nullptr) {
        answer["qualifying_best_character_point"] = (*end)["score"];
        if (const JsonValue* favourite = end->Find("favourite"))
            answer["qualifying_selected_best_character_id"] = *favourite;
    }
    for (const JsonValue& raid : call.Document("/api/game_event/index")["raid_info_list"].Items())
        if (raid["raid_id"] == call.body["ranking_event_id"] && raid["raid_type"].Int() == RankingEventType &&
            raid["raid_mode"] == call.body["raid_mode"])
            answer["challenge_count"] = raid["challenge_count"];
    return answer;
}

JsonValue FixBestCharacter(Call& call)
{
    call.Document("/api/game_event/ranking_event/index")["is_fix_best_character"] = true;
    return call.Answer();
}

JsonValue FansList(Call& call, int member);

/// The favourite's own ranking follows the new favourite: her points go with her, and she stands among its fans where
/// her place overall puts her, or in no place while she has none.
JsonValue ChangeBestCharacter(Call& call)
{
    JsonValue answer = call.Answer();
    JsonValue& index = call.Document("/api/game_event/ranking_event/index");
    index["selected_best_character_id"] = call.body["to_best_character_id"];
    index["my_best_character_ranking"] = FavouriteStanding(call);
    const JsonValue fans = FansList(call, call.body["to_best_character_id"].Int());
    answer["my_ranking"] = fans["my_ranking"];
    answer["ranking_groups"] = fans["ranking_groups"];
    return answer;
}

/// A player as a row of the ranking's lists names her: her id, world, name, rank and looks as she is now.
JsonValue RankingLook(Call& call)
{
    const JsonValue player = call.player.Expand(call.Document("shared/player"), call.now);
    JsonValue look = JsonValue::Object{{"player_id", player["player_id"]},
                                       {"world_id", player["world_id"]},
                                       {"player_name", player["name"]},
                                       {"player_rank", player["rank"]}};
    for (const char* key : {"emblem_id", "profile_icon_id", "profile_icon_frame_id"})
        look[key] = player[key];
    return look;
}

constexpr std::string_view OverallRankingPath = "/api/game_event/ranking_event/overall_ranking";

/// The row of the sample's own player in the overall ranking's files, or null.
const JsonValue* SamplesRow(const JsonValue& answer, const JsonValue& sampleId)
{
    for (const JsonValue& group : answer["ranking_groups"].Items())
        for (const JsonValue& row : group["ranking_entities"].Items())
            if (row["player_id"] == sampleId)
                return &row;
    return nullptr;
}

constexpr std::string_view RankingIndexPath = "/api/game_event/ranking_event/index";

/// The players of the accounts in the ranking event, among what the accounts share, by player id: each one's row as the
/// lists name her (`look`), her standing as her last answer left it (`standing`: her points, whether she holds a place,
/// and her place among the field's producers), her favourite, the points that she held when the qualifying ended once
/// the final has begun (`qualifying`), the points that she held at the end of each term that she has won points past
/// (`ends`, by the term's id), and the turn in which she first told it (`order`), which ranks one of two players of as
/// many points above the other. The lists, places and rewards of every player of a world group count them all.
constexpr const char* RankedPlayersKey = "ranking_event_players";
/// Where an older save kept the standing of the sample's own player alone: `{"look": row, "standing": standing}`.
constexpr const char* OlderSamplesStandingKey = "ranking_event_sample_player";

JsonValue& RankedPlayers(Call& call)
{
    JsonValue& players = call.accounts.shared[RankedPlayersKey];
    if (!players.IsObject())
        players = JsonValue::Object{};
    return players;
}

/// The standing that her own documents give her overall: her points, and her place among the field's producers, none
/// in the final term before she has won past her qualifying points.
JsonValue FieldStanding(Call& call)
{
    JsonValue standing = call.Document(RankingIndexPath)["my_overall_ranking"];
    const std::optional<FinalTerm> term = RunningFinalTerm(call);
    if (term && standing["score"].Long() <= term->qualifyingScore) {
        standing["is_ranked_in"] = false;
        standing["rank"] = 0;
    }
    return standing;
}

/// She tells the other players where she stands now.
void TellRankedStanding(Call& call)
{
    if (!call.player.Has(RankingIndexPath))
        return;
    const JsonValue& index = call.Document(RankingIndexPath);
    JsonValue& players = RankedPlayers(call);
    const std::string id = call.Document("shared/player")["player_id"].String();
    if (!players.Find(id)) {
        int64_t order = 1;
        for (const auto& [key, other] : players.Members())
            order = std::max(order, other["order"].Long() + 1);
        players[id] = JsonValue::Object{{"order", IsTheSamplesPlayer(call) ? 0 : order}};
    }
    JsonValue& entry = players[id];
    entry["look"] = RankingLook(call);
    entry["standing"] = index["my_overall_ranking"];
    entry["favourite"] = index["selected_best_character_id"];
    if (const std::optional<FinalTerm> term = RunningFinalTerm(call))
        entry["qualifying"] = term->qualifyingScore;
}

/// Before her points grow, the points that she held at the end of each term that has ended, where none are noted yet:
/// what the others' rewards of that term weigh her by.
void NoteRankedPointsAtTheEnds(Call& call)
{
    if (!call.player.Has(RankingIndexPath))
        return;
    TellRankedStanding(call);
    JsonValue& entry = RankedPlayers(call)[call.Document("shared/player")["player_id"].String()];
    for (const MasterRow& term : MasterRows(call.player, "event_ranking.table", "RaidRankingEventTerm")) {
        const std::string id = std::to_string(MasterInt(term, "Id"));
        if (call.now > DateTimeOffset(DateTime::Parse(term.at("EndAt")), call.now.Offset()) && !entry["ends"].Find(id))
            entry["ends"][id] = entry["standing"]["score"];
    }
}

/// A player of the accounts as the ranking event's lists count her.
struct RankedPlayer {
    std::string id;
    JsonValue look;
    int64_t score = 0;
    /// Her place among the field's producers, and among everybody.
    int fieldPlace = 0;
    int place = 0;
    int favourite = 0;
    int64_t order = 0;
};

/// The term whose end weighs the players: its id, and whether it is a final.
struct EndedTerm {
    int id = 0;
    bool isFinal = false;
};

/// The players of the accounts who hold a place in the ranking event and are of her world group, she among them as
/// `own` tells her standing: each at her place among the field's producers, after those of the others with more
/// points, or with as many who told theirs first. With `ended`, each stands with the points that she held at that
/// term's end. A player who has told nothing yet stands as the sample's files have her, the sample's own player alone.
std::vector<RankedPlayer> RankedPlayersOfHerGroup(Call& call, const JsonValue& own,
                                                  std::optional<EndedTerm> ended = std::nullopt)
{
    TellRankedStanding(call);
    const std::string ownId = call.Document("shared/player")["player_id"].String();
    const int group = WorldGroupOf(call, call.player.World());
    const JsonValue& players = RankedPlayers(call);
    const bool isFinal = ended ? ended->isFinal : RunningFinalTerm(call).has_value();
    std::vector<RankedPlayer> ranked;
    const auto add = [&](const std::string& id, const JsonValue& entry) {
        JsonValue look = entry["look"];
        if (WorldGroupOf(call, look["world_id"].Int()) != group)
            return;
        // Her name, rank and looks as her latest request left them, since she told her standing too.
        if (IsCharacterHere(call, look["player_id"], look["world_id"])) {
            const JsonValue now = OtherPlayerEntry(call, look["player_id"], look["world_id"]);
            look["player_name"] = now["name"];
            look["player_rank"] = now["rank"];
            for (const char* key : {"emblem_id", "profile_icon_id", "profile_icon_frame_id"})
                look[key] = now[key];
        }
        const JsonValue& standing = entry["standing"];
        int64_t score = standing["score"].Long();
        if (ended)
            if (const JsonValue* atEnd = entry["ends"].Find(std::to_string(ended->id)))
                score = atEnd->Long();
        // In the final, a player who has told nothing since it began has won nothing in it.
        const JsonValue* qualifying = entry.Find("qualifying");
        if (!standing["is_ranked_in"].Bool() || score <= 0 || (isFinal && (!qualifying || score <= qualifying->Long())))
            return;
        ranked.push_back(
            RankedPlayer{id, look, score, standing["rank"].Int(), 0, entry["favourite"].Int(), entry["order"].Long()});
    };
    for (const auto& [id, entry] : players.Members())
        if (id != ownId)
            add(id, entry);
    const std::string sampleId = SamplePlayerId(call.player).String();
    if (sampleId != ownId && !players.Find(sampleId)) {
        const JsonValue files = call.player.Expand(call.Document(OverallRankingPath), call.now);
        if (const JsonValue* older = std::as_const(call.accounts.shared).Find(OlderSamplesStandingKey);
            older && older->IsObject())
            add(sampleId, JsonValue::Object{{"look", (*older)["look"]},
                                            {"standing", (*older)["standing"]},
                                            {"favourite", FavouriteMember((*older)["look"]["profile_icon_id"].Int())},
                                            {"order", 0}});
        else if (const JsonValue* row = SamplesRow(files, SamplePlayerId(call.player))) {
            JsonValue look = *row;
            for (const char* key : {"rank", "score"})
                if (look.Find(key))
                    look.Remove(key);
            // She is an account's player, of her own world whoever asks.
            look["world_id"] = 1;
            add(sampleId, JsonValue::Object{{"look", look},
                                            {"standing", JsonValue::Object{{"is_ranked_in", true},
                                                                           {"rank", (*row)["rank"]},
                                                                           {"score", (*row)["score"]}}},
                                            {"favourite", FavouriteMember(look["profile_icon_id"].Int())},
                                            {"order", 0}});
        }
    }
    if (own["is_ranked_in"].Bool() && own["score"].Long() > 0) {
        const JsonValue* entry = players.Find(ownId);
        ranked.push_back(RankedPlayer{ownId, RankingLook(call), own["score"].Long(), own["rank"].Int(), 0,
                                      call.Document(RankingIndexPath)["selected_best_character_id"].Int(),
                                      entry ? (*entry)["order"].Long() : 0});
    }
    const auto isAbove = [](const RankedPlayer& one, const RankedPlayer& other) {
        return one.score > other.score || (one.score == other.score && one.order < other.order);
    };
    for (RankedPlayer& player : ranked)
        player.place =
            player.fieldPlace + static_cast<int>(std::ranges::count_if(
                                    ranked, [&](const RankedPlayer& other) { return isAbove(other, player); }));
    std::ranges::sort(ranked, {}, &RankedPlayer::place);
    return ranked;
}

/// Her standing `own` among everybody: her place among the field's producers, after the players of her world group
/// above her.
JsonValue AmongEveryone(Call& call, JsonValue own, std::optional<EndedTerm> ended = std::nullopt)
{
    if (!own["is_ranked_in"].Bool())
        return own;
    const std::string ownId = call.Document("shared/player")["player_id"].String();
    for (const RankedPlayer& player : RankedPlayersOfHerGroup(call, own, ended))
        if (player.id == ownId)
            own["rank"] = player.place;
    return own;
}

/// The row that `isRow` finds in a ranking's lists, as its player stands: at the place and points of `standing`, with
/// the looks of `look`, the rows beside it numbered from that place with points no fewer above and no more below.
/// Without a place that row is in no list, nor are the rows that stood beside it. The rewards' borders hold the points
/// of their places as that place orders them: none below it has more points, and none above it fewer; and a row beside
/// it has no more points than a border above its place, nor fewer than one below it.
void StandRowInTheLists(JsonValue& answer, const std::function<bool(const JsonValue&)>& isRow,
                        const JsonValue& standing, const JsonValue& look)
{
    const int64_t score = standing["score"].Long();
    std::vector<std::pair<int, int64_t>> borders;
    if (standing["is_ranked_in"].Bool() && answer.Find("ranking_groups_for_reward"))
        for (JsonValue& border : answer["ranking_groups_for_reward"].Items()) {
            const int offset = border["rank"].Int() - standing["rank"].Int();
            border["score"] = offset < 0    ? std::max(border["score"].Long(), score)
                              : offset == 0 ? score
                                            : std::min(border["score"].Long(), score);
            borders.emplace_back(border["rank"].Int(), border["score"].Long());
        }
    const auto keptBetweenTheBorders = [&](int rank, int64_t points) {
        for (const auto& [place, border] : borders)
            points = place < rank ? std::min(points, border) : place > rank ? std::max(points, border) : points;
        return points;
    };
    for (JsonValue& group : answer["ranking_groups"].Items()) {
        JsonValue::Array& rows = group["ranking_entities"].Items();
        const auto her = std::ranges::find_if(rows, isRow);
        if (her == rows.end())
            continue;
        if (!standing["is_ranked_in"].Bool()) {
            // The rows beside her stood about a place that she does not hold: the list is its other groups.
            group = JsonValue();
            continue;
        }
        const auto at = her - rows.begin();
        for (auto index = 0; index < static_cast<int>(rows.size()); ++index) {
            JsonValue& row = rows[static_cast<size_t>(index)];
            const int offset = index - static_cast<int>(at);
            row["rank"] = std::max(1, standing["rank"].Int() + offset);
            const int64_t beside = score - 10 * offset;
            row["score"] = offset < 0    ? std::max(row["score"].Long(), beside)
                           : offset == 0 ? score
                                         : std::min(row["score"].Long(), std::max<int64_t>(0, beside));
            if (offset != 0)
                row["score"] = keptBetweenTheBorders(row["rank"].Int(), row["score"].Long());
        }
        for (const auto& [key, value] : look.Members())
            (*her)[key] = value;
    }
    std::erase_if(answer["ranking_groups"].Items(), [](const JsonValue& group) { return group.IsNull(); });
}

/// A row at its place, where the lists' places already count it: in the group whose places reach it, or in a group of
/// its own among the others by its place.
void InsertRow(JsonValue& answer, JsonValue row)
{
    const int place = row["rank"].Int();
    JsonValue::Array& groups = answer["ranking_groups"].Items();
    for (JsonValue& group : groups) {
        JsonValue::Array& rows = group["ranking_entities"].Items();
        if (rows.empty() || rows.front()["rank"].Int() > place + 1 || rows.back()["rank"].Int() + 1 < place)
            continue;
        const auto below =
            std::ranges::find_if(rows, [&](const JsonValue& each) { return each["rank"].Int() > place; });
        rows.insert(below, std::move(row));
        return;
    }
    const auto after = std::ranges::find_if(groups, [&](const JsonValue& group) {
        const JsonValue::Array& rows = group["ranking_entities"].Items();
        return !rows.empty() && rows.front()["rank"].Int() > place;
    });
    groups.insert(after, JsonValue::Object{{"ranking_entities", JsonValue::Array{std::move(row)}}});
}

/// The row of a player of the accounts at her place among everybody.
void AddRankedRow(JsonValue& answer, const RankedPlayer& player)
{
    JsonValue row = player.look;
    row["rank"] = player.place;
    row["score"] = player.score;
    InsertRow(answer, std::move(row));
}

/// Whether a row of the lists is another player of the accounts than she: the sample's own player, or one who has told
/// her standing.
bool IsAnotherRankedPlayer(Call& call, const JsonValue& row)
{
    if (!row["player_id"].IsString() || row["player_id"] == call.Document("shared/player")["player_id"])
        return false;
    return row["player_id"] == SamplePlayerId(call.player) ||
           std::as_const(call.accounts.shared)[RankedPlayersKey].Find(row["player_id"].String());
}

/// The lists as everybody of her world group stands in them, alike whoever asks: the field's producers at their places
/// after the players of the accounts with more points, the sample's own player at her row of the sample's files with
/// the producers beside it, and each other player of the accounts at her own place. A producer beside the sample's
/// player whose place another player holds stands next beyond her, with no fewer points above and no more below. A
/// player who holds no place is in no list, and without the sample's player neither are the producers beside her.
void PlaceEveryoneInTheLists(Call& call, JsonValue& answer)
{
    const std::vector<RankedPlayer> players = RankedPlayersOfHerGroup(call, FieldStanding(call));
    const JsonValue sampleId = SamplePlayerId(call.player);
    const auto isSamples = [&](const JsonValue& row) { return row["player_id"] == sampleId; };
    const JsonValue* sampleRow = SamplesRow(answer, sampleId);
    const int samplePlaceInFiles = sampleRow ? (*sampleRow)["rank"].Int() : 0;
    for (JsonValue& group : answer["ranking_groups"].Items())
        for (JsonValue& row : group["ranking_entities"].Items()) {
            if (isSamples(row))
                continue;
            const int rank = row["rank"].Int();
            const int64_t score = row["score"].Long();
            row["rank"] = (samplePlaceInFiles > 0 && rank > samplePlaceInFiles ? rank - 1 : rank) +
                          static_cast<int>(std::ranges::count_if(
                              players, [&](const RankedPlayer& player) { return player.score > score; }));
        }
    const auto sample =
        std::ranges::find_if(players, [&](const RankedPlayer& player) { return player.id == sampleId.String(); });
    const JsonValue sampleStanding =
        sample == players.end()
            ? JsonValue(JsonValue::Object{{"is_ranked_in", false}, {"rank", 0}, {"score", 0}})
            : JsonValue(JsonValue::Object{{"is_ranked_in", true}, {"rank", sample->place}, {"score", sample->score}});
    StandRowInTheLists(answer, isSamples, sampleStanding,
                       sample == players.end() ? JsonValue(JsonValue::Object{}) : sample->look);
    if (sample != players.end())
        for (JsonValue& group : answer["ranking_groups"].Items()) {
            JsonValue::Array& rows = group["ranking_entities"].Items();
            const auto her = std::ranges::find_if(rows, isSamples);
            if (her == rows.end())
                continue;
            const auto held = [&](int place) {
                return std::ranges::find(players, place, &RankedPlayer::place) != players.end();
            };
            // The producers beside her, outwards from her, each past the places that the players hold.
            for (const int step : {-1, 1}) {
                int place = sample->place;
                const auto at = her - rows.begin();
                for (auto index = at + step; index >= 0 && index < static_cast<decltype(at)>(rows.size());
                     index += step) {
                    place += step;
                    while (held(place))
                        place += step;
                    JsonValue& row = rows[static_cast<size_t>(index)];
                    row["rank"] = std::max(1, place);
                    int64_t score = row["score"].Long();
                    for (const RankedPlayer& player : players)
                        score = (player.place > place) == (step < 0)
                                    ? (step < 0 ? std::max(score, player.score) : std::min(score, player.score))
                                    : score;
                    row["score"] = score;
                }
            }
        }
    for (const RankedPlayer& player : players)
        if (player.id != sampleId.String())
            AddRankedRow(answer, player);
}

/// The players that a ranking's lists show, as their profiles then tell them: their names, ranks and looks.
void RememberRankedPlayers(Call& call, const JsonValue& answer)
{
    const JsonValue& ownId = call.Document("shared/player")["player_id"];
    for (const JsonValue& group : answer["ranking_groups"].Items())
        for (const JsonValue& row : group["ranking_entities"].Items()) {
            if (row["player_id"] == ownId)
                continue;
            JsonValue seen = row;
            for (const char* place : {"rank", "score"})
                if (seen.Find(place))
                    seen.Remove(place);
            RememberOtherPlayer(call, seen);
        }
}

/// The overall ranking's rows and borders, with her own place as her battles have moved it.
JsonValue OverallStandings(Call& call)
{
    JsonValue answer = call.player.Expand(call.Document(OverallRankingPath), call.now);
    answer["my_ranking"] = OverallStanding(call);
    PlaceEveryoneInTheLists(call, answer);
    return answer;
}

JsonValue OverallRanking(Call& call)
{
    JsonValue answer = OverallStandings(call);
    RememberRankedPlayers(call, answer);
    return answer;
}

/// The members whom the ranking event's producers choose, in the order in which the places of its overall ranking
/// that no list names take them: the event's default member twice, as those who never choose keep it, and every other
/// member once.
std::vector<int> FavouritesInTurn(Call& call)
{
    std::vector<int> members;
    for (const MasterRow& row : MasterRows(call.player, "event_ranking.table", "RaidRankingReccomend")) {
        members.push_back(MasterInt(row, "Id"));
        if (row.at("IsDefault") == "true")
            members.push_back(MasterInt(row, "Id"));
    }
    std::ranges::sort(members);
    return members;
}

/// Who chose which member among the producers of the overall ranking: a producer whom its lists show chose the member
/// of her icon, she the member that she chose, and every other place a member in turn, spread evenly down the ranking.
struct Favourites {
    std::map<int, int> named;
    std::vector<int> inTurn;

    int At(int place) const
    {
        if (const auto found = named.find(place); found != named.end())
            return found->second;
        // A step prime to the count of turns visits each of them once in every run of that many places.
        constexpr int Step = 5;
        return inTurn.empty() ? 0 : inTurn[static_cast<size_t>(place) * Step % inTurn.size()];
    }

    /// The place among a member's fans of the producer at that place overall, who is one of them.
    int FanPlace(int overallPlace, int member) const
    {
        int above = 0;
        for (int place = 1; place < overallPlace; ++place)
            above += At(place) == member ? 1 : 0;
        return above + 1;
    }
};

/// Whether her points in the event take her into her favourite's ranking: in the final term, only from its entry on.
bool EntersHerFavouritesRanking(Call& call, int64_t eventPoints)
{
    const std::optional<FinalTerm> term = RunningFinalTerm(call);
    return !term || eventPoints >= term->entryPoints;
}

/// The member whose fans count the producer of that row: a player of the accounts' the one that she chose, only while
/// she is among its fans.
int FavouriteOf(Call& call, const JsonValue& row)
{
    if (row["player_id"] == call.Document("shared/player")["player_id"])
        return EntersHerFavouritesRanking(call, row["score"].Long())
                   ? call.Document(RankingIndexPath)["selected_best_character_id"].Int()
                   : 0;
    if (row["player_id"].IsString())
        if (const JsonValue* player =
                std::as_const(call.accounts.shared)[RankedPlayersKey].Find(row["player_id"].String()))
            return EntersHerFavouritesRanking(call, row["score"].Long()) ? (*player)["favourite"].Int() : 0;
    return FavouriteMember(row["profile_icon_id"].Int());
}

Favourites FavouritesOf(Call& call, const JsonValue& overall)
{
    Favourites favourites{{}, FavouritesInTurn(call)};
    for (const JsonValue& group : overall["ranking_groups"].Items())
        for (const JsonValue& row : group["ranking_entities"].Items())
            favourites.named[row["rank"].Int()] = FavouriteOf(call, row);
    return favourites;
}

/// The points of each place of the overall ranking, as its rows and its rewards' borders tell them: between two places
/// that they tell, the points fall evenly in proportion, and below the last they fall as the place grows.
class OverallPoints {
public:
    explicit OverallPoints(const JsonValue& overall)
    {
        for (const JsonValue& group : overall["ranking_groups"].Items())
            for (const JsonValue& row : group["ranking_entities"].Items())
                told[row["rank"].Int()] = row["score"].Long();
        for (const JsonValue& border : overall["ranking_groups_for_reward"].Items())
            told.emplace(border["rank"].Int(), border["score"].Long());
    }

    int64_t At(int place) const
    {
        if (told.empty())
            return 0;
        const auto below = told.lower_bound(place);
        if (below != told.end() && below->first == place)
            return below->second;
        if (below == told.begin())
            return below->second;
        const auto above = std::prev(below);
        if (below == told.end())
            return std::max<int64_t>(0, above->second * above->first / place);
        const double share = static_cast<double>(place - above->first) / (below->first - above->first);
        const double high = std::max(1.0, static_cast<double>(above->second));
        const double low = std::max(1.0, static_cast<double>(below->second));
        return std::clamp(static_cast<int64_t>(std::round(high * std::pow(low / high, share))), below->second,
                          above->second);
    }

private:
    std::map<int, int64_t> told;
};

/// The place that her points earn among the field's producers: those of the sample's files (its rows and its rewards'
/// borders, without the sample's own player, the places below whose row close up), after those with as many points or
/// more. The players of the accounts above her come on top of it (`AmongEveryone`).
int PlaceOfPoints(Call& call, int64_t points)
{
    const JsonValue files = call.player.Expand(call.Document(OverallRankingPath), call.now);
    const JsonValue sampleId = SamplePlayerId(call.player);
    const JsonValue* sample = SamplesRow(files, sampleId);
    const int samplePlace = sample ? (*sample)["rank"].Int() : 0;
    const auto closedUp = [&](int rank) { return samplePlace > 0 && rank > samplePlace ? rank - 1 : rank; };
    JsonValue field =
        JsonValue::Object{{"ranking_groups", JsonValue::Array{}}, {"ranking_groups_for_reward", JsonValue::Array{}}};
    JsonValue::Array rows;
    for (const JsonValue& group : files["ranking_groups"].Items())
        for (const JsonValue& row : group["ranking_entities"].Items())
            if (!(row["player_id"] == sampleId))
                rows.push_back(JsonValue::Object{{"rank", closedUp(row["rank"].Int())}, {"score", row["score"]}});
    field["ranking_groups"].Items().push_back(JsonValue::Object{{"ranking_entities", std::move(rows)}});
    for (const JsonValue& border : files["ranking_groups_for_reward"].Items())
        field["ranking_groups_for_reward"].Items().push_back(
            JsonValue::Object{{"rank", closedUp(border["rank"].Int())}, {"score", border["score"]}});
    const OverallPoints others(field);
    // The field's points fall as the place grows: the last place that holds as many points as hers.
    int reached = 0;
    int beyond = 1;
    constexpr int Farthest = 1 << 24;
    while (beyond < Farthest && others.At(beyond) >= points) {
        reached = beyond;
        beyond *= 2;
    }
    while (beyond - reached > 1) {
        const int middle = reached + (beyond - reached) / 2;
        (others.At(middle) >= points ? reached : beyond) = middle;
    }
    return reached + 1;
}

/// A member's fans: the producers of the overall ranking who chose that member, at their places among one another and
/// with the points that the overall ranking gives their places: the first five, and those beside her place overall,
/// she among them where she chose the member. A producer whom the overall lists name is shown as they show her; at a
/// place that they leave unnamed stands one of the field's producers who wears the member's icon. The rewards' borders
/// are the points of the fans at their places.
JsonValue FansList(Call& call, int member)
{
    constexpr int TopFans = 5;
    JsonValue answer =
        call.player.Expand(call.Document("/api/game_event/ranking_event/best_character_ranking"), call.now);
    const JsonValue overall = OverallStandings(call);
    const Favourites favourites = FavouritesOf(call, overall);
    const OverallPoints points(overall);
    std::map<int, JsonValue> named;
    for (const JsonValue& group : overall["ranking_groups"].Items())
        for (const JsonValue& row : group["ranking_entities"].Items())
            named.emplace(row["rank"].Int(), row);
    // Her place overall as the current term gives it; the fans of her favourite stand beside it only while she is
    // one of them.
    const JsonValue mine = OverallStanding(call);
    const bool isHers =
        member == call.Document("/api/game_event/ranking_event/index")["selected_best_character_id"].Int();
    const bool isRanked =
        mine["is_ranked_in"].Bool() && (!isHers || EntersHerFavouritesRanking(call, mine["score"].Long()));
    const int herPlace = isRanked ? mine["rank"].Int() : 0;
    // Each run of places as long as the turns holds a fan of every member, past the few that the lists name.
    const int lastPlace = std::max(herPlace, named.empty() ? 0 : named.rbegin()->first) + 100;

    // The places of the fans to show: the first five, and, about her place overall while she has one, and about that
    // of each other player of the accounts among the fans, the fan on each side of it with hers: every fan's list
    // shows them all alike.
    std::vector<int> fanPlaces;
    for (int place = 1; place <= lastPlace; ++place)
        if (favourites.At(place) == member)
            fanPlaces.push_back(place);
    const std::vector<int> top(fanPlaces.begin(),
                               fanPlaces.begin() + std::min<std::ptrdiff_t>(TopFans, std::ssize(fanPlaces)));
    std::set<size_t> beside;
    std::vector<int> anchors;
    if (isRanked)
        anchors.push_back(herPlace);
    for (const auto& [place, row] : named)
        if (IsAnotherRankedPlayer(call, row) && favourites.At(place) == member)
            anchors.push_back(place);
    // About a place that is not a fan's, as hers in another member's list, the fans above and below it.
    for (const int anchor : anchors) {
        const auto at = std::ranges::lower_bound(fanPlaces, anchor);
        const auto index = static_cast<size_t>(at - fanPlaces.begin());
        const bool isFan = at != fanPlaces.end() && *at == anchor;
        for (size_t each = index == 0 ? 0 : index - 1; each <= index + (isFan ? 1 : 0); ++each)
            if (each >= top.size() && each < fanPlaces.size())
                beside.insert(each);
    }

    // The field's producers who wear the member's icon, for the places that no list names.
    std::vector<JsonValue> field;
    constexpr size_t FieldFillers = 120;
    for (JsonValue& row : FieldPlayers(call, FieldFillers))
        if (FavouriteMember(row["profile_icon_id"].Int()) == member)
            field.push_back(std::move(row));
    size_t filled = 0;
    const auto fanAt = [&](int place) {
        JsonValue fan;
        if (const auto found = named.find(place); found != named.end()) {
            fan = found->second;
        } else {
            if (filled >= field.size())
                return JsonValue();
            const JsonValue& producer = field[filled++];
            fan = JsonValue::Object{};
            for (const char* key : {"player_id", "world_id", "emblem_id", "profile_icon_id", "profile_icon_frame_id",
                                    "player_name", "player_rank"})
                fan[key] = producer[key];
            fan["score"] = points.At(place);
        }
        fan["rank"] = favourites.FanPlace(place, member);
        return fan;
    };
    // The field's producers take the places in their order, so that each list names the same producer at a place; a
    // run of places beside each other is a group.
    answer["ranking_groups"] = JsonValue::Array{};
    JsonValue::Array fans;
    const auto close = [&] {
        if (!fans.empty())
            answer["ranking_groups"].Items().push_back(JsonValue::Object{{"ranking_entities", std::move(fans)}});
        fans = JsonValue::Array{};
    };
    for (const int place : top)
        if (JsonValue fan = fanAt(place); fan.IsObject())
            fans.push_back(std::move(fan));
    std::optional<size_t> previous;
    for (const size_t index : beside) {
        if (!previous || index != *previous + 1)
            close();
        previous = index;
        if (JsonValue fan = fanAt(fanPlaces[index]); fan.IsObject())
            fans.push_back(std::move(fan));
    }
    close();

    // A border at the place of a fan holds her points.
    for (JsonValue& border : answer["ranking_groups_for_reward"].Items()) {
        int count = 0;
        for (int place = 1; place <= 100 * border["rank"].Int(); ++place)
            if (favourites.At(place) == member && ++count == border["rank"].Int()) {
                border["score"] = named.contains(place) ? named.at(place)["score"].Long() : points.At(place);
                break;
            }
    }
    answer["my_ranking"] = isHers ? FavouriteStanding(call)
                                  : JsonValue(JsonValue::Object{{"is_ranked_in", false}, {"rank", 0}, {"score", 0}});
    // In the final term the fans stand on their final points: the share of their points that the event carries over,
    // as no one else has played it. Where she stands among them, those above her have no fewer points than hers and
    // those below no more, as in the overall lists.
    if (const std::optional<FinalTerm> term = RunningFinalTerm(call)) {
        const JsonValue own = answer["my_ranking"];
        const int ownPlace = own["is_ranked_in"].Bool() ? own["rank"].Int() : 0;
        const int64_t ownPoints = own["score"].Long();
        const JsonValue& ownId = call.Document("shared/player")["player_id"];
        const auto carried = [&](int place, int64_t points) {
            const auto share = static_cast<int64_t>(std::floor(term->carryRate * static_cast<float>(points)));
            if (ownPlace == 0 || place == ownPlace)
                return share;
            return place < ownPlace ? std::max(share, ownPoints) : std::min(share, ownPoints);
        };
        for (JsonValue& group : answer["ranking_groups"].Items())
            for (JsonValue& row : group["ranking_entities"].Items())
                row["score"] = row["player_id"] == ownId ? ownPoints : carried(row["rank"].Int(), row["score"].Long());
        for (JsonValue& border : answer["ranking_groups_for_reward"].Items())
            border["score"] =
                border["rank"].Int() == ownPlace ? ownPoints : carried(border["rank"].Int(), border["score"].Long());
    }
    return answer;
}

/// A member's fans, as `FansList` has them: hers with her own place among them, another's without her.
JsonValue BestCharacterRanking(Call& call)
{
    JsonValue answer = FansList(call, call.body["best_character_id"].Int());
    RememberRankedPlayers(call, answer);
    return answer;
}

const Routes eventsRoutes{
    {"/api/pvp/challenge_count/recover", RecoverPvp},
    {"/api/pvp/deck/sync", SyncDecks},
    {"/api/pvp_ex/challenge_count/recover", RecoverPvpEx},
    {"/api/game_event/challenge_count/purchase_by_coin", PurchaseByCoin},
    {"/api/game_event/challenge_count/purchase_by_item", PurchaseByItem},
    {"/api/game_event/quest/list", QuestList},
    {"/api/game_event/index", EventIndex},
    {"/api/game_event/guild_event/list", GuildEventQuestList},
    {GuildEventRankingPath, GuildEventRanking},
    {"/api/game_event/quest/quick_start", QuestQuickStart},
    {"/api/game_event/tower/", TowerIndex},
    {"/api/game_event/tower/quick_start", TowerQuickStart},
    {"/api/game_event/area_event/quick_start", AreaEventQuickStart},
    {"/api/game_event/history/list", EventHistoryList},
    {"/api/game_event/history/replay", HistoryReplay},
    {"/api/game_event/history/detail", HistoryDetail},
    {"/api/game_event/tower/history/detail", TowerHistoryDetail},
    {"/api/game_event/area_event/history/detail", AreaHistoryDetail},
    {"/api/game_event/encore_event/history/detail", EncoreHistoryDetail},
    {"/api/game_event/ranking_event/present_chance/select_bonus", SelectPresentBonus},
    {"/api/game_event/ranking_event/index", RankingEventIndex},
    {"/api/game_event/ranking_event/fix_best_character", FixBestCharacter},
    {"/api/game_event/ranking_event/change_best_character", ChangeBestCharacter},
    {"/api/game_event/ranking_event/best_character_ranking", BestCharacterRanking},
    {"/api/game_event/ranking_event/overall_ranking", OverallRanking},
    {"/api/game_event/tower/history/replay", TowerHistoryReplay},
    {"/api/game_event/area_event/history/replay", AreaHistoryReplay},
};

} // namespace

JsonValue OverallStanding(Call& call)
{
    return AmongEveryone(call, FieldStanding(call));
}

int PlaceThatPointsEarn(Call& call, int64_t points)
{
    return PlaceOfPoints(call, points);
}

void TellOwnStanding(Call& call)
{
    TellRankedStanding(call);
}

void NoteOwnPointsAtTheEnds(Call& call)
{
    NoteRankedPointsAtTheEnds(call);
}

namespace {

/// Her place among her favourite's fans, for a standing overall, in a ranking that takes producers from
/// `entryPoints` on. Her points there are her points in the event, and in the final term those of her favourite's final
/// ranking: the share of her qualifying points carried over and what she has won since.
JsonValue FansStanding(Call& call, const JsonValue& overall, int64_t entryPoints)
{
    const JsonValue& index = call.Document("/api/game_event/ranking_event/index");
    const std::optional<FinalTerm> term = RunningFinalTerm(call);
    const int64_t points = term ? term->FavouritePoints(overall["score"].Long()) : overall["score"].Long();
    if (!overall["is_ranked_in"].Bool() || overall["score"].Long() < entryPoints)
        return JsonValue::Object{{"is_ranked_in", false}, {"rank", 0}, {"score", points}};
    const int member = index["selected_best_character_id"].Int();
    return JsonValue::Object{
        {"is_ranked_in", true},
        {"rank", FavouritesOf(call, OverallStandings(call)).FanPlace(overall["rank"].Int(), member)},
        {"score", points}};
}

} // namespace

JsonValue FavouriteStanding(Call& call)
{
    const std::optional<FinalTerm> term = RunningFinalTerm(call);
    return FansStanding(call, OverallStanding(call), term ? term->entryPoints : 0);
}

namespace {

/// What the band of a reward table that holds her place pays in that term (`TermType` 1 qualifying, 2 final), from
/// the rows that `isHers` keeps.
JsonValue::Array RankingBandRewards(Call& call, std::string_view table, int termType, int place,
                                    const std::function<bool(const MasterRow&)>& isHers)
{
    JsonValue::Array rewards;
    for (const MasterRow& row : MasterRows(call.player, "event_ranking.table", table))
        if (isHers(row) && MasterInt(row, "TermType") == termType && MasterInt(row, "FromRanking") <= place &&
            place <= MasterInt(row, "ToRanking"))
            rewards.push_back(JsonValue::Object{{"type", ToInt(MasterItemType(row, "RewardType"))},
                                                {"id", MasterInt(row, "RewardId")},
                                                {"quantity", MasterInt(row, "RewardQuantity")}});
    return rewards;
}

} // namespace

void PayRankingEventRewards(Call& call)
{
    const PaidEnds ends(call, RankingRewardsSinceNote, RankingRewardsPaidNote);
    std::map<int, std::string> names;
    std::map<int, int64_t> entryPoints;
    for (const MasterRow& event : MasterRows(call.player, "event_ranking.table", "RaidRankingEvent")) {
        names[MasterInt(event, "Id")] = event.at("Name");
        entryPoints[MasterInt(event, "Id")] = MasterInt(event, "CharacterFinalRankingPointEntryCondition");
    }
    // The terms in the order in which they end, so that a final is weighed after its qualifying.
    std::vector<const MasterRow*> terms;
    for (const MasterRow& term : MasterRows(call.player, "event_ranking.table", "RaidRankingEventTerm"))
        terms.push_back(&term);
    std::ranges::sort(terms, {}, [](const MasterRow* term) { return term->at("EndAt"); });
    for (const MasterRow* term : terms) {
        const int id = MasterInt(*term, "Id");
        // The term's last instant, read in the server's zone, as the event's pages read it.
        const DateTimeOffset last(DateTime::Parse(term->at("EndAt")), call.now.Offset());
        if (!ends.IsDue(last) ||
            std::ranges::any_of(ends.Paid(), [id](const JsonValue& each) { return each["term"].Int() == id; }))
            continue;
        // Copies: what pays her writes other documents.
        const JsonValue index = call.Document("/api/game_event/ranking_event/index");
        const JsonValue overall = index["my_overall_ranking"];
        const int64_t score = overall["is_ranked_in"].Bool() ? overall["score"].Long() : 0;
        int64_t paidBefore = -1;
        for (const JsonValue& each : ends.Paid())
            paidBefore = std::max(paidBefore, each["score"].Long());
        ends.Paid().push_back(
            JsonValue::Object{{"term", id}, {"score", score}, {"favourite", index["selected_best_character_id"]}});
        if (score < MasterInt(*term, "RewardReceivingPointCondition") || score <= paidBefore)
            continue;
        const auto termType = ParseEnum<RankingTermType>(term->at("TermType"));
        if (!termType)
            throw std::runtime_error(fmt::format("\"{}\" is not a ranking term", term->at("TermType")));
        const int eventId = MasterInt(*term, "RankingEventId");
        const std::string name = names.contains(eventId) ? names.at(eventId) : std::string("Ranking event");
        const std::string termName = *termType == RankingTermType::qualifying ? "qualifying" : "final";
        // Her place then among everybody of her world group, each with the points that she held at its end.
        const JsonValue atEnd = AmongEveryone(call, overall, EndedTerm{id, *termType == RankingTermType::final});
        const int place = atEnd["rank"].Int();
        const JsonValue::Array rewards =
            RankingBandRewards(call, "RaidRankingEventOverallRankingReward", ToInt(*termType), place,
                               [eventId](const MasterRow& row) { return MasterInt(row, "RankingEventId") == eventId; });
        if (!rewards.empty())
            SendPresents(call, rewards, fmt::format("{} {} ranking reward for #{}.", name, termName, place));
        // Her place among her favourite's fans then: a member's final ranking takes producers from its entry on.
        const JsonValue fans =
            FansStanding(call, atEnd, *termType == RankingTermType::final ? entryPoints[eventId] : 0);
        const int favourite = index["selected_best_character_id"].Int();
        if (!fans["is_ranked_in"].Bool() || favourite == 0)
            continue;
        const JsonValue::Array fanRewards = RankingBandRewards(
            call, "RaidRankingEventBestCharacterRankingReward", ToInt(*termType), fans["rank"].Int(),
            [favourite](const MasterRow& row) { return MasterInt(row, "BestCharacterId") == favourite; });
        if (!fanRewards.empty())
            SendPresents(call, fanRewards,
                         fmt::format("{} {} favourite's ranking reward for #{}.", name, termName, fans["rank"].Int()));
    }
}

bool HasTheEventEnded(Call& call, int raidType, int raidId)
{
    const auto table = [&]() -> std::pair<std::string_view, std::string_view> {
        switch (static_cast<RaidType>(raidType)) {
        case RaidType::event_raid: return {"event_raids.table", "RaidEvent"};
        case RaidType::ranking_event: return {"event_ranking.table", "RaidRankingEvent"};
        case RaidType::tower: return {"event_solo.table", "Tower"};
        case RaidType::guild_event: return {"event_raids.table", "RaidGuildEvent"};
        case RaidType::encore_event: return {"event_solo.table", "RaidEncoreEvent"};
        case RaidType::area_event: return {"event_solo.table", "AreaEvent"};
        default: return {};
        }
    }();
    if (table.first.empty())
        return false;
    // A ranking event is over once its last term has ended, as its pages tell it: what its row dates beyond that is
    // the time of its shops and its prizes, in which nothing more is fought or won.
    if (static_cast<RaidType>(raidType) == RaidType::ranking_event) {
        std::optional<std::string> lastTermEnd;
        for (const MasterRow& term : MasterRows(call.player, "event_ranking.table", "RaidRankingEventTerm"))
            if (MasterInt(term, "RankingEventId") == raidId && (!lastTermEnd || term.at("EndAt") > *lastTermEnd))
                lastTermEnd = term.at("EndAt");
        if (lastTermEnd)
            return call.now > DateTimeOffset(DateTime::Parse(*lastTermEnd), call.now.Offset());
    }
    for (const MasterRow& event : MasterRows(call.player, table.first, table.second)) {
        if (MasterInt(event, "Id") != raidId || !event.contains("EndAt"))
            continue;
        // The event's last instant, read in the server's zone, as its pages read it.
        const DateTimeOffset last(DateTime::Parse(event.at("EndAt")), call.now.Offset());
        return call.now > last;
    }
    return false;
}

void RefuseBattleAfterTheEventsEnd(Call& call, int raidType, int raidId)
{
    if (HasTheEventEnded(call, raidType, raidId))
        throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
}

namespace {

/// Her notes' moment from which the guild events' ends are hers to be told: her first answer.
constexpr const char* GuildEventRewardsSinceNote = "guild_event_rewards_since";
/// The ids of the guild events whose end has been told to her.
constexpr const char* GuildEventRewardsPaidNote = "guild_event_rewards_paid";

} // namespace

void PayGuildEventRewards(Call& call)
{
    const PaidEnds ends(call, GuildEventRewardsSinceNote, GuildEventRewardsPaidNote);
    for (const MasterRow& event : MasterRows(call.player, "event_raids.table", "RaidGuildEvent")) {
        const int id = MasterInt(event, "Id");
        // The event's last instant and the last of its rewards' time, read in the server's zone.
        const DateTimeOffset last(DateTime::Parse(event.at("EndAt")), call.now.Offset());
        const DateTimeOffset rewardsEnd(DateTime::Parse(event.at("RewardEndAt")), call.now.Offset());
        if (!ends.IsDue(last) ||
            std::ranges::any_of(ends.Paid(), [id](const JsonValue& each) { return each.Int() == id; }))
            continue;
        ends.Paid().push_back(id);
        if (call.now > rewardsEnd || call.Document("shared/guild/role")["guild_id"].Int() == 0)
            continue;
        const JsonValue ranking = GuildEventRankingOf(call, id);
        const int place = ranking["group_rank"].Int();
        if (place < 1)
            continue;
        JsonValue::Array rewards;
        for (const MasterRow& range : MasterRows(call.player, "event_raids.table", "RaidGuildEventRankingRewardRange"))
            if (MasterInt(range, "GuildEventId") == id && MasterInt(range, "FromRanking") <= place &&
                place <= MasterInt(range, "ToRanking"))
                for (const MasterRow& row :
                     MasterRows(call.player, "event_raids.table", "RaidGuildEventRankingRewardDetail"))
                    if (MasterInt(row, "RankingRewardRangeId") == MasterInt(range, "Id"))
                        rewards.push_back(MasterReward(row));
        JsonValue& news = call.Document("shared/guild/news");
        if (!news["guild_event_rewards"].IsArray())
            news["guild_event_rewards"] = JsonValue::Array{};
        news["guild_event_rewards"].Items().push_back(JsonValue::Object{
            {"id", id}, {"ranking", place}, {"total_point", ranking["group_point"]}, {"rewards", std::move(rewards)}});
    }
}

} // namespace Orvel::StandIn
