#include "masterdata/guild/guild_raid.h"
#include "base/containers/collections.h"
#include "tools/standin/accounts.h"
#include "tools/standin/game_day.h"
#include "tools/standin/guild_records.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/memoria_skills.h"
#include "tools/standin/other_players.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view Status = "/api/guild_raid/status";
/// The front of a deck is its first five positions.
constexpr int FrontSize = 5;
constexpr int RaidGameMode = 6;
constexpr int DailyConsume = 1;
constexpr int WeeklyConsume = 2;
constexpr int DailyPeriod = 1;
constexpr int WeeklyPeriod = 2;

/// The number of the deck that she gave the guild raid, the stage deck's where she gave none.
int RaidDeckNumber(Call& call)
{
    const JsonValue* assignment =
        call.Document("shared/units/assignments").FindItem("game_mode", JsonValue(RaidGameMode));
    return assignment ? (*assignment)["deck_number"].Int() : StageDeckNumber;
}

/// The units of the raid deck's front, as the party shows it: the centre, then the members of the first four
/// positions, for the centre takes the fifth place in front.
std::vector<int> FrontUnitIds(Call& call)
{
    const JsonValue* deck =
        call.Document("shared/units/decks").FindItem("deck_number", JsonValue(RaidDeckNumber(call)));
    if (!deck)
        return {};
    std::vector<std::pair<int, int>> units;
    for (const JsonValue& unit : (*deck)["player_deck_units"].Items()) {
        const int position = unit["position"].Int();
        if (position < FrontSize)
            units.emplace_back(position, unit["unit_id"].Int());
    }
    std::sort(units.begin(), units.end());
    std::vector<int> front{call.Document("shared/units/center")["unit_id"].Int()};
    for (const auto& [position, unitId] : units)
        if (unitId != 0)
            front.push_back(unitId);
    return front;
}

/// A unit of the front as the raid deck fields her: her total power and battle parameters as they stand in it, the
/// centre with that deck's memorias, a member with the card that she wears there.
struct Striker {
    int unitId = 0;
    int characterId = 0;
    int64_t power = 0;
    JsonValue parameters;
};

std::vector<Striker> RaidParty(Call& call)
{
    const int deckNumber = RaidDeckNumber(call);
    const JsonValue& center = call.Document("shared/units/center");
    std::vector<Striker> party;
    for (const int unitId : FrontUnitIds(call)) {
        if (unitId == center["unit_id"].Int()) {
            const JsonValue* mainUnit =
                call.Document("shared/units/main_units").FindItem("deck_number", JsonValue(deckNumber));
            const JsonValue* power = mainUnit ? (*mainUnit)["character"].Find("total_battle_point") : nullptr;
            party.push_back({unitId, center["character_id"].Int(),
                             power ? power->Long() : center["total_battle_point"].Long(),
                             mainUnit ? (*mainUnit)["battle_parameter"] : JsonValue(JsonValue::Object{})});
            continue;
        }
        for (const JsonValue& held : call.Document("shared/units/sub_units").Items())
            if (held["character"]["unit_id"].Int() == unitId) {
                const JsonValue unit = MemberInDeck(call, held, deckNumber);
                party.push_back({unitId, unit["character"]["character_id"].Int(),
                                 unit["character"]["total_battle_point"].Long(), unit["battle_parameter"]});
            }
    }
    return party;
}

/// The raid's day starts at five, as its first half does.
constexpr TimeSpan RaidDayStart{5, 0, 0};

/// The boss of the game day of `at` and the damage corrections of its round are those that the raid's schedule names
/// for that day of the week, as the limited bonuses show them: its HP is the boss's.
void FollowTheSchedule(Call& call, JsonValue& status, DateTimeOffset at)
{
    const int weekday = static_cast<int>((at - RaidDayStart).DayOfWeek());
    const int day = weekday == 0 ? 7 : weekday;
    const int round = status["info"]["round"].Int();
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidBossSchedule")) {
        if (MasterInt(row, "DayOfWeek") != day)
            continue;
        const int bossId = MasterInt(row, "GuildRaidBossId");
        for (const MasterRow& boss : MasterRows(call.player, "guild_raid.table", "GuildRaidBoss"))
            if (MasterInt(boss, "Id") == bossId) {
                status["boss"]["boss_id"] = bossId;
                status["boss"]["total_hp"] = static_cast<int64_t>(MasterInt(boss, "BaseHp"));
            }
    }
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidDamageCorrectionSchedule"))
        if (MasterInt(row, "DayOfWeek") == day && MasterInt(row, "Round") == round)
            status["schedule"]["damage_correction_schedule_id"] = MasterInt(row, "Id");
}

/// Whether it is her birthday on the game's day of `now`, for a member who has not graduated by then.
bool IsBirthday(Call& call, int characterId)
{
    // Both dates are written "yyyy-MM-dd", the graduation with its time after, in the server's zone.
    const std::string today = GameDayText(call.now);
    for (const MasterRow& row : MasterRows(call.player, "members.table", "Character")) {
        if (MasterInt(row, "Id") != characterId)
            continue;
        const auto graduated = row.find("GraduateDate");
        if (graduated != row.end() && !graduated->second.empty() &&
            graduated->second <= call.now.ToString("yyyy-MM-dd HH:mm:ss"))
            return false;
        const std::string& born = row.at("Birthdate");
        return born.size() >= 10 && born.substr(4, 6) == today.substr(4, 6);
    }
    return false;
}

/// What the day's damage corrections make of a unit's hits, as the party's thumbnails show them: raised by the day's
/// rate for a member whom its correction raises or whose birthday it is, else lowered for one whom it lowers.
double DamageRate(Call& call, const JsonValue& status, int characterId)
{
    const int scheduleId = status["schedule"]["damage_correction_schedule_id"].Int();
    const MasterRow* schedule = nullptr;
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidDamageCorrectionSchedule"))
        if (MasterInt(row, "Id") == scheduleId)
            schedule = &row;
    if (!schedule)
        return 1;
    std::string_view correction;
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidDamageCorrectionSetting"))
        if (MasterInt(row, "DamageCorrectionScheduleId") == scheduleId &&
            MasterInt(row, "CharacterId") == characterId) {
            correction = row.at("CorrectionType");
            break;
        }
    if (correction == "buff" || IsBirthday(call, characterId))
        return 1 + std::stod(schedule->at("DamageUpRate"));
    if (correction == "debuff")
        return 1 - std::stod(schedule->at("DamageDownRate"));
    return 1;
}

/// What the raid deck's memorias raise her party's attack by against the boss of the round, as the raid top's bonus
/// reads it: the rises of the skills that they hold at their awakening and that act in the guild raid on one of the
/// boss's tags of the round, added up (0.1 is 10 %). A memoria that she holds only as pieces adds nothing.
double MemoriaBonus(Call& call, const JsonValue& status)
{
    const int bossId = status["boss"]["boss_id"].Int();
    const int round = status["info"]["round"].Int();
    std::vector<int> tags;
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidBossTagSetting"))
        if (MasterInt(row, "GuildRaidBossId") == bossId && MasterInt(row, "Round") == round)
            tags.push_back(MasterInt(row, "TagId"));
    std::vector<int> groups;
    for (const MasterRow& row : MasterRows(call.player, "memoria_skills.table", "MemoriaModeSetting"))
        if (row.at("GameMode") == "guild_raid" && Contains(tags, MasterInt(row, "Value")))
            groups.push_back(MasterInt(row, "GameModeGroupId"));
    const JsonValue* deck =
        call.Document("shared/units/decks").FindItem("deck_number", JsonValue(RaidDeckNumber(call)));
    if (groups.empty() || !deck || !call.player.Has("shared/cards/memorias"))
        return 0;
    const std::string now = call.now.ToString("yyyy-MM-dd HH:mm:ss");
    double bonus = 0;
    for (const JsonValue& slot : (*deck)["player_deck_memorias"].Items()) {
        const JsonValue* held = call.Document("shared/cards/memorias").FindItem("id", slot["memoria_id"]);
        if (slot["memoria_id"].Int() == 0 || !held)
            continue;
        for (const MasterRow* skill : HeldMemoriaSkills(call.player, *held, groups, now)) {
            // The skill's first effect, as the top reads its rise.
            const std::vector<const MasterRow*> effects = MemoriaSkillEffects(call.player, MasterInt(*skill, "Id"));
            if (!effects.empty() && effects.front()->at("EffectType") == "parameter_up")
                bonus += std::stod(effects.front()->at("Param3"));
        }
    }
    return bonus;
}

/// The damage that a unit of her party deals the boss in a battle. The fight gives each unit of the front a share of
/// the party's strength as large as her total power, struck through the boss's patience, which takes the larger
/// share of a weaker attack: her mean attack over that attack and the patience together. A unit whose critical passes
/// the boss's patience lands her strikes as critical hits, which deal a fifth more. The day's correction of her, and
/// the raid deck's memorias of the boss's theme, raise or lower what she deals. No chance enters it: the same party
/// deals the same on the same day and round, and a stronger one deals more.
constexpr double RaidDamagePerPower = 5;
constexpr double RaidCriticalRate = 1.2;

struct RaidHit {
    int64_t damage = 0;
    bool isCritical = false;
};

RaidHit HitOf(const Striker& unit, double patience, double dayRate, double memoriaBonus)
{
    const double attack =
        static_cast<double>(unit.parameters["min_attack"].Long() + unit.parameters["max_attack"].Long()) / 2;
    const double through = attack + patience > 0 ? attack / (attack + patience) : 0;
    const bool isCritical = unit.parameters["critical"].Long() > patience;
    const double damage = static_cast<double>(unit.power) * RaidDamagePerPower * through *
                          (isCritical ? RaidCriticalRate : 1) * dayRate * (1 + memoriaBonus);
    return {static_cast<int64_t>(std::floor(damage)), isCritical};
}

constexpr std::string_view GuildListPath = "/api/guild_raid/ranking/guild/list";
constexpr std::string_view PlayerListPath = "/api/guild_raid/ranking/player/list";
constexpr std::string_view KeptRankings = "shared/guild/raid_rankings";

/// The challenges that a game day gives, and those that a week gives besides: the sample's status has two left today
/// after her one attack of the day, and the week's three untouched.
constexpr int RaidDailyChallenges = 3;
constexpr int RaidWeeklyChallenges = 3;

/// The battle list's raid panel wears its badge while a challenge of the day is left in a raid that she can fight now,
/// as the count beside it reads; the week's challenges are spent only once those of the day are gone.
void ShowRaidBadge(JsonValue& overview)
{
    overview["is_show_badge"] = overview["can_join_battle"] == true && overview["remaining_challenge_count"].Int() >= 1;
}

/// Her guild as a row of the guilds' lists, with no place and no score.
JsonValue OwnGuildRow(Call& call)
{
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    const JsonValue info = GuildInfoOf(call, guildId).value_or(JsonValue::Object{});
    return JsonValue::Object{{"guild_icon_id", info["icon_id"]}, {"guild_id", guildId}, {"guild_name", info["name"]},
                             {"guild_rank", info["level"]},      {"ranking", 0},        {"score", 0}};
}

/// A player of her guild (her name, id, rank, world and icons, as her player's record or a members' list tells her) as
/// a row of the players' lists, with no place.
JsonValue GuildPlayerRow(const JsonValue& guildName, const JsonValue& player, int64_t score)
{
    return JsonValue::Object{{"guild_name", guildName},
                             {"player_id", player["player_id"]},
                             {"player_name", player["name"]},
                             {"player_rank", player["rank"]},
                             {"profile_icon_frame_id", player["profile_icon_frame_id"]},
                             {"profile_icon_id", player["profile_icon_id"]},
                             {"ranking", 0},
                             {"score", score},
                             {"world_id", player["world_id"]}};
}

