#include "base/containers/collections.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/group_links.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/memoria_skills.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/produce_drops.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

/// A bulk run collects two hours of producing, as its dialog and its ticket say: as many lives as fit in them at the
/// stage's average, or at its target time before she has played one there.
constexpr int BulkSeconds = 2 * 3600;
constexpr int TicketPayment = 2;
constexpr int FreePayment = 3;
/// The refusal of a bulk run beyond what the day allows her.
constexpr const char* BulkLimitError = "Orvel.Produce.BulkBattleCountLimitOverError";
constexpr const char* StageNotOpenError = "Orvel.Produce.StageNotOpenError";
/// The refusal of a request that the client never builds: a count out of the range that its dialogs offer.
constexpr const char* MalformedRequestError = "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError";
constexpr int BossTicketId = 11;
constexpr int LessonTicketId = 13;
/// Whether the live that the produce plays now was won.
constexpr const char* LiveWonNote = "produce_live_won";
/// Whether a live has started that no end has paid yet.
constexpr const char* LiveOpenNote = "produce_live_open";
/// When the last live that started was due to end: the produce plays on from then while no client is there.
constexpr const char* LiveEndNote = "produce_live_end";
/// When the last live started: its end pays it at the rates in force then.
constexpr const char* LiveStartNote = "produce_live_start";
/// The refusal of a start while the live before it waits for its end: the client ends that live, and starts again.
constexpr const char* EndNotExecutedError = "Orvel.Produce.EndProcessNotExecutedError";
/// Whether a start was refused for the open live: the end that follows comes from a client that came back and never
/// showed that live.
constexpr const char* StartRefusedNote = "produce_live_start_refused";
/// Whether a live was ended unpaid after a refused start: the next start pays it and tells it among its fights.
constexpr const char* LiveLeftNote = "produce_live_left";

/// Answers the new value.
int64_t Raise(JsonValue& number, int64_t amount)
{
    number = number.Long() + amount;
    return number.Long();
}

JsonValue& Status(Call& call, const char* kind)
{
    return call.Document("shared/produce/status")[kind];
}

/// What one won live of a stage brings: the middle of its range, which the schedule shows as its average.
struct Gains {
    int64_t exp = 0;
    int64_t money = 0;
};

Gains GainsOf(Call& call, int stageId)
{
    for (const MasterRow& row : MasterRows(call.player, "produce.table", "ProduceStage"))
        if (MasterInt(row, "Id") == stageId)
            return {(MasterInt(row, "MinExp") + MasterInt(row, "MaxExp")) / 2,
                    (MasterInt(row, "MinMoney") + MasterInt(row, "MaxMoney")) / 2};
    throw std::runtime_error("no produce stage " + std::to_string(stageId));
}

/// A client setting of the master data, in seconds.
int SettingSeconds(Call& call, std::string_view type)
{
    for (const MasterRow& row : MasterRows(call.player, "settings.table", "CommonSetting"))
        if (row.at("SettingType") == type)
            return MasterInt(row, "Value");
    throw std::runtime_error(fmt::format("no setting {}", type));
}

/// How long a live of the stage lasts, from its start to the next one's: its opening and fight, never shorter than
/// the opening and the stage's shortest battle, then its ending and the cooldown. So no live is shorter than the
/// stage's target time, by which the client rates it.
int LiveSeconds(Call& call, int stageId, int fightMilliseconds)
{
    int shortest = 0;
    for (const MasterRow& row : MasterRows(call.player, "produce.table", "ProduceStage"))
        if (MasterInt(row, "Id") == stageId)
            shortest = MasterInt(row, "MinBattleSeconds");
    const int fight = std::max(fightMilliseconds / 1000 + 1, SettingSeconds(call, "stage_opening_seconds") + shortest);
    return fight + SettingSeconds(call, "stage_ending_seconds") + SettingSeconds(call, "stage_cooldown_seconds");
}

/// The stage that the produce plays now.
int ProducedStageId(Call& call)
{
    return call.Document("/api/produce/stage/start")["start_result"]["started_stage_id"].Int();
}

/// The total of a buff of the passports that she holds at `at`, by the master data's buffs of their effect groups.
int PassportBuff(Call& call, std::string_view type, DateTimeOffset at)
{
    int total = 0;
    for (const JsonValue& passport : call.Document("shared/initialize/shop")["passports"].Items()) {
        if (!HoldsPassport(call, passport, at))
            continue;
        for (const MasterRow& group : MasterRows(call.player, "shop.table", "PassportEffectGroup")) {
            if (MasterInt(group, "PassportId") != passport["passport_id"].Int())
                continue;
            for (const MasterRow& buff : MasterRows(call.player, "shop.table", "PassportBuff"))
                if (MasterInt(buff, "EffectGroupId") == MasterInt(group, "Id") && buff.at("BuffType") == type)
                    total += MasterInt(buff, "BuffValue");
        }
    }
    return total;
}

/// The percentage by which the passports that she holds at `at` raise the EXP of the produce stage's lives, as the
/// schedule counts it into her EXP an hour.
int PassportExpPercent(Call& call, DateTimeOffset at)
{
    return PassportBuff(call, "produce_normal_stage_exp_up", at);
}

/// The skills of the memorias in her produce party's slots that raise what the stage's lives gain, as the start names
/// them: each effect of a raise of the stage's gains of a skill that such a memoria holds at `at`, at her awakening
/// and within its dates, and that acts on the produce's stages. A memoria held only as pieces has none.
Array StageGainSkills(Call& call, DateTimeOffset at)
{
    Array skills;
    if (!call.player.Has("shared/units/decks") || !call.player.Has("shared/cards/memorias"))
        return skills;
    const JsonValue* deck =
        call.Document("shared/units/decks").FindItem("deck_number", AssignedDeckNumber(call, DeckMode::Stage));
    if (!deck)
        return skills;
    const std::vector<int> groups = ModeGroups(call.player, "stage");
    const std::string now = at.ToString("yyyy-MM-dd HH:mm:ss");
    for (const JsonValue& slot : (*deck)["player_deck_memorias"].Items()) {
        const JsonValue* held = call.Document("shared/cards/memorias").FindItem("id", slot["memoria_id"]);
        if (slot["memoria_id"].Int() == 0 || !held)
            continue;
        for (const MasterRow* skill : HeldMemoriaSkills(call.player, *held, groups, now))
            for (const MasterRow* effect : MemoriaSkillEffects(call.player, MasterInt(*skill, "Id")))
                if (effect->at("EffectType") == "stage_gain_rate_up")
                    skills.push_back(Object{{"id", MasterInt(*effect, "Id")},
                                            {"memoria_awakening_count", (*held)["awakening_count"]},
                                            {"memoria_id", (*held)["id"]}});
    }
    return skills;
}

