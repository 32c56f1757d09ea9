#include "tools/standin/game_day.h"

#include "tools/standin/arenas.h"
#include "tools/standin/charge_bonuses.h"
#include "tools/standin/clear_rewards.h"
#include "tools/standin/guilds.h"
#include "tools/standin/gvg/war_server.h"
#include "tools/standin/lottery.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

// The game's day begins at the hour that `GameDayStart` gives, the same for every handler, and the player's notes keep
// the last day that she was answered on, so that a restart on the next day still sets her day back.

namespace Orvel::StandIn {
namespace {

constexpr const char* DayNote = "game_day";
constexpr const char* GuildPointsNote = "guild_points_by_week";
constexpr int64_t WeekSeconds = 7 * 24 * 60 * 60;
constexpr std::string_view ProduceStatus = "shared/produce/status";
constexpr std::string_view BulkBattleStatus = "shared/produce/bulk_battle_status";
/// The daily charge bonuses: the paid coins gained today, and whether today's step is reached.
constexpr std::string_view DailyChargeBonus = "/api/daily_charge_bonus/top";
constexpr std::string_view DailyChargeBonusEx = "/api/daily_charge_bonus_ex/top";

/// The offerings to the guild's flower stands that a day allows, as the master data's common settings have them, on
/// the stands' page and on the guild's.
constexpr int DailyOfferings = 10;
constexpr std::string_view FlowerStands = "/api/flower_stand/overview";
constexpr std::string_view GuildInfo = "/api/guild/info";

/// The arena's challenges of a day, as the sample's day begins with them, and the count that she bought on the day,
/// which the price tiers of the next purchase count.
constexpr int ArenaDailyChallenges = 5;
constexpr std::string_view ArenaChallenges = "shared/pvp/challenge";

/// What a guild login bonus gives the guild and each member besides the flower stands' part, which their unlocked
/// effects decide on the day.
constexpr std::string_view DailyBonus = "shared/guild/daily_bonus";

constexpr std::string_view DaysDocuments[] = {ProduceStatus, BulkBattleStatus, DailyChargeBonus, DailyChargeBonusEx};

/// Whether the member holds what the day has done so far: "today_clear_count", "today_executed_count_with_coin",
/// "gained_paid_coin_today", "is_achieved_today". A limit of the day ("today_limit_count_with_ticket") is not.
bool IsTodaysTally(std::string_view key)
{
    if (key.find("_limit_") != std::string_view::npos)
        return false;
    return (key.starts_with("today_") && key.find("_count") != std::string_view::npos) || key.ends_with("_today");
}

/// What the day has done goes back to nothing: its counts to 0, its flags to false; its limits stay.
void SetBackTodaysCounts(JsonValue& value)
{
    if (!value.IsObject())
        return;
    for (auto& [key, member] : value.Members()) {
        if (IsTodaysTally(key) && member.IsNumber())
            member = 0;
        else if (IsTodaysTally(key) && member.IsBool())
            member = false;
        else
            SetBackTodaysCounts(member);
    }
}

/// The names of her shop's documents whose names start so, "lineup_" or the like, as her state holds them.
std::vector<std::string> ShopDocuments(Call& call, std::string_view start)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(call.player.Directory() / "shared/shop", error)) {
        const std::string name = file.path().stem().string();
        if (name.starts_with(start) && file.path().extension() == ".json")
            names.push_back(name);
    }
    return names;
}

/// Sets these tallies of every article of the shop's lineups, "shared/shop/lineup_N", and of the pools of articles
/// that their updates draw from, "shared/shop/pool_N", back to nothing.
void SetBackPurchases(Call& call, std::initializer_list<std::string_view> tallies)
{
    std::vector<std::string> names = ShopDocuments(call, "lineup_");
    std::ranges::move(ShopDocuments(call, "pool_"), std::back_inserter(names));
    for (const std::string& name : names) {
        for (JsonValue& article : call.Document("shared/shop/" + name)["articles"].Items()) {
            for (const std::string_view tally : tallies)
                if (article.Find(tally))
                    article[tally] = 0;
        }
    }
}

