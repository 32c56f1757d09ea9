/*
 * Works out what event battles earn and pays it into the player's holdings through ChangeHolding.
 * PayClear reads the reward tables for a quest, with Corrected raising the marked quantities by
 * her raid level, and WithEveryClearFigures uses the same sum so that the rules' texts agree with
 * the payment. BattleScore turns a battle's turns into a grade number, which both PayClear and the
 * ranking points take. CountRankingPoints adds those points to her overall score, refreshes her
 * standings and pays the rungs passed.
 */
#include "tools/standin/clear_rewards.h"

#include "base/text/format.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>

namespace Orvel::StandIn {
namespace {

/// The quantities of every table and the percentages by raid level that raise those marked "corrected".
constexpr std::string_view RewardTablesPath = "shared/events/clear_rewards";

const char* KeyOf(ClearTable table)
{
    switch (table) {
    case ClearTable::raidQuests: return "raid_quests";
    case ClearTable::towerStages: return "tower_stages";
    case ClearTable::areaQuests: return "area_quests";
    }
    return "raid_quests";
}

/// As the client rounds it: whole hundredths of the rate, and the product cut to a whole number.
int64_t Corrected(Call& call, const JsonValue& tables, const JsonValue& reward)
{
    const int64_t quantity = reward["quantity"].Long();
    if (!reward["corrected"].Bool())
        return quantity;
    const int level = call.Document("/api/game_event/index")["regular_raid_level"].Int();
    const JsonValue::Array& percents = tables["level_percents"].Items();
    // Levels count from 1 and the list from 0. A level that the list does not cover leaves the
    // quantity unraised.
    if (level < 1 || level > std::ssize(percents))
        return quantity;
    // Multiplying before dividing keeps the fraction until the end: 30 at 105 percent is 3150 /
    // 100, which gives 31.
    return quantity * percents[level - 1].Long() / 100;
}

JsonValue PayReward(Call& call, const JsonValue& reward, int64_t quantity)
{
    return ChangeHolding(call, static_cast<ItemType>(reward["type"].Int()), reward["id"].Int(), quantity);
}

/// Pays the rewards of every overall rung of the ranking event that a score passes on its way from `before` to `after`.
JsonValue::Array PayOverallRungs(Call& call, int rankingEventId, int64_t before, int64_t after)
{
    constexpr std::string_view Tables = "event_ranking.table";
    JsonValue::Array paid;
    for (const MasterRow& rung : MasterRows(call.player, Tables, "RaidRankingEventOverallPoint")) {
        const int64_t threshold = MasterInt(rung, "TotalPoint");
        // A rung counts when it lies above the old score and not above the new one, so consecutive
        // gains pay it once. Going from 100 to 300 skips a rung at 100, passed earlier, and pays
        // one at 300.
        if (MasterInt(rung, "RankingEventId") != rankingEventId || before >= threshold || after < threshold)
            continue;
        for (const MasterRow& reward : MasterRows(call.player, Tables, "RaidRankingEventOverallPointReward"))
            if (MasterInt(reward, "OverallPointId") == MasterInt(rung, "Id"))
                paid.push_back(ChangeHolding(call, MasterItemType(reward), MasterInt(reward, "ItemId"),
                                             MasterInt(reward, "ItemQuantity")));
    }
    return paid;
}

} // namespace

JsonValue& QuestListOf(Call& call, const JsonValue& raid)
{
    constexpr int RankingEventType = 3;
    const int type = raid["raid_type"].Int();
    if (type == RankingEventType)
        return call.Document("shared/events/ranking_quests");
    const std::string own =
        fmt::format("shared/events/raid_quests/{}-{}-{}", type, raid["raid_id"].Int(), raid["raid_mode"].Int());
    // The shared list is copied on the first visit only; copying it again would overwrite the
    // clears that this raid has kept for itself.
    if (!call.player.Has(own))
        call.player.SetDocument(own, call.Document("/api/game_event/quest/list"));
    return call.Document(own);
}

// A level without a setting throws rather than answering 0, so the level must be one that the
// table lists.
int64_t RaidQuestExp(Call& call, int level)
{
    for (const MasterRow& row : MasterRows(call.player, "event_raids.table", "RaidQuestSetting"))
        if (MasterInt(row, "Id") == level)
            return MasterInt(row, "Exp");
    throw std::runtime_error(fmt::format("no quest setting of level {}", level));
}

int BattleScore(Call& call, const JsonValue& result)
{
    if (!IsWon(result))
        return 0;
    // The grades in the order of their numbers, from 1.
    constexpr std::string_view Grades = "sabc";
    const int turns = TurnsOf(result);
    int lowest = 0;
    for (const MasterRow& row : MasterRows(call.player, "event_raids.table", "RaidScoreRewardSetting")) {
        // The letter's position gives the number: "s" is 1 and "c" is 4. A higher number is
        // therefore a worse grade, and the maximum kept below is the worst grade listed, for turns
        // that no row covers.
        const int grade = static_cast<int>(Grades.find(row.find("BattleScore")->second)) + 1;
        if (MasterInt(row, "MinTurn") <= turns && turns <= MasterInt(row, "MaxTurn"))
            return grade;
        lowest = std::max(lowest, grade);
    }
    return lowest;
}

int RankingPoints(int level, bool isWin, int battleScore)
{
    // A win at level 3 with grade 1 scores 300 + 80 = 380, and with grade 4 it scores 300 + 20 =
    // 320.
    return isWin ? 100 * level + 20 * (5 - battleScore) : 0;
}

void CountRankingPoints(Call& call, JsonValue& answer, int level, bool isWin, int battleScore)
{
    const int gainedPoint = RankingPoints(level, isWin, battleScore);
    // Has to come before the score grows, as it notes the points that she held when a term ended.
    NoteOwnPointsAtTheEnds(call);
    JsonValue& index = call.Document("/api/game_event/ranking_event/index");
    // Read before the addition below, as the rungs are paid for the way from this score to the new
    // one.
    const int64_t overallBefore = index["my_overall_ranking"]["score"].Long();
    JsonValue& overall = index["my_overall_ranking"];
    overall["score"] = overall["score"].Long() + gainedPoint;
    // Her points place her among the others, a first win too.
    if (gainedPoint > 0) {
        overall["is_ranked_in"] = true;
        // Uses the score with the gain already in it. A battle that gains nothing leaves her rank
        // and her ranked state as they were.
        overall["rank"] = PlaceThatPointsEarn(call, overall["score"].Long());
    }
    TellOwnStanding(call);
    answer["my_overall_ranking"] = OverallStanding(call);
    // Her place among her favourite's fans follows from her place overall.
    answer["my_best_character_ranking"] = index["my_best_character_ranking"] = FavouriteStanding(call);
    // The gain is the clear's share and the score's; each overall rung passed pays all that its row of the event's
    // tables lists, as the point rewards' page shows it.
    JsonValue& battle = answer["battle_result"];
    battle["gained_ranking_point"] = gainedPoint;
    battle["clear_ranking_point"] = isWin ? 100 * level : 0;
    battle["score_ranking_point"] = isWin ? 20 * (5 - battleScore) : 0;
    // The answer must already carry its raid_id, which serves here as the ranking event's id.
    battle["overall_point_rewards"] =
        PayOverallRungs(call, answer["raid_id"].Int(), overallBefore, overallBefore + gainedPoint);
}

ClearPay PayClear(Call& call, ClearTable table, int questId, bool isFirstClear, int battleScore)
{
    const JsonValue tables = call.Document(RewardTablesPath);
    ClearPay pay{{}, JsonValue::Object{{"type", 0}, {"id", 0}, {"before_quantity", 0}, {"after_quantity", 0}}};
    // A quest without an entry pays no drops, yet the grade's reward below does not depend on it.
    if (const JsonValue* quest = tables[KeyOf(table)].FindItem("quest_id", questId)) {
        for (const JsonValue& reward : (*quest)["every_clear"].Items())
            pay.drops.push_back(PayReward(call, reward, Corrected(call, tables, reward)));
        if (isFirstClear)
            for (const JsonValue& reward : (*quest)["first_clear"].Items())
                pay.drops.push_back(PayReward(call, reward, Corrected(call, tables, reward)));
    }
    // Grade rewards belong to raid quests alone and are paid at their plain quantity, without the
    // raid level's percentage.
    if (table == ClearTable::raidQuests && battleScore > 0)
        if (const JsonValue* reward = tables["score_rewards"].FindItem("battle_score", battleScore))
            pay.scoreReward = PayReward(call, *reward, (*reward)["quantity"].Long());
    return pay;
}

std::string WithEveryClearFigures(Call& call, std::string_view text)
{
    // The table names here are those that KeyOf answers, since a mark's first part is looked up
    // directly as a key. A new table needs both.
    static const std::regex Mark(R"(\{(raid_quests|tower_stages|area_quests):(\d+):(\d+)\})");
    const JsonValue tables = call.Document(RewardTablesPath);
    std::string written;
    auto from = text.begin();
    for (std::cregex_iterator mark(text.data(), text.data() + text.size(), Mark), end; mark != end; ++mark) {
        const std::cmatch& found = *mark;
        // Copies the plain text since the last mark; positions count from the start of the whole
        // text, not from the previous match.
        written.append(from, text.begin() + found.position());
        from = text.begin() + found.position() + found.length();
        const JsonValue* quest = tables[found.str(1)].FindItem("quest_id", std::stoi(found.str(2)));
        // The index counts from 0, so a mark ending in 1 reads the second entry of the quest's
        // every-clear rewards.
        const size_t index = std::stoul(found.str(3));
        if (quest && index < (*quest)["every_clear"].Items().size())
            written += FormatNumber(Corrected(call, tables, (*quest)["every_clear"].At(index)), "#,0");
        else
            written += found.str();
    }
    // Adds what follows the last mark, which is the whole text when it has none.
    written.append(from, text.end());
    return written;
}

} // namespace Orvel::StandIn