/// The percentage by which those skills raise a gain of that kind (`exp_up_rate`, `money_up_rate`), added up as the
/// schedule and its bonus dialog add them.
double StageGainPercent(Call& call, std::string_view rateUpType, DateTimeOffset at)
{
    double percent = 0;
    for (const JsonValue& skill : StageGainSkills(call, at))
        for (const MasterRow& effect : MasterRows(call.player, "memoria_skills.table", "MemoriaSkillEffect"))
            if (MasterInt(effect, "Id") == skill["id"].Int() && effect.at("Param1") == rateUpType)
                percent += std::stod(effect.at("Param2")) * 100;
    return percent;
}

/// The sub-unit memorias' bonus that raises the EXP of the produce.
constexpr int CardsProduceExpBonusType = 2;

/// The percentage by which her produce EXP is raised, as the schedule and its bonus dialog add it up: her passports'
/// bonus, her party's memorias' and the one that the levels of her sub-unit memorias have reached, at `at`.
double ProduceExpPercent(Call& call, DateTimeOffset at)
{
    return PassportExpPercent(call, at) + StageGainPercent(call, "exp_up_rate", at) +
           CardsBonusPercent(call, CardsProduceExpBonusType);
}

/// `value` raised by `percent`, rounded down.
int RaisedBy(int value, double percent)
{
    return static_cast<int>(std::floor(value * (100 + percent) / 100));
}

/// Whether a weekday period runs at `now`: from its start to its end, both included; an empty cell leaves that end
/// open.
bool IsWeekdayPeriodRunning(const MasterRow& row, DateTimeOffset now)
{
    const std::string& start = row.at("StartAt");
    const std::string& end = row.at("EndAt");
    return (start.empty() || DateTime::Parse(start) <= now.DateTime()) &&
           (end.empty() || now.DateTime() <= DateTime::Parse(end));
}

/// The weekday campaigns of the game's day of `at`: the rows of the set that the first period running then names (or
/// of the default set, while none runs) whose days hold the day on which that game's day began.
std::vector<const MasterRow*> CampaignsOfTheDay(Call& call, DateTimeOffset at)
{
    int setId = 0;
    for (const MasterRow& period : MasterRows(call.player, "produce.table", "ProduceCampaignWeekdayPeriod"))
        if (IsWeekdayPeriodRunning(period, at)) {
            setId = MasterInt(period, "WeekdaySetId");
            break;
        }
    if (setId == 0)
        for (const MasterRow& set : MasterRows(call.player, "produce.table", "ProduceCampaignWeekdaySet"))
            if (set.at("IsDefault") == "true") {
                setId = MasterInt(set, "Id");
                break;
            }
    const DayOfWeek day = GameDay(at).DayOfWeek();
    const int bit = day == DayOfWeek::Sunday ? 64 : 1 << (static_cast<int>(day) - 1);
    std::vector<const MasterRow*> campaigns;
    for (const MasterRow& row : MasterRows(call.player, "produce.table", "ProduceCampaignWeekday"))
        if (MasterInt(row, "WeekdaySetId") == setId && (MasterInt(row, "DayOfWeek") & bit) != 0)
            campaigns.push_back(&row);
    return campaigns;
}

/// The raise in percent that the campaign of that kind of the game's day of `at` gives, 0 with none: the first of its
/// kind counts.
int CampaignPercent(Call& call, std::string_view type, DateTimeOffset at)
{
    for (const MasterRow* row : CampaignsOfTheDay(call, at))
        if (row->at("BonusType") == type)
            return MasterInt(*row, "BonusValue");
    return 0;
}

/// What one won live brings, in whole EXP and gold and the parts of them: the lives pay what their parts add up to,
/// and carry what falls short of a whole to the next.
struct Rates {
    double exp = 0;
    double money = 0;
};

/// The stage's gains with her produce EXP and gold bonuses and the day's EXP and gold campaigns in force at `at`, the
/// campaign's raise applied on the bonuses', as the schedule multiplies its figures an hour by them.
Rates StageGains(Call& call, int stageId, DateTimeOffset at)
{
    const Gains gains = GainsOf(call, stageId);
    const auto raised = [](double value, double bonus, int campaign) {
        return value * (100 + bonus) / 100 * (100 + campaign) / 100;
    };
    return {raised(static_cast<double>(gains.exp), ProduceExpPercent(call, at), CampaignPercent(call, "exp", at)),
            raised(static_cast<double>(gains.money), StageGainPercent(call, "money_up_rate", at),
                   CampaignPercent(call, "money", at))};
}

/// Pays her that EXP and gold, and answers her balances before and after, as a reward tells them.
JsonValue PaidReward(Call& call, int64_t exp, int64_t money)
{
    const int64_t beforeExp = GainPlayerExp(call, exp);
    JsonValue& player = call.Document("shared/player");
    return Object{{"before_exp", beforeExp},
                  {"after_exp", player["exp"]},
                  {"before_money", player["money"]},
                  {"after_money", Raise(player["money"], money)}};
}

JsonValue Reward(Call& call, int battles, Gains gains)
{
    return PaidReward(call, gains.exp * battles, gains.money * battles);
}

/// What the player's lives at the stage that she produces have come to. A change of stage starts them afresh, as the
/// schedule warns.
struct StageRecord {
    int64_t lives = 0;
    int64_t won = 0;
    /// From each start to the next: the opening, the fight, its ending and the cooldown.
    int64_t seconds = 0;

    double WinRate() const { return lives > 0 ? static_cast<double>(won) / static_cast<double>(lives) : 0; }
    int64_t AverageSeconds() const { return lives > 0 ? (seconds + lives / 2) / lives : 0; }
};

JsonValue& StageRecordOf(Call& call, int stageId)
{
    JsonValue& record = call.Document("shared/produce/statistics");
    if (!record.IsObject() || record["stage_id"] != JsonValue(stageId))
        record = Object{{"stage_id", stageId}, {"lives", 0}, {"won", 0}, {"seconds", 0}};
    return record;
}