JsonValue GuildPlayerRow(Call& call, const JsonValue& player, int64_t score)
{
    return GuildPlayerRow(OwnGuildRow(call)["guild_name"], player, score);
}

/// She as a row of the players' lists, with no place and no score.
JsonValue OwnPlayerRow(Call& call)
{
    return GuildPlayerRow(call, call.Document("shared/player"), 0);
}

/// Whether a row of the raid's lists, or an attacker of its history, is hers: of her id and world. The sample's own
/// player's rows are that player's, another player of the world to everyone else.
bool IsHerRow(Call& call, const JsonValue& row)
{
    return IsRowOf(row, call.Document("shared/player"));
}

/// Whether the sample's own player is of another world group than hers, whose lists then hold no row of that player.
bool IsTheSamplesPlayerOfAnotherGroup(Call& call)
{
    constexpr int SampleWorld = 1;
    return WorldGroupOf(call, call.player.World()) != WorldGroupOf(call, SampleWorld);
}

/// Whether a row of the players' lists that a raid begun here takes from the sample's files is to go: her own, and the
/// sample's own player's where that player is of another world group.
bool IsRowLeftOut(Call& call, const JsonValue& row)
{
    return IsHerRow(call, row) ||
           (row["player_id"] == SamplePlayerId(call.player) && IsTheSamplesPlayerOfAnotherGroup(call));
}

/// Whether a row of a list is the own row `own`: a guild by its id, a player by her id and world.
bool IsSameRow(const JsonValue& row, const char* idKey, const JsonValue& own)
{
    return std::string_view(idKey) == "player_id" ? IsRowOf(row, own) : row[idKey] == own[idKey];
}

/// The places of the rows as they stand, and her own (0 outside them) in the list's info.
void Renumber(JsonValue& list, const std::function<bool(const JsonValue&)>& isOwn)
{
    list["info"]["ranking"] = 0;
    list["info"]["score"] = 0;
    for (int place = 1; JsonValue & row : list["rankings"].Items()) {
        row["ranking"] = place;
        if (isOwn(row)) {
            list["info"]["ranking"] = place;
            list["info"]["score"] = row["score"];
        }
        ++place;
    }
}

/// Her own standing in a guilds' list, her guild's row as it stands there, or none.
void BeginGuildList(Call& call, JsonValue& list)
{
    const JsonValue own = OwnGuildRow(call);
    const bool isAdmin = call.Document("shared/guild/role")["role"].Int() == GuildAdminRole;
    list["info"] =
        JsonValue::Object{{"guild_admin_name", isAdmin ? call.Document("shared/player")["name"]
                                                       : call.Document("/api/guild/info")["guild_admin_name"]},
                          {"guild_icon_id", own["guild_icon_id"]},
                          {"guild_name", own["guild_name"]}};
    Renumber(list, [&](const JsonValue& row) { return row["guild_id"] == own["guild_id"]; });
}

/// Her own standing in a players' list: the rows of her id, which the sample's player held, are not hers, and she has
/// none until she scores.
void BeginPlayerList(Call& call, JsonValue& list)
{
    const JsonValue& player = call.Document("shared/player");
    std::erase_if(list["rankings"].Items(), [&](const JsonValue& row) { return IsRowLeftOut(call, row); });
    const JsonValue own = OwnPlayerRow(call);
    list["info"] = JsonValue::Object{{"emblem_id", player["emblem_id"]},
                                     {"guild_name", own["guild_name"]},
                                     {"player_name", player["name"]},
                                     {"profile_icon_frame_id", player["profile_icon_frame_id"]},
                                     {"profile_icon_id", player["profile_icon_id"]}};
    Renumber(list, [&](const JsonValue& row) { return IsHerRow(call, row); });
}

/// Whether her raid is the sample's, which its files tell as its own player has fought it: she is in the sample's guild
/// from before.
bool IsSampleRaid(Call& call)
{
    return call.Document("shared/guild/role")["guild_id"].Int() == SampleGuildId && !GuildJoinedOn(call).IsString();
}

void TakeUpMatesDay(Call& call, JsonValue& status);

/// Her own part of a raid that she begins: no best of the day and no place of hers yet, and no results of yesterday's
/// or last week's to be told. A first raid of hers has all of the day's and the week's challenges.
void BeginOwnPart(Call& call, bool isFirstRaid)
{
    JsonValue& status = call.Document(Status);
    status = call.player.Expand(status, call.now);
    if (isFirstRaid) {
        JsonValue& overview = call.Document("shared/guild/raid");
        for (JsonValue* counts : {&status["info"], &overview}) {
            (*counts)["remaining_challenge_count"] = RaidDailyChallenges;
            (*counts)["remaining_weekly_challenge_count"] = RaidWeeklyChallenges;
        }
        ShowRaidBadge(overview);
    }
    const JsonValue& player = call.Document("shared/player");
    status["info"]["max_damage"] = 0;
    // She had no place yesterday nor last week, whose results are not hers to be told.
    status["info"]["is_show_ranking_reward_dialog"] = false;
    JsonValue attacker = JsonValue::Object{
        {"name", player["name"]}, {"player_id", player["player_id"]}, {"world_id", player["world_id"]}};
    for (const char* key : {"profile_icon_frame_id", "profile_icon_id"})
        attacker[key] = player[key];
    status["my_daily_max_damage_ranking"] = JsonValue::Object{
        {"attack_player", std::move(attacker)}, {"attacked_at", DateText(call.now)}, {"damage", 0}, {"ranking", 0}};
}

/// The sample's files tell the raid of the sample's guild as its own player has fought it. One who is in another guild,
/// or who joined hers here, begins the raid of her guild from nothing when she joins it: no best and no attack of hers,
/// no row of hers in the players' lists until she scores, no results of yesterday's or last week's places, and her
/// guild's own standing in the guilds' lists. The sample tells no attack of her guild today; what her mates have
/// reached today, as the players' lists tell it, are their attacks of the day, and the boss's damage and her guild's
/// score of the day are what they add up to. Back in the guild that she left last, she goes on with its raid as she
/// left it, and what her mates reached meanwhile joins it. In a guild whose raid another member began here, or she
/// before, she goes on with the guild's raid as it stands, her own part of it begun.
void BeginOwnRaid(Call& call)
{
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    if (!call.player.notes[RaidBegunByGuildNote].IsBool())
        call.player.notes[RaidBegunByGuildNote] = false;
    const bool isBegunByGuild = call.player.notes[RaidBegunByGuildNote].Bool();
    JsonValue& begun = call.player.notes[RaidBegunNote];
    // Out of a guild, the note tells the one that she left, as its id made negative.
    if (guildId == 0 && begun.IsNumber() && begun.Int() > 0)
        begun = -begun.Int();
    if (guildId == 0 || begun == JsonValue(guildId))
        return;
    if (IsSampleRaid(call)) {
        // The raid is the one that the sample's files tell, but a later device's player in it has her own part of it:
        // the sample's own player's best, place and challenges are not hers.
        if (!IsTheSamplesPlayer(call)) {
            const bool isFirstRaid = !begun.IsNumber();
            begun = guildId;
            BeginOwnPart(call, isFirstRaid);
        }
        return;
    }
    if (begun == JsonValue(-guildId)) {
        begun = guildId;
        JsonValue& status = call.Document(Status);
        status = call.player.Expand(status, call.now);
        TakeUpMatesDay(call, status);
        return;
    }
    // Her first raid of her own has all of the day's and the week's challenges: the sample's counts tell its own
    // player's attack. The challenges are hers, not her guild's, so another guild's raid later goes on with what is
    // left.
    const bool isFirstRaid = !begun.IsNumber();
    begun = guildId;
    BeginOwnPart(call, isFirstRaid);
    if (isBegunByGuild)
        return;
    call.player.notes[RaidBegunByGuildNote] = true;
    JsonValue& guilds = call.Document(GuildListPath);
    guilds = call.player.Expand(guilds, call.now);
    std::erase_if(guilds["rankings"].Items(),
                  [&](const JsonValue& row) { return row["guild_id"] == JsonValue(guildId); });
    BeginGuildList(call, guilds);
    JsonValue& players = call.Document(PlayerListPath);
    players = call.player.Expand(players, call.now);
    BeginPlayerList(call, players);
    JsonValue& kept = call.Document(KeptRankings);
    using Begin = void (*)(Call&, JsonValue&);
    for (const auto& [kind, begin] : {std::pair<const char*, Begin>{"guild", BeginGuildList},
                                      std::pair<const char*, Begin>{"player", BeginPlayerList}})
        if (const JsonValue* periods = kept.Find(kind); periods && periods->IsObject())
            for (auto& [period, list] : kept[kind].Members())
                begin(call, list);

    JsonValue& status = call.Document(Status);
    status = call.player.Expand(status, call.now);
    status["boss"]["total_damage"] = 0;
    status["damage_logs"] = JsonValue::Array{};
    status["daily_max_damage_rankings"] = JsonValue::Array{};
    TakeUpMatesDay(call, status);
}

/// The sample's files tell the raid as its own player sees it: its rows of that player, in the status and in the
/// player lists of every period, are the rows of the one who asks, named and shown as she is now. Kept so, for her
/// battles to move her own rows.
void TakeUpHerRows(Call& call)
{
    BeginOwnRaid(call);
    const JsonValue& player = call.Document("shared/player");
    JsonValue& status = call.Document(Status);
    const auto takeUpAttacker = [&](JsonValue& row) {
        JsonValue& attacker = row["attack_player"];
        if (!attacker.IsObject() || !IsHerRow(call, attacker))
            return;
        attacker["player_id"] = player["player_id"];
        attacker["world_id"] = player["world_id"];
        attacker["name"] = player["name"];
        for (const char* key : {"profile_icon_id", "profile_icon_frame_id"})
            attacker[key] = player[key];
    };
    for (const char* list : {"damage_logs", "daily_max_damage_rankings"})
        if (const JsonValue* rows = status.Find(list); rows && rows->IsArray())
            for (JsonValue& row : status[list].Items())
                takeUpAttacker(row);
    if (const JsonValue* mine = status.Find("my_daily_max_damage_ranking"); mine && mine->IsObject())
        takeUpAttacker(status["my_daily_max_damage_ranking"]);
    const auto takeUpRows = [&](JsonValue& standings) {
        if (!standings.Find("rankings"))
            return;
        for (JsonValue& row : standings["rankings"].Items())
            if (IsHerRow(call, row)) {
                row["player_id"] = player["player_id"];
                row["world_id"] = player["world_id"];
                row["player_name"] = player["name"];
                row["player_rank"] = player["rank"];
                for (const char* key : {"profile_icon_id", "profile_icon_frame_id"})
                    row[key] = player[key];
            }
        standings["info"]["player_name"] = player["name"];
        for (const char* key : {"emblem_id", "profile_icon_id", "profile_icon_frame_id"})
            standings["info"][key] = player[key];
    };
    takeUpRows(call.Document(PlayerListPath));
    JsonValue& kept = call.Document(KeptRankings);
    if (const JsonValue* periods = kept.Find("player"); periods && periods->IsObject())
        for (auto& [period, standings] : kept["player"].Members())
            takeUpRows(standings);
}