/// The guild's level for the experience that it has gathered, as the guild levels' table totals it.
int GuildLevelAt(Call& call, int64_t exp)
{
    std::map<int, int64_t> needed;
    for (const MasterRow& row : MasterRows(call.player, "guild.table", "GuildLevel"))
        needed[MasterInt(row, "Level")] = MasterInt(row, "ExpNeededFromPrevLevel");
    int level = 0;
    int64_t total = 0;
    for (const auto& [each, step] : needed) {
        total += step;
        if (total > exp)
            break;
        level = each;
    }
    return level;
}

/// A member of a guild since before today receives its login bonus: her guild gains what it gives the guild, and her
/// guild's page tells her of it once, when she next opens it, which sends her part to her present box.
void GiveGuildLoginBonus(Call& call)
{
    const JsonValue& membership = call.Document("shared/guild/role");
    if (membership["guild_id"].Int() == 0 || GuildJoinedOn(call) == JsonValue(GameDayText(call.now)))
        return;
    const JsonValue& bonus = call.Document(DailyBonus);
    int64_t exp = 0;
    int64_t points = 0;
    for (const JsonValue& reward : bonus["guild_rewards"].Items()) {
        if (reward["type"].Int() == 1)
            exp += reward["quantity"].Long();
        else if (reward["type"].Int() == 2)
            points += reward["quantity"].Long();
    }
    RaiseGuild(call, exp, points);
    call.Document("shared/guild/news")["received_daily_bonus"] =
        JsonValue::Object{{"is_received", true},
                          {"guild_rewards", bonus["guild_rewards"]},
                          {"player_rewards", bonus["player_rewards"]},
                          {"flower_stand_player_rewards", JsonValue::Array{}}};
}

} // namespace

void ForgetPurchases(Call& call)
{
    SetBackPurchases(call, {"daily_purchased_quantity", "weekly_purchased_quantity", "monthly_purchased_quantity",
                            "total_purchased_quantity"});
}

namespace {

void TurnDay(Call& call)
{
    const std::string today = GameDayText(call.now);
    JsonValue& noted = call.player.notes[DayNote];
    const bool isLater = noted.IsString() && noted.String() < today;
    if (noted.IsString() && !isLater)
        return;
    const std::string lastDay = noted.IsString() ? noted.String() : std::string();
    noted = today;
    if (!isLater)
        return;
    TurnExArenaDay(call, lastDay);
    SetBackDailyMissions(call, lastDay);
    TurnChargeBonusDay(call);
    TurnBonusShopDay(call);
    RenewFreeDraws(call);
    for (const std::string_view document : DaysDocuments)
        if (call.player.Has(document))
            SetBackTodaysCounts(call.Document(document));
    // What each article sold today starts again, whether or not its menu has a new lineup of its own that day; what it
    // sold this week or month, once a new one has begun.
    SetBackPurchases(call, {"daily_purchased_quantity"});
    // Each menu's free updates of its lineup are the day's.
    for (const std::string& name : ShopDocuments(call, "menu_")) {
        JsonValue& menu = call.Document("shared/shop/" + name);
        if (menu.Find("executed_manual_update_count_by_free"))
            menu["executed_manual_update_count_by_free"] = 0;
    }
    const DateTime last = DateTime::Parse(lastDay);
    const DateTime day = GameDay(call.now);
    if (WeekOfGameDay(last) != WeekOfGameDay(day))
        SetBackPurchases(call, {"weekly_purchased_quantity"});
    if (last.Year() != day.Year() || last.Month() != day.Month())
        SetBackPurchases(call, {"monthly_purchased_quantity"});
    call.Document(FlowerStands)["remaining_enhance_count"] = DailyOfferings;
    call.Document(GuildInfo)["flower_stand_remaining_enhance_count"] = DailyOfferings;
    if (call.player.Has(ArenaChallenges)) {
        JsonValue& arena = call.Document(ArenaChallenges);
        arena["remaining_challenge_count"] = std::max(arena["remaining_challenge_count"].Int(), ArenaDailyChallenges);
        arena["recovered_challenge_count"] = 0;
    }
    GiveGuildLoginBonus(call);
}

} // namespace