StageRecord ReadStageRecord(Call& call, int stageId)
{
    const JsonValue& record = StageRecordOf(call, stageId);
    return {record["lives"].Long(), record["won"].Long(), record["seconds"].Long()};
}

/// The whole EXP and gold of what her lives at the stage have earned, `exp` and `money` with the parts that the lives
/// before carried: what falls short of a whole is carried on, with the stage's record, to the lives after.
Gains PaidWhole(Call& call, int stageId, double exp, double money)
{
    JsonValue& record = StageRecordOf(call, stageId);
    const auto whole = [&](const char* key, double earned) {
        const JsonValue* carried = std::as_const(record).Find(key);
        const double owed = (carried && carried->IsNumber() ? carried->Double() : 0) + earned;
        // A part within a rounding's error of a whole is that whole.
        const double paid = std::floor(owed + 1e-6);
        record[key] = std::max(0.0, owed - paid);
        return static_cast<int64_t>(paid);
    };
    return {whole("exp_carried", exp), whole("money_carried", money)};
}

void CountLive(Call& call, int stageId, bool isWon, int64_t seconds)
{
    JsonValue& record = StageRecordOf(call, stageId);
    Raise(record["lives"], 1);
    Raise(record["won"], isWon ? 1 : 0);
    Raise(record["seconds"], seconds);
}

/// The figures of the stage that the produce plays, as her lives there have gone: how many she won, how long one took,
/// and so how many an hour and what they bring.
JsonValue Statistics(Call& call)
{
    const int stageId = ProducedStageId(call);
    const Gains gains = GainsOf(call, stageId);
    const StageRecord record = ReadStageRecord(call, stageId);
    const int64_t livesAnHour = record.seconds > 0 ? 3600 * record.lives / record.seconds : 0;
    const auto wonAnHour = static_cast<int64_t>(static_cast<double>(livesAnHour) * record.WinRate());
    return Object{{"win_rate", record.WinRate()},
                  {"battle_count_per_hour", livesAnHour},
                  {"average_battle_seconds", record.AverageSeconds()},
                  {"gained_exp_per_hour", gains.exp * wonAnHour},
                  {"gained_money_per_hour", gains.money * wonAnHour}};
}

/// The deck's members, each at the level that the produce's table gives her, and in the look of her picture there,
/// its costume and hair, as the stage's rival list shows her.
BattleSide RivalsOf(Call& call, int npcDeckId)
{
    const std::vector<MasterRow>& npcs = MasterRows(call.player, "produce.table", "ProduceNpc");
    BattleSide rivals;
    for (const MasterRow& place : MasterRows(call.player, "produce.table", "ProduceNpcUnit")) {
        if (MasterInt(place, "NpcDeckId") != npcDeckId)
            continue;
        const int npcId = MasterInt(place, "NpcId");
        const auto npc =
            std::ranges::find_if(npcs, [&](const MasterRow& row) { return MasterInt(row, "Id") == npcId; });
        if (npc == npcs.end())
            throw std::runtime_error("no produce rival " + std::to_string(npcId));
        const int level = MasterInt(*npc, "Level");
        rivals.forward.push_back(NpcSide(call.player.Directory(), {npcId}, level).forward.front());
        rivals.playerRank = std::max(rivals.playerRank, level);
    }
    if (rivals.forward.empty())
        throw std::runtime_error("no produce rivals in deck " + std::to_string(npcDeckId));
    return rivals;
}

/// The total power of the members who take the stage.
int64_t StagePower(const BattleSide& side)
{
    return Sum(side.forward, [](const JsonValue& unit) { return unit["total_battle_point"].Long(); });
}

/// The produce's modes of play, as the master data names them and as the deck that she gave each is looked up.
struct ProduceMode {
    std::string_view name;
    DeckMode deck;
};
constexpr ProduceMode StageMode{"stage", DeckMode::Stage};
constexpr ProduceMode BossMode{"boss", DeckMode::Boss};
constexpr ProduceMode LessonMode{"lesson", DeckMode::Lesson};

/// Puts into `answer` a battle of that game mode against that deck of opponents, and answers its length in
/// milliseconds. She fights with the party that she gave the mode. The side on stage with the greater total power
/// wins it; an even match goes to the player. Her units carry the skills of her guild's boards that act in it.
int AddBattle(Call& call, JsonValue& answer, ProduceMode mode, int npcDeckId, int turns)
{
    const auto seed = static_cast<uint32_t>(call.Document("shared/player")["exp"].Long());
    BattleSide player = PlayerSide(call, AssignedDeckNumber(call, mode.deck));
    FieldGroupLinkSkills(call, player, mode.name);
    BattleSide rivals =
        RivalsOf(call, std::clamp(npcDeckId, 1,
                                  static_cast<int>(MasterRows(call.player, "produce.table", "ProduceNpcDeck").size())));
    const bool isWon = StagePower(player) >= StagePower(rivals);
    BattleLog log = Fight({.attack = std::move(player),
                           .defense = std::move(rivals),
                           .attackerWins = isWon,
                           .seed = seed,
                           .turns = turns});
    answer["realtime_battle_result"] = std::move(log.result);
    answer["realtime_battle_resource"] = std::move(log.resource);
    return log.endMilliseconds;
}

/// A stage's lives meet the rivals of the stage before it, whom she beat to reach it; its own rival waits for her
/// challenge. The first stage has none before it.
int LiveDeckOf(int stageId)
{
    return (std::max(stageId - 1, 1) + 1) / 2;
}

int LiveDropId(Call& call, int stageId);

/// How long a live of the stage takes as her lives there have gone, or its target time before she has played one.
int64_t SecondsOfALive(Call& call, int stageId)
{
    const int64_t average = ReadStageRecord(call, stageId).AverageSeconds();
    return average > 0 ? average : LiveSeconds(call, stageId, 0);
}

/// A run of lives in a row that each won one pays alike.
struct Stretch {
    int64_t lives = 0;
    Rates gains;
};

/// A live that a client started and never ended, whose end came while she was away: its fight was decided when it
/// started, and it pays the gains of then.
struct LeftLive {
    bool isWon = false;
    Rates gains;
};