/// Highest first; rows of one value keep the order of their places.
void SortBy(JsonValue& rows, const char* key)
{
    std::sort(rows.Items().begin(), rows.Items().end(), [key](const JsonValue& a, const JsonValue& b) {
        if (a[key].Long() != b[key].Long())
            return a[key].Long() > b[key].Long();
        return a["ranking"].Int() < b["ranking"].Int();
    });
}

/// The own row of a list takes its new score, and the rows their places again: the info tells the own. A list that
/// does not hold the own row yet takes `own` with the score, once there is one, placed after the rows of its score.
void SetOwnScore(JsonValue& list, const char* idKey, const JsonValue& own, int64_t score)
{
    JsonValue& rankings = list["rankings"];
    if (!rankings.IsArray())
        rankings = JsonValue::Array{};
    bool isListed = false;
    for (JsonValue& row : rankings.Items())
        if (IsSameRow(row, idKey, own)) {
            row["score"] = score;
            isListed = true;
        }
    if (!isListed && score > 0) {
        JsonValue row = own;
        row["score"] = score;
        row["ranking"] = std::numeric_limits<int>::max();
        rankings.Items().push_back(std::move(row));
    }
    SortBy(rankings, "score");
    list["info"]["score"] = score;
    list["info"]["ranking"] = 0;
    for (int place = 1; JsonValue & row : rankings.Items()) {
        row["ranking"] = place;
        if (IsSameRow(row, idKey, own))
            list["info"]["ranking"] = place;
        ++place;
    }
}

/// The round that the master's round schedule runs at `now`, and its end, the moment the next round begins. A window
/// whose end is before its start runs past midnight.
std::pair<int, DateTimeOffset> RoundAt(Call& call)
{
    const TimeSpan now = call.now.TimeOfDay();
    const TimeSpan second = TimeSpan::FromSeconds(1);
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidRoundSchedule")) {
        const auto timeOf = [&](const char* key) {
            const std::string& text = row.at(key);
            return TimeSpan::TryParse(text.size() > 8 ? std::string_view(text).substr(text.size() - 8) : text);
        };
        const auto start = timeOf("StartAt");
        const auto end = timeOf("EndAt");
        if (!start || !end)
            continue;
        const bool isWithin =
            *start <= *end ? *start <= now && now < *end + second : *start <= now || now < *end + second;
        if (!isWithin)
            continue;
        // The end of a window that runs past midnight is on the next day, once its start has come.
        const int endDay = *start > *end && *start <= now ? 1 : 0;
        const DateTime ends = call.now.Date().AddDays(endDay) + *end + second;
        const auto round = ParseEnum<GuildRaidRoundType>(row.at("Round"));
        return {round ? ToInt(*round) : ToInt(GuildRaidRoundType::FirstHalf), DateTimeOffset(ends, call.now.Offset())};
    }
    return {ToInt(GuildRaidRoundType::FirstHalf), call.now};
}

/// The Monday of a game day: the week's name in her notes.
std::string RaidWeekText(DateTime day)
{
    return WeekOfGameDay(day).ToString("yyyy-MM-dd");
}

/// Her notes: whether the final places of the last day and of the last week are still to be told.
constexpr const char* RaidResultsDueNote = "guild_raid_results_due";
constexpr int YesterdayPeriod = 3;
constexpr int LastWeekPeriod = 4;

/// A kind of standings: its list of today, and the key that tells its rows apart.
struct RankingKind {
    const char* name;
    std::string_view todays;
    const char* idKey;
    bool isGuilds;
};
constexpr RankingKind GuildRankings{"guild", GuildListPath, "guild_id", true};
constexpr RankingKind PlayerRankings{"player", PlayerListPath, "player_id", false};
constexpr RankingKind RankingKinds[] = {GuildRankings, PlayerRankings};

/// Whether a row is her own: her guild's, whose score is the boss's damage, or hers, whose score is her best.
bool IsOwnRow(Call& call, const RankingKind& kind, const JsonValue& row)
{
    if (kind.isGuilds)
        return row["guild_id"] == call.Document("shared/guild/role")["guild_id"];
    return IsHerRow(call, row);
}

/// Today's standings of the kind, to change in place.
JsonValue& TodaysStandings(Call& call, const RankingKind& kind)
{
    JsonValue& list = call.Document(kind.todays);
    list = call.player.Expand(list, call.now);
    if (!list["rankings"].IsArray())
        list["rankings"] = JsonValue::Array{};
    return list;
}

/// The kept standings of a period other than today's, to change in place: with nobody ranked where none were kept.
JsonValue& KeptStandings(Call& call, const RankingKind& kind, int period)
{
    JsonValue& kept = call.Document(KeptRankings);
    if (!kept[kind.name].IsObject())
        kept[kind.name] = JsonValue::Object{};
    JsonValue& list = kept[kind.name][std::to_string(period)];
    if (!list.IsObject()) {
        list = TodaysStandings(call, kind);
        list["rankings"] = JsonValue::Array{};
        list["info"]["ranking"] = 0;
        list["info"]["score"] = 0;
    }
    return list;
}

/// The rows in the order of their scores, numbered, and her own place and score in the info.
void Reorder(Call& call, const RankingKind& kind, JsonValue& list)
{
    SortBy(list["rankings"], "score");
    Renumber(list, [&](const JsonValue& row) { return IsOwnRow(call, kind, row); });
}

/// Nobody has scored yet.
void Clear(JsonValue& list)
{
    list["rankings"] = JsonValue::Array{};
    list["info"]["ranking"] = 0;
    list["info"]["score"] = 0;
}

/// Today's standings count the battle: the guild's score is the boss's damage, the player's her best attack. The
/// week's count today's too: the guild's gains the battle's damage, the player's what her best of the day rose by. An
/// attack that did not raise her best, her mates' among them, leaves her rows as they stand.
void CountInTodaysStandings(Call& call, int64_t guildScore, int64_t playerBest, int64_t damage, int64_t bestRise)
{
    const JsonValue guild = OwnGuildRow(call);
    const JsonValue player = OwnPlayerRow(call);
    SetOwnScore(call.Document(GuildListPath), "guild_id", guild, guildScore);
    if (bestRise > 0)
        SetOwnScore(call.Document(PlayerListPath), "player_id", player, playerBest);
    JsonValue& kept = call.Document(KeptRankings);
    for (const auto& [kind, idKey, own, rise] :
         {std::tuple{"guild", "guild_id", guild, damage}, std::tuple{"player", "player_id", player, bestRise}}) {
        if (rise <= 0)
            continue;
        JsonValue& periods = kept[kind];
        if (!periods.IsObject() || !periods.Find(std::to_string(WeeklyPeriod)))
            continue;
        JsonValue& week = periods[std::to_string(WeeklyPeriod)];
        SetOwnScore(week, idKey, own, week["info"]["score"].Long() + rise);
    }
}

/// The rewards of a table's rows whose `key` has the value, as items, in the table's order.
JsonValue::Array RewardRows(Call& call, const char* table, const char* key, int value)
{
    JsonValue::Array items;
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", table))
        if (MasterInt(row, key) == value)
            items.push_back(JsonValue::Object{{"type", ToInt(MasterItemType(row, "RewardType"))},
                                              {"id", MasterInt(row, "RewardItemId")},
                                              {"quantity", MasterInt(row, "RewardQuantity")}});
    return items;
}

/// A best of the day of one of her guild: her row among the guild's bests of the day takes it, or joins them, and the
/// rows and her own take their places.
void SetDailyBest(JsonValue& status, const JsonValue& attacker, int64_t damage, const std::string& at)
{
    JsonValue& best = status["daily_max_damage_rankings"];
    if (!best.IsArray())
        best = JsonValue::Array{};
    JsonValue* listed = nullptr;
    for (JsonValue& row : best.Items())
        if (IsRowOf(row["attack_player"], attacker))
            listed = &row;
    if (!listed) {
        best.Items().push_back(
            JsonValue::Object{{"attack_player", attacker}, {"ranking", std::numeric_limits<int>::max()}});
        listed = &best.Items().back();
    }
    (*listed)["damage"] = damage;
    (*listed)["attacked_at"] = at;
    SortBy(best, "damage");
    JsonValue* mine = status.Find("my_daily_max_damage_ranking") && status["my_daily_max_damage_ranking"].IsObject()
                          ? &status["my_daily_max_damage_ranking"]
                          : nullptr;
    for (int place = 1; JsonValue & row : best.Items()) {
        if (mine && IsRowOf(row["attack_player"], (*mine)["attack_player"]))
            (*mine)["ranking"] = place;
        row["ranking"] = place++;
    }
}

/// Her notes tell the guilds whose quota gave her its rewards, by the raid's day that they name, so that a guild that
/// she leaves and joins again that day gives them once. An older build noted one day alone ("day", "guilds").
constexpr const char* QuotaMetNote = "guild_raid_quota_met";
/// The raid's days that the notes keep of the quotas met: as many as the history and the standings look back.
constexpr int QuotaDaysKept = 8;

/// Her notes of the quotas that gave her their rewards, by day, to change in place.
JsonValue& QuotasGivenHer(Call& call)
{
    JsonValue& given = call.player.notes[QuotaMetNote];
    if (given.IsObject() && given.Find("days"))
        return given["days"];
    JsonValue days = JsonValue::Object{};
    if (given.IsObject() && given["day"].IsString() && given["guilds"].IsArray())
        days[given["day"].String()] = given["guilds"];
    given = JsonValue::Object{{"days", std::move(days)}};
    return given["days"];
}

/// Drops all but the latest days of a record keyed by "yyyy-MM-dd".
void KeepLatestDays(JsonValue::Object& days)
{
    std::ranges::sort(days, [](const auto& a, const auto& b) { return a.first > b.first; });
    if (days.size() > QuotaDaysKept)
        days.resize(QuotaDaysKept);
}

/// The rewards of her guild's quota met on the raid's day `day` against the boss, once for each member, her too: what
/// the notice shows, which the next status tells, while the day lasts; a day that ended before she looked tells its
/// quota by its presents alone, which name the day.
void GiveTheQuota(Call& call, JsonValue& status, const std::string& day, int bossId)
{
    const JsonValue guildId = call.Document("shared/guild/role")["guild_id"];
    JsonValue& given = QuotasGivenHer(call)[day];
    if (!given.IsArray())
        given = JsonValue::Array{};
    if (Any(given.Items(), [&](const JsonValue& each) { return each == guildId; }))
        return;
    given.Items().push_back(guildId);
    KeepLatestDays(QuotasGivenHer(call).Members());
    const bool isDayOver = day != GameDayText(call.now);
    if (!isDayOver)
        status["info"]["is_show_reward_dialog"] = true;
    SendPresents(call, RewardRows(call, "GuildRaidBossReward", "GuildRaidBossId", bossId),
                 isDayOver ? fmt::format("Guild raid: your guild met the boss's quota on {}.", day)
                           : std::string("Guild raid: your guild met the boss's quota."));
}

/// The boss's damage, which stood below its HP or at it by `wasBeaten`, now meets the quota if it reaches the HP: the
/// guild gains the boss's experience and points, once a day whichever member's attack met it, and each member is given
/// its rewards (`GiveTheQuota`).
void MeetTheQuota(Call& call, JsonValue& status, bool wasBeaten, std::optional<DateTimeOffset> endedDay)
{
    const JsonValue& boss = status["boss"];
    if (wasBeaten || boss["total_damage"].Long() < boss["total_hp"].Long())
        return;
    const std::string day = GameDayText(endedDay.value_or(call.now));
    const int bossId = boss["boss_id"].Int();
    JsonValue& met = call.player.notes[QuotasMetNote];
    if (!met.IsObject())
        met = JsonValue::Object{};
    if (!met.Find(day)) {
        met[day] = bossId;
        KeepLatestDays(met.Members());
        for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidBoss"))
            if (MasterInt(row, "Id") == bossId)
                RaiseGuild(call, MasterInt(row, "Experience"), MasterInt(row, "Point"));
    }
    GiveTheQuota(call, status, day, bossId);
}