void TurnGameDay(Call& call)
{
    TurnGuildRaidDay(call);
    TurnDay(call);
    KeepExArena(call);
    PayArenaRankingRewards(call);
    PayRankingEventRewards(call);
    PayGuildEventRewards(call);
}

/// Her notes' tally of the guild points that her guilds earned, by guild and by the start of the war's week, in Unix
/// seconds. Begun with what the documents tell of the sample guild's last week while she is in it from before.
JsonValue& GuildPointsByWeek(Call& call)
{
    JsonValue& tally = call.player.notes[GuildPointsNote];
    if (tally.IsObject())
        return tally;
    tally = JsonValue::Object{};
    const int guild = call.Document("shared/guild/role")["guild_id"].Int();
    if (guild != 0 && !GuildJoinedOn(call).IsString()) {
        const JsonValue& told = call.player.Document(LiveListPath)["gvg"]["last_week_guild_point"];
        const int64_t lastWeek = WarServer::WeekStartOf(call.now) - WeekSeconds;
        tally[std::to_string(guild)] =
            JsonValue::Object{{std::to_string(lastWeek), told.IsNumber() ? told.Long() : int64_t{0}}};
    }
    return tally;
}

int64_t GuildPointsLastWeek(Call& call)
{
    const int guild = call.Document("shared/guild/role")["guild_id"].Int();
    if (guild == 0)
        return 0;
    const JsonValue* weeks = GuildPointsByWeek(call).Find(std::to_string(guild));
    const JsonValue* points =
        weeks ? weeks->Find(std::to_string(WarServer::WeekStartOf(call.now) - WeekSeconds)) : nullptr;
    return points && points->IsNumber() ? points->Long() : 0;
}

void RaiseGuild(Call& call, int64_t exp, int64_t points)
{
    if (const int guild = call.Document("shared/guild/role")["guild_id"].Int(); guild != 0 && points != 0) {
        // This week's and last week's are all that is read.
        const int64_t week = WarServer::WeekStartOf(call.now);
        JsonValue& weeks = GuildPointsByWeek(call)[std::to_string(guild)];
        if (!weeks.IsObject())
            weeks = JsonValue::Object{};
        JsonValue& earned = weeks[std::to_string(week)];
        earned = (earned.IsNumber() ? earned.Long() : 0) + points;
        std::erase_if(weeks.Members(),
                      [&](const auto& member) { return std::stoll(member.first) < week - WeekSeconds; });
    }
    JsonValue& info = call.Document("shared/guild/info");
    const int before = info["level"].Int();
    info["exp"] = info["exp"].Long() + exp;
    info["guild_point"] = info["guild_point"].Long() + points;
    const int level = std::max(before, GuildLevelAt(call, info["exp"].Long()));
    info["level"] = level;
    if (level > before)
        call.Document("shared/guild/news")["is_guild_leveled_up"] = true;
}

const JsonValue& GuildJoinedOn(Call& call)
{
    return std::as_const(call.Document(JoinedGuildOnPath))["day"];
}

void CloseFlowerStandsToday(Call& call)
{
    call.Document(JoinedGuildOnPath)["stands_closed_on"] = GameDayText(call.now);
    call.Document(FlowerStands)["remaining_enhance_count"] = 0;
    call.Document(GuildInfo)["flower_stand_remaining_enhance_count"] = 0;
}

bool AreFlowerStandsOpenToHer(Call& call)
{
    const JsonValue today(GameDayText(call.now));
    const JsonValue& came = std::as_const(call.Document(JoinedGuildOnPath));
    return !(came["day"] == today) && !(came["stands_closed_on"] == today);
}

void EnterGuildToday(Call& call)
{
    call.Document(JoinedGuildOnPath)["day"] = GameDayText(call.now);
    CloseFlowerStandsToday(call);
    // She hears every tour message of the war until the guild's record tells her which its leader switched off: none
    // of those of a guild that she was in before.
    call.Document("/api/guild/gvg/notification/list")["inactive_tour_message_types"] = JsonValue::Array{};
}

} // namespace Orvel::StandIn