/// Plays the stretches' lives of the stage at once, as her lives there have gone: they win as often, each takes as
/// long, each won pays the gains of its stretch and drops what a live there drops, the pieces disposed of as her
/// settings of bulk runs say. The wins are those of all the lives, rounded once, and fall in each stretch as its lives
/// come. A live left before its end comes first, as it went. Answers their record of battles, as a bulk run and a start
/// tell it.
JsonValue PlayLives(Call& call, int stageId, const std::vector<Stretch>& stretches,
                    const std::optional<LeftLive>& left = std::nullopt)
{
    const StageRecord record = ReadStageRecord(call, stageId);
    const auto wonOf = [&](int64_t lives) {
        return static_cast<int64_t>(std::llround(static_cast<double>(lives) * record.WinRate()));
    };
    const Rates leftPays = left && left->isWon ? left->gains : Rates{};
    int64_t played = 0;
    int64_t won = left && left->isWon ? 1 : 0;
    double earnedExp = leftPays.exp;
    double earnedMoney = leftPays.money;
    for (const Stretch& stretch : stretches) {
        const int64_t wonHere = wonOf(played + stretch.lives) - wonOf(played);
        played += stretch.lives;
        won += wonHere;
        earnedExp += stretch.gains.exp * static_cast<double>(wonHere);
        earnedMoney += stretch.gains.money * static_cast<double>(wonHere);
    }
    const int64_t battles = played + (left ? 1 : 0);
    const auto [exp, money] = PaidWhole(call, stageId, earnedExp, earnedMoney);
    JsonValue result = PaidReward(call, exp, money);
    result["battle_count"] = battles;
    result["gained_exp"] = exp;
    result["gained_money"] = money;
    result["win_rate"] = record.WinRate();
    result["stage_id"] = stageId;
    result["average_battle_seconds"] = record.AverageSeconds();
    result["total_seconds"] = record.AverageSeconds() * battles;
    result["bonus_equipments"] = Array{};
    AddProduceDrops(result, DealProduceDrops(call, LiveDropId(call, stageId), won, DropDisposal::bulkSettings));
    result.Remove("auto_sales");
    return result;
}

/// The moments after `from` and up to `to` at which what a live pays may change: each change of the game's day (its
/// weekday campaigns), the end of each passport of hers, and the start and the moment after the end of each period of
/// weekday campaigns. In time order, each once.
std::vector<DateTimeOffset> RateChanges(Call& call, DateTimeOffset from, DateTimeOffset to)
{
    std::vector<DateTimeOffset> changes;
    const auto add = [&](DateTimeOffset moment) {
        if (from < moment && moment <= to)
            changes.push_back(moment);
    };
    for (DateTimeOffset day = GameDayStart(from).AddDays(1); day <= to; day = day.AddDays(1))
        add(day);
    for (const JsonValue& passport : call.Document("shared/initialize/shop")["passports"].Items()) {
        const JsonValue end = call.player.Expand(passport["expire_at"], call.now);
        if (const auto expireAt = DateTimeOffset::TryParse(end.IsString() ? end.String() : ""))
            add(*expireAt);
    }
    for (const MasterRow& period : MasterRows(call.player, "produce.table", "ProduceCampaignWeekdayPeriod")) {
        if (!period.at("StartAt").empty())
            add(DateTimeOffset(DateTime::Parse(period.at("StartAt")), from.Offset()));
        if (!period.at("EndAt").empty())
            add(DateTimeOffset(DateTime::Parse(period.at("EndAt")), from.Offset()).AddSeconds(1));
    }
    std::ranges::sort(changes);
    const auto [first, last] = std::ranges::unique(changes);
    changes.erase(first, last);
    return changes;
}

/// When the last live that a client started was due to end, if one was.
std::optional<DateTimeOffset> LastLiveEnd(Call& call)
{
    const JsonValue& notes = std::as_const(call.player.notes);
    const JsonValue* due = notes.IsObject() ? notes.Find(LiveEndNote) : nullptr;
    return due && due->IsString() ? DateTimeOffset::TryParse(due->String()) : std::nullopt;
}

/// Whether that note of hers is set.
bool IsNoted(Call& call, const char* note)
{
    const JsonValue& notes = std::as_const(call.player.notes);
    const JsonValue* noted = notes.IsObject() ? notes.Find(note) : nullptr;
    return noted && noted->IsBool() && noted->Bool();
}

/// When the last live started; the moment of `fallback` for a live started before that was noted.
DateTimeOffset LastLiveStart(Call& call, DateTimeOffset fallback)
{
    const JsonValue& notes = std::as_const(call.player.notes);
    const JsonValue* started = notes.IsObject() ? notes.Find(LiveStartNote) : nullptr;
    return started && started->IsString() ? DateTimeOffset::TryParse(started->String()).value_or(fallback) : fallback;
}

/// Whether the last live that started was won, as its end pays it; a live started before that was noted counts as won.
bool LastLiveWon(Call& call)
{
    const JsonValue& notes = std::as_const(call.player.notes);
    const JsonValue* won = notes.IsObject() ? notes.Find(LiveWonNote) : nullptr;
    return !won || won->Bool();
}

/// The lives that the produce fought on its own since the last live that a client started was due to end, while no
/// client played them: as many as fit in that time at the stage's pace, one after another, each paid as her lives
/// there were paid when it started: a passport that ended, a campaign that came or went or a new day meanwhile counts
/// from then on. The live `left` before its end, when there is one, comes first among them. None when no live ended a
/// whole live's length ago and none was left.
std::optional<JsonValue> LivesWhileAway(Call& call, const std::optional<LeftLive>& left)
{
    const auto end = LastLiveEnd(call);
    const int stageId = ProducedStageId(call);
    if (!end || call.now <= *end)
        return left ? std::optional(PlayLives(call, stageId, {}, left)) : std::nullopt;
    const int64_t each = SecondsOfALive(call, stageId);
    const int64_t battles = std::min<int64_t>(static_cast<int64_t>((call.now - *end).TotalSeconds()) / each, INT32_MAX);
    if (battles < 1)
        return left ? std::optional(PlayLives(call, stageId, {}, left)) : std::nullopt;
    // The lives that start before a moment: the k-th (from 0) starts at the end plus k lives.
    const auto startedBefore = [&](DateTimeOffset moment) {
        const auto seconds = static_cast<int64_t>(std::ceil((moment - *end).TotalSeconds()));
        return std::clamp<int64_t>((seconds + each - 1) / each, 0, battles);
    };
    std::vector<Stretch> stretches;
    DateTimeOffset since = *end;
    int64_t counted = 0;
    for (const DateTimeOffset change : RateChanges(call, *end, call.now)) {
        const int64_t lives = startedBefore(change) - counted;
        if (lives > 0)
            stretches.push_back({lives, StageGains(call, stageId, since)});
        counted += std::max<int64_t>(lives, 0);
        since = change;
    }
    if (battles > counted)
        stretches.push_back({battles - counted, StageGains(call, stageId, since)});
    return PlayLives(call, stageId, stretches, left);
}