/// The quotas that her guild met while she was in it, on the days that the notes keep, that have not given her their
/// rewards yet, as another member's attack or the day's end met them: one met today before she joined counts, as the
/// day's raid is hers from when she joins it.
void GiveQuotasMetByMates(Call& call, JsonValue& status)
{
    if (call.Document("shared/guild/role")["guild_id"].Int() == 0)
        return;
    const JsonValue met = call.player.notes[QuotasMetNote];
    if (!met.IsObject())
        return;
    const JsonValue& joined = GuildJoinedOn(call);
    for (const auto& [day, bossId] : met.Members())
        if (!joined.IsString() || day >= joined.String())
            GiveTheQuota(call, status, day, bossId.Int());
}

/// The guild's attacks of the day deal the boss `damage` more; the attack that brings its damage to the boss's HP meets
/// the quota. Today's standings and the week's count the damage.
void DamageTheBoss(Call& call, JsonValue& status, int64_t damage, int64_t bestRise,
                   std::optional<DateTimeOffset> endedDay = std::nullopt)
{
    JsonValue& boss = status["boss"];
    const bool wasBeaten = boss["total_damage"].Long() >= boss["total_hp"].Long();
    boss["total_damage"] = boss["total_damage"].Long() + damage;
    MeetTheQuota(call, status, wasBeaten, endedDay);
    CountInTodaysStandings(call, boss["total_damage"].Long(), status["info"]["max_damage"].Long(), damage, bestRise);
}

/// Whether the history still shows an attack at `at`: its screen tells those of the raid's day and of the day before,
/// as yesterday's standings do; an older one is dropped. One whose time does not read stays.
bool IsShownAt(const JsonValue& log, DateTimeOffset at)
{
    const std::optional<DateTimeOffset> attacked =
        log["attacked_at"].IsString() ? DateTimeOffset::TryParse(log["attacked_at"].String()) : std::nullopt;
    return !attacked || *attacked >= GameDayStart(at).AddDays(-1);
}

/// The history as its screen can still show it at `at`, so that it does not grow from day to day.
void KeepShownLogs(JsonValue& status, DateTimeOffset at)
{
    if (status["damage_logs"].IsArray())
        std::erase_if(status["damage_logs"].Items(), [&](const JsonValue& log) { return !IsShownAt(log, at); });
}

/// A mate who attacked at `when` had logged in by then: the guild's list of members tells no earlier log-in of hers.
void NoteMatesLogIn(Call& call, const JsonValue& mate, DateTimeOffset when)
{
    NoteSamplePersonSeen(call, mate["player_id"], when);
    for (JsonValue& member : call.Document("/api/guild/members")["guild_members"].Items()) {
        const JsonValue listed = call.player.Expand(member, call.now);
        if (!IsRowOf(listed, mate))
            continue;
        const std::optional<DateTimeOffset> at = listed["last_loggedin_at"].IsString()
                                                     ? DateTimeOffset::TryParse(listed["last_loggedin_at"].String())
                                                     : std::nullopt;
        if (!at || *at < when)
            member["last_loggedin_at"] = DateText(when);
    }
}

/// Another member of her guild attacks the boss at `when`: her attack of the day, which reached `damage`, is her best
/// of the day and leads the history, in place of what it had reached before.
void MateAttacks(Call& call, JsonValue& status, const JsonValue& mate, int64_t damage, DateTimeOffset when)
{
    NoteMatesLogIn(call, mate, when);
    const std::string at = DateText(when);
    JsonValue attacker = JsonValue::Object{{"name", mate["player_name"]}, {"player_id", mate["player_id"]}};
    for (const char* key : {"profile_icon_frame_id", "profile_icon_id"})
        attacker[key] = mate[key];
    SetDailyBest(status, attacker, damage, at);
    const DateTimeOffset dayStart = GameDayStart(when);
    JsonValue::Array logs{JsonValue::Object{{"attack_player", attacker}, {"attacked_at", at}, {"damage", damage}}};
    for (JsonValue& log : status["damage_logs"].Items()) {
        const std::optional<DateTimeOffset> attacked = DateTimeOffset::TryParse(log["attacked_at"].String());
        if (!IsRowOf(log["attack_player"], mate) || !attacked || *attacked < dayStart)
            logs.push_back(std::move(log));
    }
    status["damage_logs"] = std::move(logs);
    KeepShownLogs(status, when);
}

/// What her mates have reached today, as today's players' list tells it, beyond their bests of the day in her raid, are
/// their attacks of the day: the boss's damage gains the rise, which meets the quota if it reaches the boss's HP, and
/// her guild's score of the day is the boss's damage. Her guild's week counted what they reached as it came.
void TakeUpMatesDay(Call& call, JsonValue& status)
{
    const JsonValue today = TodaysStandings(call, PlayerRankings);
    if (!status["daily_max_damage_rankings"].IsArray())
        status["daily_max_damage_rankings"] = JsonValue::Array{};
    int64_t rise = 0;
    for (const JsonValue& row : today["rankings"].Items()) {
        // The server's players in her guild fight its raid themselves.
        if (IsOwnRow(call, PlayerRankings, row) || !IsGuildMate(call, row) || IsServersPlayer(call, row))
            continue;
        int64_t best = 0;
        for (const JsonValue& each : status["daily_max_damage_rankings"].Items())
            if (IsRowOf(each["attack_player"], row))
                best = each["damage"].Long();
        if (row["score"].Long() <= best)
            continue;
        MateAttacks(call, status, row, row["score"].Long(), call.now);
        rise += row["score"].Long() - best;
    }
    if (rise == 0)
        return;
    JsonValue& boss = status["boss"];
    const bool wasBeaten = boss["total_damage"].Long() >= boss["total_hp"].Long();
    boss["total_damage"] = boss["total_damage"].Long() + rise;
    MeetTheQuota(call, status, wasBeaten, std::nullopt);
    SetOwnScore(call.Document(GuildListPath), "guild_id", OwnGuildRow(call), boss["total_damage"].Long());
}

/// What a whole day brings a guild mate whom no standings tell of, for each point of her deck's power: about what the
/// sample guild's members' days are of theirs (Mika's 420,000 of her 99,600).
constexpr int64_t MateDayPerPower = 4;

/// The other members of her guild whose paces were not noted, as rows of the players' lists, each with what a whole day
/// brings her by her deck's power, as her pace. The server's other players in her guild play a raid of their own.
JsonValue::Array MatesOfTheirOwnPace(Call& call, const JsonValue::Array& noted)
{
    JsonValue::Array rows;
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    if (guildId == 0)
        return rows;
    const auto isIn = [](const JsonValue::Array& list, const JsonValue& member) {
        return Any(list, [&](const JsonValue& each) {
            return each["player_id"] == member["player_id"] && each["world_id"].Int() == member["world_id"].Int();
        });
    };
    const JsonValue::Array accounts = OtherPlayersInGuild(call, guildId);
    const JsonValue members = call.player.Expand(call.Document("/api/guild/members"), call.now)["guild_members"];
    for (const JsonValue& member : members.Items())
        if (!IsOwnRow(call, PlayerRankings, member) && !isIn(accounts, member) && !isIn(noted, member))
            rows.push_back(GuildPlayerRow(call, member, member["deck_total_battle_point"].Long() * MateDayPerPower));
    return rows;
}

void NoteMatesOfOlderPaces(Call& call);

double DayShareAt(DateTimeOffset now);

/// Her guild mates attack on the hour: the moment of the last attack that each has made by `when`, the last whole hour
/// of the raid's day, or `when` itself once the day is over. Between two hours the history stays as it stands, so that
/// an attack keeps its time, and one of hers made since leads it until they attack again.
DateTimeOffset MatesLastAttackAt(DateTimeOffset when, bool isDayOver)
{
    if (isDayOver)
        return when;
    const DateTimeOffset dayStart = GameDayStart(when);
    return dayStart.AddHours(std::floor((when - dayStart).TotalHours()));
}

/// Her notes' paces tell the day that she first had a raid answer on, her first raid day, when they were noted then.
constexpr const char* PacesFirstDay = "first_day";

/// A guild's day holds its members' days: one whom only the week's standings tell of plays her spread share of it, and
/// her guild's day is never less than what its members' days add up to. Worked out as the paces are read, so that
/// paces noted before read so too.
void HoldMembersDays(JsonValue& paces)
{
    if (!paces[GuildRankings.name].IsArray() || !paces[PlayerRankings.name].IsArray())
        return;
    std::map<std::string, int64_t> membersDay;
    for (const JsonValue& pace : paces[PlayerRankings.name].Items())
        if (pace["guild_name"].IsString())
            membersDay[pace["guild_name"].String()] += pace["score"].Long();
    for (JsonValue& pace : paces[GuildRankings.name].Items())
        if (const auto members = membersDay.find(pace["guild_name"].IsString() ? pace["guild_name"].String() : "");
            members != membersDay.end() && members->second > pace["score"].Long())
            pace["score"] = members->second;
}

/// The paces are one record for the raid of every guild, among what the accounts share, so that what a whole day brings
/// a guild or a player is the same whichever guild's record reads it. The rows that a guild's record noted and the
/// shared record does not hold yet become the shared record's as they are read, once; one that it holds stays as it was
/// first noted. The paces of the kind as every guild reads them.
constexpr const char* SharedPacesKey = "guild_raid_paces";

JsonValue::Array SharedPaces(Call& call, const RankingKind& kind, const JsonValue& noted)
{
    JsonValue& shared = call.accounts.shared[SharedPacesKey];
    if (!shared.IsObject())
        shared = JsonValue::Object{};
    if (!shared[kind.name].IsArray())
        shared[kind.name] = JsonValue::Array{};
    JsonValue::Array& rows = shared[kind.name].Items();
    if (noted.IsArray())
        for (const JsonValue& pace : noted.Items())
            if (std::ranges::none_of(rows, [&](const JsonValue& each) { return IsSameRow(each, kind.idKey, pace); }))
                rows.push_back(pace);
    return rows;
}

/// The row's score in the list, or the row added with it; a guild with nothing yet has no row.
void SetRowScore(JsonValue& list, const RankingKind& kind, const JsonValue& row, int64_t score)
{
    JsonValue::Array& rows = list["rankings"].Items();
    const auto listed =
        std::ranges::find_if(rows, [&](const JsonValue& each) { return IsSameRow(each, kind.idKey, row); });
    if (listed != rows.end()) {
        if (kind.isGuilds && score <= 0)
            rows.erase(listed);
        else
            (*listed)["score"] = score;
        return;
    }
    if (score <= 0)
        return;
    JsonValue added = row;
    added["score"] = score;
    added["ranking"] = std::numeric_limits<int>::max();
    rows.push_back(std::move(added));
}

/// The score of the row in the list that a record holds, 0 where it holds none.
int64_t RecordedScore(const JsonValue& list, const RankingKind& kind, const JsonValue& row)
{
    if (!list["rankings"].IsArray())
        return 0;
    for (const JsonValue& each : list["rankings"].Items())
        if (IsSameRow(each, kind.idKey, row))
            return each["score"].Long();
    return 0;
}