JsonValue StartStage(Call& call)
{
    // A client that went away in the middle of a live starts the next one when it comes back. A start is refused
    // while the live that it left runs: the client ends it, unpaid, and starts again, and that start pays it. One whose
    // end came while she was away was fought as the produce fights without her. Either is paid and told among the
    // fights since the run began, so that what her return reports is all that she gained meanwhile.
    const bool isOpen = IsNoted(call, LiveOpenNote);
    std::optional<LeftLive> left;
    if (isOpen) {
        const auto end = LastLiveEnd(call);
        if (!end || call.now < *end) {
            call.player.notes[StartRefusedNote] = true;
            throw Refusal{EndNotExecutedError};
        }
        call.player.notes[LiveOpenNote] = false;
    }
    // A live that is over and unpaid: one whose end came while she was away, or one that a client ended after its
    // start was refused.
    if (isOpen || IsNoted(call, LiveLeftNote))
        left = LeftLive{LastLiveWon(call), StageGains(call, ProducedStageId(call), LastLiveStart(call, call.now))};
    call.player.notes[LiveLeftNote] = false;
    call.player.notes[StartRefusedNote] = false;
    // What the produce played while she was away is paid before the stage changes, at the stage that it played.
    std::optional<JsonValue> away = LivesWhileAway(call, left);
    if (call.body["is_stage_changed"].Bool())
        call.Document(call.request.path)["start_result"]["started_stage_id"] = call.body["changed_stage_id"];
    JsonValue answer = call.Answer();
    JsonValue& start = answer["start_result"];
    if (away)
        start["batch_battle_result"] = std::move(*away);
    const int stageId = start["started_stage_id"].Int();
    const int milliseconds = AddBattle(call, start, StageMode, LiveDeckOf(stageId), 2);
    const int seconds = LiveSeconds(call, stageId, milliseconds);
    start["started_at"] = DateText(call.now);
    start["scheduled_end_time"] = DateText(call.now + TimeSpan::FromSeconds(seconds));
    call.player.notes[LiveEndNote] = start["scheduled_end_time"];
    call.player.notes[LiveStartNote] = start["started_at"];
    // The live that starts is one of hers at this stage: the figures count it from now on, and its end pays only
    // for a live she won.
    const bool isWon = IsWon(start["realtime_battle_result"]);
    CountLive(call, stageId, isWon, seconds);
    call.player.notes[LiveWonNote] = isWon;
    call.player.notes[LiveOpenNote] = true;
    start["stage_statistics"] = Statistics(call);
    Array campaignIds;
    for (const MasterRow* campaign : CampaignsOfTheDay(call, call.now))
        campaignIds.emplace_back(MasterInt(*campaign, "Id"));
    answer["campaign_weekday_ids"] = std::move(campaignIds);
    answer["produce_memoria_skills"] = StageGainSkills(call, call.now);
    return answer;
}

/// A column of the row of a produce table with that id.
int ProduceColumn(Call& call, std::string_view table, int id, std::string_view column)
{
    for (const MasterRow& row : MasterRows(call.player, "produce.table", table))
        if (MasterInt(row, "Id") == id)
            return MasterInt(row, column);
    throw std::runtime_error(fmt::format("no {} {}", table, id));
}

/// The drop of a stage's lives.
int LiveDropId(Call& call, int stageId)
{
    return ProduceColumn(call, "ProduceStage", stageId, "DropId");
}

/// The drop of a win over a stage's rival.
int RivalDropId(Call& call, int stageId)
{
    return ProduceColumn(call, "ProduceBossSetting", ProduceColumn(call, "ProduceStage", stageId, "BossSettingId"),
                         "DropId");
}

/// The deck of a stage's rival, as its rival list shows it.
int RivalDeckId(Call& call, int stageId)
{
    return ProduceColumn(call, "ProduceBossSetting", ProduceColumn(call, "ProduceStage", stageId, "BossSettingId"),
                         "NpcDeckId");
}

/// The deck of a lesson's rivals, as its list shows them.
int LessonDeckId(Call& call, int lessonStageId)
{
    return ProduceColumn(call, "ProduceLessonStage", lessonStageId, "NpcDeckId");
}

int LessonDropId(Call& call, int lessonStageId)
{
    return ProduceColumn(call, "ProduceLessonStage", lessonStageId, "DropId");
}

/// The first-clear reward of a stage's rival.
int RivalFirstClearRewardId(Call& call, int stageId)
{
    return ProduceColumn(call, "ProduceBossSetting", ProduceColumn(call, "ProduceStage", stageId, "BossSettingId"),
                         "FirstClearRewardSettingGroupId");
}

int LessonFirstClearRewardId(Call& call, int lessonStageId)
{
    return ProduceColumn(call, "ProduceLessonStage", lessonStageId, "FirstClearRewardSettingGroupId");
}

/// Gives what the first-clear reward `groupId` of the produce tables lists, and tells it among the reward's
/// `drop_items`. The tables name the items and leave their counts to the server, whose own list gives each item row's
/// (one for a row that it does not name); a kind that the battle dropped too is told once, with all that came of it.
void GiveFirstClearReward(Call& call, JsonValue& reward, int groupId)
{
    const JsonValue& quantities = call.Document("shared/produce/first_clear_quantities")["items"];
    for (const MasterRow& setting : MasterRows(call.player, "produce.table", "ProduceFirstClearRewardSetting")) {
        if (MasterInt(setting, "FirstClearRewardSettingGroupId") != groupId || setting.at("DropType") != "item")
            continue;
        for (const MasterRow& item : MasterRows(call.player, "produce.table", "ProduceFirstClearRewardItem")) {
            if (MasterInt(item, "FirstClearRewardSettingId") != MasterInt(setting, "Id"))
                continue;
            const JsonValue* quantity = quantities.FindItem("id", MasterInt(item, "Id"));
            AddUpdatedEntry(reward["drop_items"].Items(),
                            ChangeHolding(call, MasterItemType(item), MasterInt(item, "ItemId"),
                                          quantity ? (*quantity)["quantity"].Long() : 1));
        }
    }
}