/// Another guild whose members began its raid here is told in her lists as its own record tells it, as its members
/// would see it at `when`: its score and its players' bests of the day and of the week, with what its mates have
/// reached since at their paces, attacking on the hour. A record that stands for an older day, whose members have not
/// been back since, has its mates play out that day and each day since, as its next answer will have them; a day that
/// she ends after its members ended it is the day that they ended. So every guild's view tells it alike, and one who
/// has left it finds it as she left it.
void TellOtherGuildsAsTheirRecordsDo(Call& call, const JsonValue& paces, DateTimeOffset when, bool isDayOver)
{
    // Copied, for what the accounts share gains keys as the members and the server's players are read.
    const JsonValue records = std::as_const(call.accounts.shared)["guild_records"];
    if (!records.IsObject())
        return;
    const std::string ownId = std::to_string(call.Document("shared/guild/role")["guild_id"].Int());
    const DateTime day = GameDay(when);
    const double matesShare = isDayOver ? 1 : DayShareAt(MatesLastAttackAt(when, false));
    const auto daysBetween = [](DateTime from, DateTime to) {
        return static_cast<int>(std::lround((to - from).TotalDays()));
    };
    JsonValue::Array playersPaces =
        paces[PlayerRankings.name].IsArray() ? paces[PlayerRankings.name].Items() : JsonValue::Array{};
    bool isTold = false;
    for (const auto& [id, record] : records.Members()) {
        const JsonValue& notes = record["notes"];
        const std::optional<DateTime> recordDay =
            notes[RaidDayNote].IsString() ? DateTime::TryParse(notes[RaidDayNote].String()) : std::nullopt;
        if (id == ownId || notes[RaidBegunByGuildNote] != JsonValue(true) || !recordDay ||
            (*recordDay > day && !(isDayOver && *recordDay == day.AddDays(1))))
            continue;
        const bool isSameDay = *recordDay == day;
        const bool isAhead = *recordDay > day;
        const bool isSameWeek = RaidWeekText(*recordDay) == RaidWeekText(day);
        // Of a record that stands for an older day: the whole days between that day and hers, and those of her week
        // before her day.
        const int daysBefore = isSameWeek ? daysBetween(*recordDay, day) - 1 : daysBetween(WeekOfGameDay(day), day);
        const int guildId = std::stoi(id);
        const JsonValue& documents = record["documents"];
        const JsonValue& kept = documents[KeptRankings];
        const JsonValue& info = documents["shared/guild/info"];
        const JsonValue guild =
            JsonValue::Object{{"guild_icon_id", info["icon_id"]}, {"guild_id", guildId}, {"guild_name", info["name"]},
                              {"guild_rank", info["level"]},      {"ranking", 0},        {"score", 0}};
        const auto source = [&](const RankingKind& kind) -> const JsonValue& {
            return isAhead ? kept[kind.name][std::to_string(YesterdayPeriod)] : documents[kind.todays];
        };
        const auto recordedWeek = [&](const RankingKind& kind, const JsonValue& row) {
            return isSameWeek ? RecordedScore(kept[kind.name][std::to_string(WeeklyPeriod)], kind, row) : 0;
        };
        const JsonValue::Array accounts = OtherPlayersInGuild(call, guildId);
        const auto isMember = [&](const JsonValue& row) {
            return record["members"].IsArray() &&
                   Any(record["members"].Items(), [&](const JsonValue& member) { return IsRowOf(row, member); });
        };
        // Its mates whom no standings tell of play at a pace of their decks' power, as its members' answers note them.
        JsonValue::Array unnoted;
        if (record["members"].IsArray())
            for (const JsonValue& member : record["members"].Items())
                if (member["player_id"].IsString() && !IsHerRow(call, member) && !IsServersPlayer(call, member) &&
                    std::ranges::none_of(playersPaces, [&](const JsonValue& pace) { return IsRowOf(member, pace); }) &&
                    std::ranges::none_of(accounts, [&](const JsonValue& each) { return IsRowOf(member, each); }))
                    unnoted.push_back(GuildPlayerRow(info["name"], member,
                                                     member["deck_total_battle_point"].Long() * MateDayPerPower));
        if (!unnoted.empty())
            playersPaces = SharedPaces(call, PlayerRankings, JsonValue(std::move(unnoted)));
        // Each mate's day and week, and her guild's, as they stand at `when`; the week is told alike only while its
        // record's day does not stand ahead of hers.
        struct Told {
            JsonValue row;
            int64_t day = 0;
            int64_t week = 0;
        };
        std::vector<Told> players;
        int64_t guildDay = isSameDay || isAhead ? RecordedScore(source(GuildRankings), GuildRankings, guild) : 0;
        int64_t guildWeek = recordedWeek(GuildRankings, guild);
        for (const JsonValue& pace : playersPaces) {
            if (!isMember(pace) || IsServersPlayer(call, pace) || IsHerRow(call, pace) ||
                Any(accounts, [&](const JsonValue& each) { return IsRowOf(pace, each); }))
                continue;
            const int64_t whole = pace["score"].Long();
            const int64_t before = RecordedScore(source(PlayerRankings), PlayerRankings, pace);
            const auto reached = static_cast<int64_t>(std::floor(static_cast<double>(whole) * matesShare));
            Told told{pace, before, recordedWeek(PlayerRankings, pace)};
            if (isSameDay) {
                told.day = std::max(before, reached);
                told.week += told.day - before;
                guildDay += told.day - before;
                guildWeek += told.day - before;
            } else if (!isAhead) {
                const int64_t gained =
                    (isSameWeek ? std::max<int64_t>(0, whole - before) : 0) + whole * daysBefore + reached;
                told.day = reached;
                told.week += gained;
                guildDay += reached;
                guildWeek += gained;
            }
            players.push_back(std::move(told));
        }
        // Its members here keep their own bests, one of the server's players too whom her paces noted when she was
        // another guild's; one who has left it is told by the guild that she is in.
        if (source(PlayerRankings)["rankings"].IsArray())
            for (const JsonValue& row : source(PlayerRankings)["rankings"].Items())
                if (row["guild_name"] == info["name"] && isMember(row) && !IsHerRow(call, row) &&
                    (IsServersPlayer(call, row) ||
                     std::ranges::none_of(playersPaces, [&](const JsonValue& pace) { return IsRowOf(row, pace); })))
                    players.push_back(
                        {row, isSameDay || isAhead ? row["score"].Long() : 0, recordedWeek(PlayerRankings, row)});
        {
            JsonValue& today = TodaysStandings(call, GuildRankings);
            SetRowScore(today, GuildRankings, guild, guildDay);
        }
        {
            JsonValue& today = TodaysStandings(call, PlayerRankings);
            for (const Told& told : players)
                SetRowScore(today, PlayerRankings, told.row, told.day);
        }
        if (!isAhead) {
            SetRowScore(KeptStandings(call, GuildRankings, WeeklyPeriod), GuildRankings, guild, guildWeek);
            JsonValue& week = KeptStandings(call, PlayerRankings, WeeklyPeriod);
            for (const Told& told : players)
                SetRowScore(week, PlayerRankings, told.row, told.week);
        }
        isTold = true;
    }
    if (!isTold)
        return;
    for (const RankingKind& kind : RankingKinds) {
        Reorder(call, kind, TodaysStandings(call, kind));
        Reorder(call, kind, KeptStandings(call, kind, WeeklyPeriod));
    }
}

/// The other guilds and players score as the day goes on: each reaches, at a share of the day, that share of what a
/// whole day brings it, and its week gains what its day gained. The other members of her guild play so too, attacking
/// on the hour, and what they gain is her guild's damage of the day, dealt to the day's boss at the share of the day
/// of their last attack, which the history dates at that hour; one whom no standings told
/// of plays at a pace of her deck's power. On her first raid day the sample's standings hold the others' whole day, in
/// the day's lists and in the week's: each stands at its share of that day instead, as on every later day, so that her
/// guild's day so far is never ranked against the others' whole day, and the sample's own player reads the day as any
/// other player asking at that moment does. `when` is the moment that they reach, the last of a day that they play to
/// its end (`dayShare` 1).
void CatchUpOthers(Call& call, double dayShare, DateTimeOffset when)
{
    NoteMatesOfOlderPaces(call);
    const bool isDayOver = dayShare >= 1;
    // Copied, for a present or the guild's rise that a quota gives adds notes.
    JsonValue paces = call.player.notes[RaidPacesNote];
    if (!paces.IsObject())
        return;
    for (const RankingKind& kind : RankingKinds)
        paces[kind.name] = SharedPaces(call, kind, paces[kind.name]);
    HoldMembersDays(paces);
    const JsonValue* firstDay = paces.Find(PacesFirstDay);
    const bool isFirstDay = firstDay && firstDay->IsString() && firstDay->String() == GameDayText(when);
    if (isFirstDay && call.Document("shared/guild/role")["guild_id"].Int() == 0)
        return;
    JsonValue& status = call.Document(Status);
    status = call.player.Expand(status, call.now);
    FollowTheSchedule(call, status, when);
    const DateTimeOffset matesAt = MatesLastAttackAt(when, isDayOver);
    const double matesShare = isDayOver ? dayShare : DayShareAt(matesAt);
    const JsonValue sampleId = SamplePlayerId(call.player);
    int64_t matesDamage = 0;
    for (const RankingKind& kind : RankingKinds) {
        JsonValue& today = TodaysStandings(call, kind);
        JsonValue& week = KeptStandings(call, kind, WeeklyPeriod);
        bool isMoved = false;
        JsonValue::Array others = paces[kind.name].IsArray() ? paces[kind.name].Items() : JsonValue::Array{};
        // Noted, so that they play on at their paces once she has left them.
        if (JsonValue::Array mates = kind.isGuilds ? JsonValue::Array{} : MatesOfTheirOwnPace(call, others);
            !mates.empty()) {
            others.insert(others.end(), mates.begin(), mates.end());
            JsonValue& noted = call.player.notes[RaidPacesNote][kind.name];
            if (!noted.IsArray())
                noted = JsonValue::Array{};
            noted.Items().insert(noted.Items().end(), mates.begin(), mates.end());
            paces[kind.name] = SharedPaces(call, kind, JsonValue(mates));
        }
        for (const JsonValue& pace : others) {
            // A guild that she has joined since plays its raid with her; the server's players, the sample's own among
            // them, play their own.
            if (IsOwnRow(call, kind, pace) ||
                (!kind.isGuilds && (IsServersPlayer(call, pace) || pace["player_id"] == sampleId)))
                continue;
            const bool isMate = !kind.isGuilds && IsGuildMate(call, pace);
            const JsonValue& id = pace[kind.idKey];
            const auto reached = static_cast<int64_t>(
                std::floor(static_cast<double>(pace["score"].Long()) * (isMate ? matesShare : dayShare)));
            JsonValue* row = today["rankings"].FindItem(kind.idKey, id);
            const int64_t before = row ? (*row)["score"].Long() : 0;
            // On her first raid day another stands at its share of the day even where the sample's whole day stood
            // higher; a week that only the week's standings told of held its whole spread day.
            const bool standsAtShare = isFirstDay && !isMate;
            if (standsAtShare ? reached <= 0 || reached == before : reached <= before)
                continue;
            for (JsonValue* list : {&today, &week}) {
                JsonValue* listed = (*list)["rankings"].FindItem(kind.idKey, id);
                int64_t held = before;
                if (standsAtShare && list == &week)
                    held = !listed ? 0 : row ? before : pace["score"].Long();
                if (!listed) {
                    JsonValue added = pace;
                    added["score"] = 0;
                    added["ranking"] = std::numeric_limits<int>::max();
                    (*list)["rankings"].Items().push_back(std::move(added));
                    listed = &(*list)["rankings"].Items().back();
                }
                (*listed)["score"] = (*listed)["score"].Long() + reached - held;
            }
            if (isMate) {
                MateAttacks(call, status, pace, reached, matesAt);
                matesDamage += reached - before;
            }
            isMoved = true;
        }
        if (isMoved) {
            Reorder(call, kind, today);
            Reorder(call, kind, week);
        }
    }
    if (matesDamage > 0)
        DamageTheBoss(call, status, matesDamage, 0,
                      isDayOver ? std::optional<DateTimeOffset>(when) : std::optional<DateTimeOffset>());
    TellOtherGuildsAsTheirRecordsDo(call, paces, when, isDayOver);
}