/// The mission reward that a stage's list shows on it until it is cleared (a song, on the Summer Fair), given at the
/// first clear of its rival and told among the reward's `drop_items`.
void GiveStageMissionReward(Call& call, JsonValue& reward, int stageId)
{
    const int rewardId = ProduceColumn(call, "ProduceStage", stageId, "MissionRewardId");
    if (rewardId < 1)
        return;
    for (const MasterRow& row : MasterRows(call.player, "missions.table", "MissionReward"))
        if (MasterInt(row, "Id") == rewardId)
            AddUpdatedEntry(
                reward["drop_items"].Items(),
                ChangeHolding(call, MasterItemType(row), MasterInt(row, "ItemId"), MasterInt(row, "Quantity")));
}

/// A live that she won brings what its stage drops too. The end that a client sends after its start was refused comes
/// from a client that came back in the middle of that live and shows nothing of the end: the live is closed unpaid,
/// and the start that follows pays it and tells it among the fights fought since the run began, as her return's report
/// shows them.
JsonValue EndStage(Call& call)
{
    const bool isLeft = IsNoted(call, StartRefusedNote) && IsNoted(call, LiveOpenNote);
    const int paid = LastLiveWon(call) && !isLeft ? 1 : 0;
    call.player.notes[StartRefusedNote] = false;
    call.player.notes[LiveLeftNote] = isLeft || IsNoted(call, LiveLeftNote);
    call.player.notes[LiveOpenNote] = false;
    const int stageId = ProducedStageId(call);
    // The live is paid as the schedule told it when it started, though the day, a campaign or a passport may have
    // changed before its end; a live started before the start was noted is paid at the rates of now.
    const Rates rates = StageGains(call, stageId, LastLiveStart(call, call.now));
    const auto [exp, money] = PaidWhole(call, stageId, rates.exp * paid, rates.money * paid);
    JsonValue reward = PaidReward(call, exp, money);
    AddProduceDrops(reward, DealProduceDrops(call, LiveDropId(call, stageId), paid, DropDisposal::keepWhatFits));
    return Object{{"reward", std::move(reward)}, {"stage_statistics", Statistics(call)}};
}

/// What a bulk run's lives each bring: the stage's gains with her produce EXP and gold bonuses and her VIP rank's
/// bonuses of bulk runs, the percentages added up, then the day's EXP and gold campaigns and its campaign of bulk
/// rewards.
Rates BulkGains(Call& call, int stageId)
{
    const Gains gains = GainsOf(call, stageId);
    const int bulk = 100 + CampaignPercent(call, "bulk_battle_reward", call.now);
    const int exp = RaisedBy(static_cast<int>(gains.exp),
                             ProduceExpPercent(call, call.now) + VipBonus(call, "produce_bulk_battle_exp_up")) *
                    (100 + CampaignPercent(call, "exp", call.now)) / 100 * bulk / 100;
    const int money = RaisedBy(static_cast<int>(gains.money), StageGainPercent(call, "money_up_rate", call.now) +
                                                                  VipBonus(call, "produce_bulk_battle_money_up")) *
                      (100 + CampaignPercent(call, "money", call.now)) / 100 * bulk / 100;
    return {static_cast<double>(exp), static_cast<double>(money)};
}

JsonValue FightInBulk(Call& call, int times, Array paid)
{
    const int stageId = ProducedStageId(call);
    const int battles = times * static_cast<int>(BulkSeconds / SecondsOfALive(call, stageId));
    JsonValue result = PlayLives(call, stageId, {{battles, BulkGains(call, stageId)}});
    return Object{{"batch_battle_result", result},
                  {"bulk_battle_status", call.Document("shared/produce/bulk_battle_status")},
                  {"updated_items", std::move(paid)}};
}

/// The tickets that a run is paid with, each `{ticket_id, use_quantity}`: refused, before anything is taken, unless
/// each is an item of the master data whose effect is a bulk run and she holds as many, and the day's runs for tickets
/// leave room for them all. Then they are taken and counted. Answers the entries for `updated_items`.
Array SpendTickets(Call& call, const JsonValue::Array& uses)
{
    const auto& items = MasterRows(call.player, "items.table", "ConsumableItem");
    int count = 0;
    for (const JsonValue& use : uses) {
        const int id = use["ticket_id"].Int();
        const bool isTicket = std::ranges::any_of(items, [&](const MasterRow& row) {
            return MasterInt(row, "Id") == id && row.at("EffectType") == "produce_bulk_battle_ticket";
        });
        if (!isTicket || use["use_quantity"].Int() < 1)
            throw Refusal{MalformedRequestError};
        if (Holding(call, ItemType::consumable_item, id) < use["use_quantity"].Int())
            throw Refusal{std::string(NotEnoughError)};
        count += use["use_quantity"].Int();
    }
    JsonValue& status = call.Document("shared/produce/bulk_battle_status");
    if (count < 1)
        throw Refusal{MalformedRequestError};
    if (status["today_executed_count_with_ticket"].Int() + count > status["today_limit_count_with_ticket"].Int())
        throw Refusal{BulkLimitError};
    Array paid;
    for (const JsonValue& use : uses)
        paid.push_back(
            ChangeHolding(call, ItemType::consumable_item, use["ticket_id"].Int(), -use["use_quantity"].Int()));
    Raise(status["today_executed_count_with_ticket"], count);
    return paid;
}

/// A run is free while her passports leave her free runs today; else one for coins, at the price of the master
/// data's row for the day's next one, while her VIP rank allows another today; else one for a ticket.
JsonValue BulkBattle(Call& call)
{
    JsonValue& status = call.Document("shared/produce/bulk_battle_status");
    const bool hasFreeRun = status["today_executed_count_with_free"].Int() <
                            PassportBuff(call, "produce_bulk_produce_free_count", call.now);
    Array paid;
    if (call.body["payment_type"] == FreePayment) {
        if (!hasFreeRun)
            throw Refusal{BulkLimitError};
        Raise(status["today_executed_count_with_free"], 1);
    } else if (call.body["payment_type"] == TicketPayment) {
        paid = SpendTickets(
            call, {JsonValue::Object{{"ticket_id", call.body["bulk_battle_ticket_id"]}, {"use_quantity", 1}}});
    } else {
        if (hasFreeRun)
            throw Refusal{"Orvel.Produce.RemainingBulkBattleCountWithFreeButCoinCalledError"};
        const int next = status["today_executed_count_with_coin"].Int() + 1;
        const auto& prices = MasterRows(call.player, "produce.table", "ProduceBulkBattleRequiredCoin");
        const auto price =
            std::ranges::find_if(prices, [&](const MasterRow& row) { return MasterInt(row, "OrdinalNumber") == next; });
        if (price == prices.end() || next > VipBonus(call, "produce_bulk_battle_purchase_limit"))
            throw Refusal{BulkLimitError};
        Append(paid, SpendCoins(call, MasterInt(*price, "RequiredCoin")));
        Raise(status["today_executed_count_with_coin"], 1);
    }
    return FightInBulk(call, 1, paid);
}

JsonValue MultiBulkBattle(Call& call)
{
    int times = 0;
    for (const JsonValue& use : call.body["bulk_battle_ticket_ids"].Items())
        times += use["use_quantity"].Int();
    Array paid = SpendTickets(call, call.body["bulk_battle_ticket_ids"].Items());
    return FightInBulk(call, times, std::move(paid));
}

/// `times` battles won, of which `counted` spend one of the day's challenges, each dropping what `dropId` drops. A
/// stage's rival brings that stage's gains; a lesson, which has none of its own, those of the stage that the produce
/// plays.
JsonValue Clear(Call& call, const char* kind, int times, int counted, int stageId, int dropId)
{
    JsonValue reward = Reward(call, times, GainsOf(call, stageId));
    AddProduceDrops(reward, DealProduceDrops(call, dropId, times, DropDisposal::keepWhatFits));
    JsonValue answer = Object{{"reward", std::move(reward)},
                              {"today_clear_count", Raise(Status(call, kind)["today_clear_count"], counted)}};
    // A stage's rival, fought or skipped, is taken on and beaten each time.
    if (std::string_view(kind) == "boss") {
        CountDeedInto(answer, call, Deed::RivalChallenge, times);
        CountDeedInto(answer, call, Deed::StageClear, times);
    }
    return answer;
}

/// A first clear brings its first-clear reward, and a rival's the mission reward of its stage, beside what the battle
/// drops; her highest stage cleared keeps them from coming twice. A rival's first clear also gives its challenge back,
/// which the battle's log tells her, so that it counts for nothing among the day's; a lesson's, of which nothing tells
/// her so, spends one as any other. A rival who is too strong for her wins: she then clears nothing, gains nothing and
/// keeps the day's challenge.
JsonValue Win(Call& call, const char* kind, JsonValue& clearedMaxId, const char* startedKey, int stageId)
{
    const bool isBoss = std::string_view(kind) == "boss";
    const int dropId = isBoss ? RivalDropId(call, stageId) : LessonDropId(call, stageId);
    const int firstClearRewardId =
        isBoss ? RivalFirstClearRewardId(call, stageId) : LessonFirstClearRewardId(call, stageId);
    JsonValue battle = Object{};
    AddBattle(call, battle, isBoss ? BossMode : LessonMode,
              isBoss ? RivalDeckId(call, stageId) : LessonDeckId(call, stageId), 3);
    JsonValue answer;
    if (IsWon(battle["realtime_battle_result"])) {
        const bool isFirstClear = stageId > clearedMaxId.Int();
        clearedMaxId = std::max(clearedMaxId.Int(), stageId);
        CatchUpProfileRecords(call);
        answer = Clear(call, kind, 1, isFirstClear && isBoss ? 0 : 1, isBoss ? stageId : ProducedStageId(call), dropId);
        if (isFirstClear)
            GiveFirstClearReward(call, answer["reward"], firstClearRewardId);
        if (isFirstClear && isBoss)
            GiveStageMissionReward(call, answer["reward"], stageId);
    } else {
        answer = Clear(call, kind, 0, 0, isBoss ? stageId : ProducedStageId(call), dropId);
        if (isBoss)
            CountDeedInto(answer, call, Deed::RivalChallenge);
    }
    for (const char* key : {"realtime_battle_result", "realtime_battle_resource"})
        answer[key] = std::move(battle[key]);
    answer["started_at"] = "$now";
    answer[startedKey] = stageId;
    return answer;
}

/// The row of that id in the produce's master data `table`, or none.
const MasterRow* ProduceRow(Call& call, const char* table, int id)
{
    for (const MasterRow& row : MasterRows(call.player, "produce.table", table))
        if (MasterInt(row, "Id") == id)
            return &row;
    return nullptr;
}

/// The number of the stage of that id in the master data's `table` (stages or lesson stages), or none.
std::optional<int> StageNumber(Call& call, int stageId, const char* table = "ProduceStage")
{
    if (const MasterRow* row = ProduceRow(call, table, stageId))
        return MasterInt(*row, "Number");
    return std::nullopt;
}

/// A skip is offered only at a stage that she has cleared, whose number is at most that of the highest she cleared;
/// any other is refused before a challenge is spent or anything given.
void RefuseSkipOfAStageNotCleared(Call& call, int stageId, int clearedMaxId, const char* table)
{
    const std::optional<int> number = StageNumber(call, stageId, table);
    if (!number || *number > StageNumber(call, clearedMaxId, table).value_or(0))
        throw Refusal{StageNotOpenError};
}

/// A skip takes from one of the day's challenges up to the master data's most at once, and a start takes one; neither
/// takes more than she has left: the day's free ones, those bought and those of tickets, less the day's clears, as the
/// skip dialog's slider and the challenge buttons offer them. Any other count is refused before a challenge is spent or
/// anything fought or given.
void RefuseChallengesNotLeft(Call& call, const char* kind, int times)
{
    const JsonValue& status = Status(call, kind);
    const int left = status["daily_free_challenge_times"].Int() + status["today_purchased_challenge_count"].Int() +
                     status["today_used_challenge_ticket_count"].Int() - status["today_clear_count"].Int();
    if (times < 1 || times > std::min(left, CommonSetting(call.player, "max_challenge_and_lesson_skip_count", 10)))
        throw Refusal{MalformedRequestError};
}