/// Her notes' paces mark that they count her guild mates, as the paces of an older build did not.
constexpr const char* PacesWithMates = "with_mates";

/// What a whole day brings a player by the standings of `day`: its score of that day, or, for one that only the week's
/// standings hold, its score of the week spread over the week's days up to that day.
void NotePlayersPaces(Call& call, const RankingKind& kind, const JsonValue& today, const JsonValue& week, DateTime day,
                      JsonValue::Array& rows, bool (*isNoted)(Call&, const RankingKind&, const JsonValue&))
{
    const int daysOfWeek = (static_cast<int>(day.DayOfWeek()) + 6) % 7 + 1;
    const auto note = [&](const JsonValue& list, int days) {
        for (const JsonValue& row : list["rankings"].Items())
            if (isNoted(call, kind, row) && std::ranges::none_of(rows, [&](const JsonValue& each) {
                    return each[kind.idKey] == row[kind.idKey];
                })) {
                JsonValue pace = row;
                pace["score"] = row["score"].Long() / days;
                rows.push_back(std::move(pace));
            }
    };
    note(today, 1);
    note(week, daysOfWeek);
}

/// Paces noted by an older build leave out her guild mates, who then never attacked: they are noted as the sample's
/// standings, which her first raid day was, give them, from the day that her documents count from.
void NoteMatesOfOlderPaces(Call& call)
{
    JsonValue& paces = call.player.notes[RaidPacesNote];
    if (!paces.IsObject() || paces.Find(PacesWithMates))
        return;
    Player sample(call.player.Directory());
    const JsonValue today = sample.Expand(sample.Document(PlayerListPath), call.now);
    const JsonValue kept = sample.Expand(sample.Document(KeptRankings), call.now);
    const JsonValue* week = kept["player"].Find(std::to_string(WeeklyPeriod));
    const JsonValue& since = call.player.notes["deadline_day"];
    const std::optional<DateTimeOffset> first =
        since.IsString() ? DateTimeOffset::TryParse(since.String()) : std::nullopt;
    JsonValue::Array rows = paces["player"].IsArray() ? paces["player"].Items() : JsonValue::Array{};
    NotePlayersPaces(call, PlayerRankings, today, week ? *week : JsonValue(JsonValue::Object{}),
                     GameDay(first.value_or(call.now)), rows, [](Call& call, const RankingKind&, const JsonValue& row) {
                         return IsGuildMate(call, row) && !IsServersPlayer(call, row);
                     });
    JsonValue& noted = call.player.notes[RaidPacesNote];
    noted["player"] = std::move(rows);
    noted[PacesWithMates] = true;
}

/// The share of the raid's day that has passed at `now`.
double DayShareAt(DateTimeOffset now)
{
    return std::clamp((now - GameDayStart(now)).TotalHours() / 24, 0.0, 1.0);
}

/// What a whole day brings each guild and each other player, by the standings of `day`, the day that they stand for:
/// its score of that day, or, for one that only the week's standings hold, its score of the week spread over the week's
/// days up to that day. Her own guild's too, which plays so once she has left it. Noted on her first raid day, that
/// day is told with them.
void NotePaces(Call& call, DateTime day, bool isFirstDay)
{
    JsonValue paces = JsonValue::Object{{PacesWithMates, true}};
    if (isFirstDay)
        paces[PacesFirstDay] = day.ToString("yyyy-MM-dd");
    for (const RankingKind& kind : RankingKinds) {
        JsonValue::Array rows;
        const JsonValue today = TodaysStandings(call, kind);
        const JsonValue week = KeptStandings(call, kind, WeeklyPeriod);
        NotePlayersPaces(call, kind, today, week, day, rows,
                         [](Call& call, const RankingKind& kind, const JsonValue& row) {
                             return kind.isGuilds || (!IsOwnRow(call, kind, row) && !IsServersPlayer(call, row) &&
                                                      !(row["player_id"] == SamplePlayerId(call.player)));
                         });
        paces[kind.name] = std::move(rows);
    }
    call.player.notes[RaidPacesNote] = std::move(paces);
}

/// The day that ended is yesterday's standings, as it was played to its end, and on a new week the week that ended is
/// last week's; today's, and a new week's, start with nobody ranked. Their final places are then to be told. The
/// others play the day to its end; a save of an older build notes their paces when her first raid day, `firstDay`,
/// ends. `endedAt` is the last moment of the day that ended.
void EndRaidDay(Call& call, DateTime firstDay, bool isNewWeek, DateTimeOffset endedAt)
{
    if (!call.player.notes[RaidPacesNote].IsObject())
        NotePaces(call, firstDay, false);
    else
        CatchUpOthers(call, 1, endedAt);
    for (const RankingKind& kind : RankingKinds) {
        // Copied before their places are taken, for a period kept anew moves the others.
        JsonValue ended = TodaysStandings(call, kind);
        KeptStandings(call, kind, YesterdayPeriod) = std::move(ended);
        Clear(TodaysStandings(call, kind));
        if (isNewWeek) {
            JsonValue week = KeptStandings(call, kind, WeeklyPeriod);
            KeptStandings(call, kind, LastWeekPeriod) = std::move(week);
            Clear(KeptStandings(call, kind, WeeklyPeriod));
        }
    }
    // The boss of the new day is untouched, and nobody of her guild has attacked it yet.
    JsonValue& status = call.Document(Status);
    status = call.player.Expand(status, call.now);
    status["info"]["max_damage"] = 0;
    status["info"]["is_show_reward_dialog"] = false;
    status["boss"]["total_damage"] = 0;
    status["daily_max_damage_rankings"] = JsonValue::Array{};
    if (status["my_daily_max_damage_ranking"].IsObject()) {
        status["my_daily_max_damage_ranking"]["damage"] = 0;
        status["my_daily_max_damage_ranking"]["ranking"] = 0;
    }
}

/// The result of a final place, by the rows of the ranking table whose ranks hold it (a row without an upper rank
/// holds every place from its lower one): none for one who had no place.
JsonValue PlaceResult(Call& call, const char* table, int scheduleId, int place)
{
    JsonValue result =
        JsonValue::Object{{"guild_reward_group_id", 0}, {"player_reward_group_id", 0}, {"ranking", std::max(place, 0)}};
    if (place <= 0)
        return result;
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", table)) {
        const int to = MasterInt(row, "ToRank");
        if (MasterInt(row, "ScheduleId") == scheduleId && MasterInt(row, "FromRank") <= place &&
            (to == 0 || place <= to)) {
            result["guild_reward_group_id"] = MasterInt(row, "GuildRewardGroupId");
            result["player_reward_group_id"] = MasterInt(row, "PlayerRewardGroupId");
            break;
        }
    }
    return result;
}

/// The final places of the last day and week that are still to be told: hers and her guild's, as yesterday's and last
/// week's standings hold them. Until a day of hers has ended, both are the sample's, as its status tells them.
/// The ended periods whose final places are told: the day's, as yesterday's standings hold it, and the week's, as last
/// week's do.
struct EndedPeriod {
    const char* name;
    int period;
    const char* guildTable;
    const char* playerTable;
};
constexpr EndedPeriod EndedDay{"daily", YesterdayPeriod, "GuildRaidGuildDailyRanking", "GuildRaidPlayerDailyRanking"};
constexpr EndedPeriod EndedWeek{"weekly", LastWeekPeriod, "GuildRaidGuildWeeklyRanking",
                                "GuildRaidPlayerWeeklyRanking"};

/// Her final place and her guild's in the ended period as its kept standings hold them, or none where `isDue` is not.
JsonValue PeriodPlaces(Call& call, const EndedPeriod& ended, int scheduleId, bool isDue = true)
{
    const auto place = [&](const RankingKind& kind) {
        return isDue ? KeptStandings(call, kind, ended.period)["info"]["ranking"].Int() : 0;
    };
    return JsonValue::Object{
        {"guild_ranking_result", PlaceResult(call, ended.guildTable, scheduleId, place(GuildRankings))},
        {"player_ranking_result", PlaceResult(call, ended.playerTable, scheduleId, place(PlayerRankings))}};
}

JsonValue FinalPlaces(Call& call, int scheduleId)
{
    const JsonValue& due = call.player.notes[RaidResultsDueNote];
    JsonValue answer = JsonValue::Object{};
    for (const EndedPeriod& ended : {EndedDay, EndedWeek}) {
        const JsonValue* flag = due.IsObject() ? due.Find(ended.name) : nullptr;
        answer[ended.name] =
            PeriodPlaces(call, ended, scheduleId, !due.IsObject() || (flag && *flag == JsonValue(true)));
    }
    return answer;
}

bool HasPlacesToTell(const JsonValue& places)
{
    for (const char* period : {"daily", "weekly"})
        for (const char* result : {"guild_ranking_result", "player_ranking_result"})
            if (places[period][result]["ranking"].Int() > 0)
                return true;
    return false;
}

/// The status as it stands at the game clock: its round and the round's end by the round schedule, and the day's and
/// the week's counts as the day and the week have them. Its other times are fixed the first time it is read.
JsonValue& StatusOf(Call& call)
{
    TakeUpHerRows(call);
    CatchUpOthers(call, DayShareAt(call.now), call.now);
    JsonValue& status = call.Document(Status);
    status = call.player.Expand(status, call.now);
    GiveQuotasMetByMates(call, status);
    KeepShownLogs(status, call.now);
    const auto [round, ends] = RoundAt(call);
    status["info"]["round"] = round;
    status["info"]["battle_finished_at"] = DateText(ends);
    FollowTheSchedule(call, status, call.now);
    return status;
}

/// What the treasure boxes of the hunt hold, by their reward rows, for the score screen shows them as hers.
JsonValue HuntRewards(Call& call, const JsonValue::Array& rewardIds)
{
    JsonValue::Array items;
    for (const JsonValue& id : rewardIds)
        for (JsonValue& item : RewardRows(call, "GuildHuntReward", "Id", id.Int()))
            items.push_back(std::move(item));
    return items;
}

/// Fights the day's boss with the raid deck: a hit for each front unit, as `HitOf` makes it of her and the boss, a
/// treasure box's reward for each threshold that the total passes, the participation rewards, and a new best above the
/// old. A daily challenge is spent before a weekly one can be; the status that the screen asks for next shows all of
/// it.
JsonValue RaidBattle(Call& call)
{
    JsonValue& status = StatusOf(call);
    JsonValue& info = status["info"];
    if (!info["can_join_battle"].Bool())
        throw Refusal{"Orvel.GuildRaid.BattleNotJoinableError"};
    if (call.body["round"].Int() != info["round"].Int())
        throw Refusal{"Orvel.GuildRaid.RoundFinishedError"};
    const int consume = call.body["consume_type"].Int();
    const char* const counter = consume == DailyConsume    ? "remaining_challenge_count"
                                : consume == WeeklyConsume ? "remaining_weekly_challenge_count"
                                                           : nullptr;
    if (!counter || info[counter].Int() < 1 ||
        (consume == WeeklyConsume && info["remaining_challenge_count"].Int() > 0))
        throw Refusal{"Orvel.GuildRaid.ChallengeCountNotEnoughError"};
    info[counter] = info[counter].Int() - 1;
    // The battle list's panel counts the same challenges.
    JsonValue& overview = call.Document("shared/guild/raid");
    overview[counter] = info[counter];
    ShowRaidBadge(overview);

    const JsonValue& raid = call.Document("shared/guild/raid_battle");
    double patience = 0;
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidBoss"))
        if (MasterInt(row, "Id") == status["boss"]["boss_id"].Int())
            patience = MasterInt(row, "Patience");
    const double memoriaBonus = MemoriaBonus(call, status);
    JsonValue::Array results;
    int64_t total = 0;
    for (const Striker& unit : RaidParty(call)) {
        const RaidHit hit = HitOf(unit, patience, DamageRate(call, status, unit.characterId), memoriaBonus);
        total += hit.damage;
        results.push_back(
            JsonValue::Object{{"damage", hit.damage}, {"is_critical", hit.isCritical}, {"unit_id", unit.unitId}});
    }
    JsonValue::Array hunts;
    for (const JsonValue& threshold : raid["hunt_damages"].Items())
        if (total >= threshold["total_damage"].Long())
            hunts.push_back(threshold["reward_id"]);
    JsonValue::Array updated = GiveItems(call, raid["participation_rewards"]);
    for (JsonValue& item : GiveItems(call, HuntRewards(call, hunts)))
        updated.push_back(std::move(item));

    const int64_t before = info["max_damage"].Long();
    const bool isRecord = total > before;
    if (isRecord)
        info["max_damage"] = total;
    RecordRaidScore(call, total);

    // The player's attack leads the history, and raises the player's best of the day.
    const JsonValue* mine =
        status["my_daily_max_damage_ranking"].IsObject() ? &status["my_daily_max_damage_ranking"] : nullptr;
    const JsonValue player = mine ? (*mine)["attack_player"] : JsonValue(JsonValue::Object{});
    const std::string at = DateText(call.now);
    JsonValue::Array logs{JsonValue::Object{{"attack_player", player}, {"attacked_at", at}, {"damage", total}}};
    for (const JsonValue& log : status["damage_logs"].Items())
        logs.push_back(log);
    status["damage_logs"] = std::move(logs);
    // A new best moves the player's row of the day's attacks.
    if (isRecord && mine) {
        status["my_daily_max_damage_ranking"]["damage"] = total;
        status["my_daily_max_damage_ranking"]["attacked_at"] = at;
        SetDailyBest(status, player, total, at);
    }
    DamageTheBoss(call, status, total, isRecord ? total - before : 0);

    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}}, {"before_max_damage", before},
                             {"converted_items", JsonValue::Array{}},   {"damage_results", std::move(results)},
                             {"guild_hunt_rewards", std::move(hunts)},  {"is_new_record", isRecord},
                             {"updated_items", std::move(updated)}};
}

JsonValue StatusOnce(Call& call)
{
    JsonValue& status = StatusOf(call);
    JsonValue answer = status;
    status["info"]["is_show_reward_dialog"] = false;
    // The world of each attacker tells apart the characters of one account in her guild's raid; the client's attackers
    // have none.
    for (const char* list : {"damage_logs", "daily_max_damage_rankings"})
        if (const JsonValue* rows = answer.Find(list); rows && rows->IsArray())
            for (JsonValue& row : answer[list].Items())
                if (row["attack_player"].IsObject())
                    row["attack_player"].Remove("world_id");
    if (const JsonValue* mine = answer.Find("my_daily_max_damage_ranking"); mine && (*mine)["attack_player"].IsObject())
        answer["my_daily_max_damage_ranking"]["attack_player"].Remove("world_id");
    return answer;
}

/// What the guild's rewards of a place's group give the guild: its experience and points, and the icons that its
/// members may then choose for it.
void GiveGuildItsPlacesRewards(Call& call, int rewardGroupId)
{
    int64_t exp = 0;
    int64_t points = 0;
    JsonValue& icons = call.Document("/api/guild/icon/list")["icons"];
    for (const MasterRow& row : MasterRows(call.player, "guild_raid.table", "GuildRaidRankingGuildReward")) {
        if (MasterInt(row, "RewardGroupId") != rewardGroupId)
            continue;
        const std::string& type = row.at("GuildRewardType");
        if (type == "guild_exp")
            exp += MasterInt(row, "RewardQuantity");
        else if (type == "guild_point")
            points += MasterInt(row, "RewardQuantity");
        else if (const int iconId = MasterInt(row, "RewardItemId");
                 type == "guild_icon" && !icons.FindItem("icon_id", JsonValue(iconId)))
            icons.Items().push_back(JsonValue::Object{{"icon_id", iconId}, {"inserted_at", DateText(call.now)}});
    }
    RaiseGuild(call, exp, points);
}

/// Whether her guild's place of the period ("daily" or "weekly") that ended before the guild's day or week `standsFor`
/// is still to give the guild its rewards; noted as given from now. The note is the guild's, so the place gives them
/// once, whichever member is told of it or turns the guild's day first.
bool IsGuildsPlaceToReward(Call& call, std::string_view period, const std::string& standsFor)
{
    JsonValue& given = call.player.notes[PlacesRewardedNote];
    if (!given.IsObject())
        given = JsonValue::Object{};
    if (given[period] == JsonValue(standsFor))
        return false;
    given[period] = standsFor;
    return true;
}

/// What her final place and her guild's of an ended period (`places`, as she is told them) give: the players' rewards
/// of the group that the ranking table gives each place, under `when`, and her guild the guild's rewards of her own
/// place's group. The screen tells a period's places only where she had one of her own, so a period without hers gives
/// her nothing that it would not tell. Her guild's place gives the guild its own rewards of the place's group, once for
/// the period, which ended before the guild's day or week `standsFor`, whichever member is told of it or turns the
/// guild's day first.
/// What she is given where she had a place of her own in an ended period: the presents of her place and of her guild's,
/// and the guild the rewards of her own place's group.
void GiveOwnPlaces(Call& call, const JsonValue& places, std::string_view when)
{
    const JsonValue& own = places["player_ranking_result"];
    if (own["ranking"].Int() <= 0)
        return;
    for (const auto& [result, whose] :
         {std::pair{"player_ranking_result", "your"}, std::pair{"guild_ranking_result", "your guild's"}}) {
        const JsonValue& place = places[result];
        if (place["ranking"].Int() > 0)
            SendPresents(call,
                         RewardRows(call, "GuildRaidRankingPlayerReward", "RewardGroupId",
                                    place["player_reward_group_id"].Int()),
                         fmt::format("Guild raid: {} place {}, No. {}.", whose, when, place["ranking"].Int()));
    }
    GiveGuildItsPlacesRewards(call, own["guild_reward_group_id"].Int());
}

void GivePlaces(Call& call, const JsonValue& places, std::string_view period, const std::string& standsFor,
                std::string_view when)
{
    // The own places of the sample's files are its own player's: one who has begun no raid of a guild here, as a new
    // account out of any guild, had none.
    if (!IsTheSamplesPlayer(call) && !call.player.notes[RaidBegunNote].IsNumber())
        return;
    GiveOwnPlaces(call, places, when);
    if (const JsonValue& guilds = places["guild_ranking_result"];
        guilds["ranking"].Int() > 0 && IsGuildsPlaceToReward(call, period, standsFor))
        GiveGuildItsPlacesRewards(call, guilds["guild_reward_group_id"].Int());
}

/// The final places of the last day and week, as yesterday's and last week's standings hold them. Once they have been
/// fetched the status asks for them no more, and what they give her has reached her present box: for her own place and
/// for her guild's, the players' rewards of the group that the ranking table gives the place, as the results show them;
/// each place gives her guild the guild's rewards of its group besides, whose icons the results show.
JsonValue Results(Call& call)
{
    JsonValue& status = StatusOf(call);
    JsonValue& info = status["info"];
    const bool isTold = info["is_show_ranking_reward_dialog"].Bool();
    info["is_show_ranking_reward_dialog"] = false;
    JsonValue answer = FinalPlaces(call, status["schedule"]["schedule_id"].Int());
    if (!isTold)
        return answer;
    call.player.notes[RaidResultsDueNote] = JsonValue::Object{{"daily", false}, {"weekly", false}};
    for (const auto& [period, standsFor, when] :
         {std::tuple{"daily", RaidDayNote, "yesterday"}, std::tuple{"weekly", RaidWeekNote, "last week"}})
        GivePlaces(call, answer[period], period,
                   call.player.notes[standsFor].IsString() ? call.player.notes[standsFor].String() : std::string(),
                   when);
    return answer;
}

/// The standings of a period as they stand now: today's are the list's own file, which the battles and the others'
/// scores of the day move, the others are kept with the guild. A period with none yet has nobody ranked. The own
/// standing alone is the list's.
/// The sample's own player is of world group 1: the players' lists of another world group hold no row of hers, though
/// the sample's files that they begin from tell one.
void LeaveOutTheSamplesPlayerOfAnotherGroup(Call& call)
{
    if (!IsTheSamplesPlayerOfAnotherGroup(call))
        return;
    const JsonValue sampleId = SamplePlayerId(call.player);
    const auto leaveOut = [&](JsonValue& list) {
        if (list.IsObject() && list["rankings"].IsArray() &&
            std::erase_if(list["rankings"].Items(), [&](const JsonValue& row) { return row["player_id"] == sampleId; }))
            Reorder(call, PlayerRankings, list);
    };
    leaveOut(TodaysStandings(call, PlayerRankings));
    for (const int period : {WeeklyPeriod, YesterdayPeriod, LastWeekPeriod})
        leaveOut(KeptStandings(call, PlayerRankings, period));
}

JsonValue Standings(Call& call, const RankingKind& kind)
{
    TakeUpHerRows(call);
    CatchUpOthers(call, DayShareAt(call.now), call.now);
    LeaveOutTheSamplesPlayerOfAnotherGroup(call);
    const JsonValue& period = call.body["ranking_period"];
    JsonValue answer = TodaysStandings(call, kind);
    if (period.Int() >= WeeklyPeriod && period.Int() <= LastWeekPeriod)
        answer = KeptStandings(call, kind, period.Int());
    else if (period.Int() != DailyPeriod)
        Clear(answer);
    answer["ranking_period"] = period;
    return answer;
}

JsonValue GuildList(Call& call)
{
    return Standings(call, GuildRankings);
}

JsonValue PlayerList(Call& call)
{
    return Standings(call, PlayerRankings);
}

/// The own standing alone, as the lists have it.
JsonValue GuildInfo(Call& call)
{
    return JsonValue::Object{{"info", Standings(call, GuildRankings)["info"]}};
}

JsonValue PlayerInfo(Call& call)
{
    return JsonValue::Object{{"info", Standings(call, PlayerRankings)["info"]}};
}