/// A stage's rival is hers to take on once the stage is open: one of the master data's stages up to the one after the
/// highest that she cleared, as her stage list opens them, while she has a challenge left. Any other is refused before
/// anything is fought or spent.
JsonValue StartBoss(Call& call)
{
    JsonValue& clearedMaxId = Status(call, "stage")["cleared_max_stage_id"];
    const int stageId = call.body["stage_id"].Int();
    const std::optional<int> number = StageNumber(call, stageId);
    if (!number || *number > StageNumber(call, clearedMaxId.Int()).value_or(0) + 1)
        throw Refusal{StageNotOpenError};
    RefuseChallengesNotLeft(call, "boss", 1);
    return Win(call, "boss", clearedMaxId, "started_boss_battle_stage_id", stageId);
}

/// A lesson is hers to take on once it is open, as her lesson list opens them: one of the master data's lessons up to
/// the one after the furthest that she cleared, in an area that her rank has reached, while she has a challenge left.
/// Any other is refused before anything is fought or spent.
JsonValue StartLesson(Call& call)
{
    JsonValue& clearedMaxId = Status(call, "lesson_stage")["cleared_max_lesson_stage_id"];
    const int lessonStageId = call.body["lesson_stage_id"].Int();
    const MasterRow* lesson = ProduceRow(call, "ProduceLessonStage", lessonStageId);
    const MasterRow* area = lesson ? ProduceRow(call, "ProduceLessonArea", MasterInt(*lesson, "AreaId")) : nullptr;
    if (!area ||
        MasterInt(*lesson, "Number") > StageNumber(call, clearedMaxId.Int(), "ProduceLessonStage").value_or(0) + 1 ||
        call.Document("shared/player")["rank"].Int() < MasterInt(*area, "MinRequiredRank"))
        throw Refusal{StageNotOpenError};
    RefuseChallengesNotLeft(call, "lesson_stage", 1);
    return Win(call, "lesson_stage", clearedMaxId, "started_lesson_stage_id", lessonStageId);
}

/// The coins of the day's purchases after the `bought` ones, `quantity` of them, each at the price of its row in
/// `table`; past the last row each costs what the last one did.
int64_t ChallengesPrice(Call& call, const char* table, int64_t bought, int quantity)
{
    const auto& prices = MasterRows(call.player, "produce.table", table);
    int64_t total = 0;
    for (int64_t ordinal = bought + 1; ordinal <= bought + quantity; ++ordinal) {
        int64_t price = 0;
        int64_t reached = 0;
        for (const MasterRow& row : prices)
            if (const int64_t number = MasterInt(row, "OrdinalNumber"); number <= ordinal && number >= reached) {
                reached = number;
                price = MasterInt(row, "RequiredCoin");
            }
        total += price;
    }
    return total;
}

/// What a day's purchase of challenges may come to.
struct ChallengeShop {
    int ticketId = 0;
    const char* priceTable = nullptr;
    /// The VIP bonus whose total at her rank is the most challenges of the kind that she may buy in a day.
    const char* purchaseLimit = nullptr;
};

/// More of the day's challenges, for tickets or for coins. Coins buy no more in a day than her VIP rank allows, as the
/// coin dialog counts what remains; a buy past it, or of fewer than one, is refused before anything is taken. Tickets
/// are bound by what she holds.
JsonValue AddChallenges(Call& call, const std::string& kind, const ChallengeShop& shop)
{
    const int quantity = call.body["quantity"].Int();
    const bool withTicket = call.body["payment_type"] == TicketPayment;
    JsonValue& status = Status(call, kind.c_str());
    if (quantity < 1 || (!withTicket && status["today_purchased_challenge_count"].Int() + quantity >
                                            VipBonus(call, shop.purchaseLimit)))
        throw Refusal{MalformedRequestError};
    Array paid = withTicket
                     ? Array{ChangeHolding(call, ItemType::consumable_item, shop.ticketId, -quantity)}
                     : SpendCoins(call, ChallengesPrice(call, shop.priceTable,
                                                        status["today_purchased_challenge_count"].Long(), quantity));
    Raise(status[withTicket ? "today_used_challenge_ticket_count" : "today_purchased_challenge_count"], quantity);
    return Object{{kind + "_status", status}, {"quantity", quantity}, {"updated_items", paid}};
}

const Routes produceRoutes{
    {"/api/produce/stage/start", StartStage},
    {"/api/produce/stage/end", EndStage},
    {"/api/produce/stage/bulk_battle", BulkBattle},
    {"/api/produce/stage/multi_bulk_battle", MultiBulkBattle},
    {"/api/produce/boss/start", StartBoss},
    {"/api/produce/boss/skip",
     [](Call& call) {
         const int times = call.body["challenge_count"].Int();
         const int stageId = call.body["stage_id"].Int();
         RefuseSkipOfAStageNotCleared(call, stageId, Status(call, "stage")["cleared_max_stage_id"].Int(),
                                      "ProduceStage");
         RefuseChallengesNotLeft(call, "boss", times);
         return Clear(call, "boss", times, times, stageId, RivalDropId(call, stageId));
     }},
    {"/api/produce/boss/add_challenges",
     [](Call& call) {
         return AddChallenges(
             call, "boss", {BossTicketId, "ProduceBossChallengeRequiredCoin", "produce_boss_challenge_purchase_limit"});
     }},
    {"/api/produce/lesson_stage/start", StartLesson},
    {"/api/produce/lesson_stage/skip",
     [](Call& call) {
         const int times = call.body["challenge_count"].Int();
         const int lessonStageId = call.body["lesson_stage_id"].Int();
         RefuseSkipOfAStageNotCleared(call, lessonStageId,
                                      Status(call, "lesson_stage")["cleared_max_lesson_stage_id"].Int(),
                                      "ProduceLessonStage");
         RefuseChallengesNotLeft(call, "lesson_stage", times);
         return Clear(call, "lesson_stage", times, times, ProducedStageId(call), LessonDropId(call, lessonStageId));
     }},
    {"/api/produce/lesson_stage/add_challenges",
     [](Call& call) {
         return AddChallenges(
             call, "lesson_stage",
             {LessonTicketId, "ProduceLessonStageChallengeRequiredCoin", "produce_lesson_purchase_limit"});
     }},
};

} // namespace
} // namespace Orvel::StandIn