const Routes guildRaidRoutes{{Status, StatusOnce},
                             {"/api/guild_raid/battle", RaidBattle},
                             {"/api/guild_raid/ranking/result", Results},
                             {"/api/guild_raid/ranking/guild/list", GuildList},
                             {"/api/guild_raid/ranking/player/list", PlayerList},
                             {"/api/guild_raid/ranking/guild/info", GuildInfo},
                             {"/api/guild_raid/ranking/player/info", PlayerInfo}};

/// Her own day of the raid: on a new game day her challenges of the day come back, and on a new week those of the week;
/// her best of the day starts again, and the final places of the day and of the week that ended are hers to be told.
/// Her first answer only notes the day.
void TurnOwnRaidDay(Call& call)
{
    JsonValue& notes = call.player.notes;
    const DateTime today = GameDay(call.now);
    if (!notes[OwnRaidDayNote].IsString()) {
        notes[OwnRaidDayNote] = today.ToString("yyyy-MM-dd");
        notes[OwnRaidWeekNote] = RaidWeekText(today);
        return;
    }
    const std::optional<DateTime> last = DateTime::TryParse(notes[OwnRaidDayNote].String());
    if (last && *last >= today)
        return;
    const std::string lastWeek =
        notes[OwnRaidWeekNote].IsString() ? notes[OwnRaidWeekNote].String() : RaidWeekText(last.value_or(today));
    const bool isNewWeek = lastWeek != RaidWeekText(today);
    notes[OwnRaidDayNote] = today.ToString("yyyy-MM-dd");
    notes[OwnRaidWeekNote] = RaidWeekText(today);
    JsonValue& due = call.player.notes[RaidResultsDueNote];
    if (!due.IsObject())
        due = JsonValue::Object{};
    due["daily"] = true;
    if (isNewWeek)
        due["weekly"] = true;
    JsonValue& status = call.Document(Status);
    status = call.player.Expand(status, call.now);
    JsonValue& info = status["info"];
    info["max_damage"] = 0;
    info["is_show_reward_dialog"] = false;
    if (status["my_daily_max_damage_ranking"].IsObject()) {
        status["my_daily_max_damage_ranking"]["damage"] = 0;
        status["my_daily_max_damage_ranking"]["ranking"] = 0;
    }
    JsonValue& overview = call.Document("shared/guild/raid");
    if (isNewWeek) {
        info["remaining_weekly_challenge_count"] = RaidWeeklyChallenges;
        overview["remaining_weekly_challenge_count"] = RaidWeeklyChallenges;
    }
    info["remaining_challenge_count"] = RaidDailyChallenges;
    overview["remaining_challenge_count"] = RaidDailyChallenges;
    ShowRaidBadge(overview);
    info["is_show_ranking_reward_dialog"] = HasPlacesToTell(FinalPlaces(call, status["schedule"]["schedule_id"].Int()));
}

/// The key of a member's own places among her guild's untold ones: her id and world, a row naming no world being of
/// the sample's world 1.
std::string MemberKey(const JsonValue& row)
{
    const JsonValue* world = row.Find("world_id");
    return fmt::format("{}/{}", row["player_id"].String(), world && world->IsNumber() ? world->Int() : 1);
}

/// Before the kept standings of an ended period let go of it, the places that its other members had in it are noted
/// with the guild as they stand, to be given them at their next request unless they had been told of them: the
/// period ended before the guild's day or week `standsFor`, and is named `when`. Her own the turn gives her itself;
/// the sample's people take nothing.
void NoteMembersPlaces(Call& call, const EndedPeriod& ended, int scheduleId, const std::string& standsFor,
                       const std::string& when)
{
    constexpr size_t KeptPerMember = 16;
    const JsonValue& standings = KeptStandings(call, PlayerRankings, ended.period);
    if (!standings["rankings"].IsArray())
        return;
    const JsonValue members = call.player.Expand(call.Document("/api/guild/members"), call.now)["guild_members"];
    const JsonValue guildPlace = PlaceResult(call, ended.guildTable, scheduleId,
                                             KeptStandings(call, GuildRankings, ended.period)["info"]["ranking"].Int());
    for (int place = 1; const JsonValue& row : standings["rankings"].Items()) {
        const int placed = place++;
        if (!row["player_id"].IsString() || IsHerRow(call, row) || IsSamplePersonWithFigures(call, row["player_id"]) ||
            !members.IsArray() ||
            std::ranges::none_of(members.Items(), [&](const JsonValue& member) { return IsRowOf(member, row); }))
            continue;
        JsonValue& untold = call.player.notes[UntoldPlacesNote];
        if (!untold.IsObject())
            untold = JsonValue::Object{};
        JsonValue& hers = untold[MemberKey(row)];
        if (!hers.IsArray())
            hers = JsonValue::Array{};
        hers.Items().push_back(JsonValue::Object{
            {"period", ended.name},
            {"stands_for", standsFor},
            {"when", when},
            {"places",
             JsonValue::Object{{"guild_ranking_result", guildPlace},
                               {"player_ranking_result", PlaceResult(call, ended.playerTable, scheduleId, placed)}}}});
        if (hers.Items().size() > KeptPerMember)
            hers.Items().erase(hers.Items().begin());
    }
}

/// The places that another member's request let go of before she was told them give her what they give, once: those
/// of a period that ended before her own last day or week, or at its end where she has not been told its results.
/// Her guild was given its own place's rewards as the standings let go of them.
void GiveHerUntoldPlaces(Call& call)
{
    // Read without a write where nothing waits, for a request that changes nothing writes nothing.
    const JsonValue* noted = call.player.notes.Find(UntoldPlacesNote);
    if (!noted || !noted->IsObject())
        return;
    const std::string key = MemberKey(call.Document("shared/player"));
    const JsonValue* hers = noted->Find(key);
    if (!hers)
        return;
    const JsonValue entries = *hers;
    JsonValue& untold = call.player.notes[UntoldPlacesNote];
    untold.Remove(key);
    if (untold.Members().empty())
        call.player.notes.Remove(UntoldPlacesNote);
    const JsonValue& notes = call.player.notes;
    const JsonValue& due = notes[RaidResultsDueNote];
    for (const JsonValue& entry : entries.Items()) {
        const bool isDaily = entry["period"] == JsonValue("daily");
        const JsonValue& own = notes[isDaily ? OwnRaidDayNote : OwnRaidWeekNote];
        if (!own.IsString())
            continue;
        const std::string& standsFor = entry["stands_for"].String();
        const JsonValue* flag = due.IsObject() ? due.Find(isDaily ? "daily" : "weekly") : nullptr;
        const bool isUntold = own.String() < standsFor ||
                              (own.String() == standsFor && (!due.IsObject() || (flag && *flag == JsonValue(true))));
        if (isUntold)
            GiveOwnPlaces(call, entry["places"], entry["when"].String());
    }
}

/// The guild's day of the raid: the days that ended since are its standings of yesterday and, on a new week, of last
/// week, and the boss of the new day is untouched. Her guild's first raid day notes the others' paces.
void TurnGuildsRaidDay(Call& call)
{
    // Her notes are read and written by their keys each time, for a note added moves the others.
    JsonValue& notes = call.player.notes;
    const DateTime today = GameDay(call.now);
    // Her first raid day is the sample's standings as they stand, from which the others' paces are noted.
    if (!notes[RaidDayNote].IsString()) {
        notes[RaidDayNote] = today.ToString("yyyy-MM-dd");
        notes[RaidWeekNote] = RaidWeekText(today);
        NotePaces(call, today, true);
        return;
    }
    const std::optional<DateTime> last = DateTime::TryParse(notes[RaidDayNote].String());
    if (last && *last >= today) {
        // A save of an older build notes them on her first raid day at its next answer.
        if (!notes[RaidPacesNote].IsObject())
            NotePaces(call, today, true);
        return;
    }
    notes[RaidDayNote] = today.ToString("yyyy-MM-dd");
    std::string week =
        notes[RaidWeekNote].IsString() ? notes[RaidWeekNote].String() : RaidWeekText(last.value_or(today));
    // The places of yesterday and of last week that she has not been told yet give what they give before a day that
    // ended since takes their standings' place, so that a day or a week that ended while she stayed away is not lost:
    // of the standings as they stood, those still due; of a day or a week that ended since, all.
    JsonValue& status = call.Document(Status);
    status = call.player.Expand(status, call.now);
    const int scheduleId = status["schedule"]["schedule_id"].Int();
    const JsonValue untold =
        status["info"]["is_show_ranking_reward_dialog"].Bool()
            ? FinalPlaces(call, scheduleId)
            : JsonValue(JsonValue::Object{{"daily", PeriodPlaces(call, EndedDay, scheduleId, false)},
                                          {"weekly", PeriodPlaces(call, EndedWeek, scheduleId, false)}});
    bool isYesterdayEndedSince = false;
    bool isLastWeekEndedSince = false;
    DateTime played = last.value_or(today);
    DateTime yesterday = played.AddDays(-1);
    std::string lastWeek = RaidWeekText(DateTime::TryParse(week).value_or(played).AddDays(-7));
    // Each day that has ended since, in turn; of a longer absence, the days before the last eight have given way to
    // them in every period's standings.
    for (DateTime day = std::max(last.value_or(today).AddDays(1), today.AddDays(-8)); day <= today;
         day = day.AddDays(1)) {
        std::string dayWeek = RaidWeekText(day);
        const bool turnsWeek = dayWeek != week;
        const JsonValue endedDay = isYesterdayEndedSince ? PeriodPlaces(call, EndedDay, scheduleId) : untold["daily"];
        GivePlaces(call, endedDay, "daily", played.ToString("yyyy-MM-dd"),
                   fmt::format("on {}", yesterday.ToString("yyyy-MM-dd")));
        if (turnsWeek) {
            const JsonValue endedWeek =
                isLastWeekEndedSince ? PeriodPlaces(call, EndedWeek, scheduleId) : untold["weekly"];
            GivePlaces(call, endedWeek, "weekly", week, fmt::format("in the week from {}", lastWeek));
        }
        NoteMembersPlaces(call, EndedDay, scheduleId, played.ToString("yyyy-MM-dd"),
                          fmt::format("on {}", yesterday.ToString("yyyy-MM-dd")));
        if (turnsWeek)
            NoteMembersPlaces(call, EndedWeek, scheduleId, week, fmt::format("in the week from {}", lastWeek));
        const DateTimeOffset endedAt =
            DateTimeOffset(day.AddDays(-1) + RaidDayStart, call.now.Offset()).AddDays(1).AddSeconds(-1);
        EndRaidDay(call, last.value_or(today), turnsWeek, endedAt);
        isYesterdayEndedSince = true;
        yesterday = played;
        played = day;
        if (turnsWeek) {
            isLastWeekEndedSince = true;
            lastWeek = week;
        }
        week = std::move(dayWeek);
    }
    notes[RaidWeekNote] = week;
}

} // namespace

void TurnGuildRaidDay(Call& call)
{
    // A guild that she has just joined shows its raid as hers on every screen, the battle list's panel too.
    BeginOwnRaid(call);
    // A save of a build that kept one day for her and her guild alike: it was hers.
    JsonValue& notes = call.player.notes;
    if (!notes[OwnRaidDayNote].IsString() && notes[RaidDayNote].IsString()) {
        notes[OwnRaidDayNote] = notes[RaidDayNote];
        if (notes[RaidWeekNote].IsString())
            notes[OwnRaidWeekNote] = notes[RaidWeekNote];
    }
    GiveHerUntoldPlaces(call);
    TurnGuildsRaidDay(call);
    TurnOwnRaidDay(call);
}

} // namespace Orvel::StandIn
