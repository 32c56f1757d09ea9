#include "tools/standin/servers.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/log.h"
#include "tools/standin/battle_groups.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/centre_skills.h"
#include "tools/standin/draws.h"
#include "tools/standin/game_day.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/player.h"
#include "tools/standin/tutorial_rivals.h"
#include "tools/standin/unit_parameters.h"

#include <random>

namespace Orvel::StandIn {
namespace {

/// The counter of the battle-group ranking that a site of that size counts in.
std::string_view CounterOf(std::string_view siteType)
{
    return siteType == "Large" ? "dome" : siteType == "Medium" ? "big" : "normal";
}

/// The size of a venue as the war's tables write it, by its name or by its number.
int SiteSizeOf(const MasterRow& row)
{
    const std::string& cell = row.at("SiteType");
    return cell == "Small" ? 1 : cell == "Medium" ? 2 : cell == "Large" ? 3 : MasterInt(row, "SiteType");
}

/// What holding each venue pays its guild over the day, step by step, as the point schedule of the venues' sizes in the
/// master data beside the answers tells it; nothing where the answers have no master data.
std::vector<WarServer::HoldingPay> HoldingPays(const std::filesystem::path& answersDirectory)
{
    if (!std::filesystem::exists(answersDirectory / ".." / "masterdata" / "guild_war.table"))
        return {};
    std::map<int, int> sizes;
    for (const MasterRow& row : MasterRows(answersDirectory, "guild_war.table", "GvgSite"))
        sizes[MasterInt(row, "Id")] = SiteSizeOf(row);
    std::map<std::pair<bool, int>, WarServer::HoldingPay> steps;
    for (const MasterRow& row : MasterRows(answersDirectory, "guild_war.table", "GvgSiteTypeGainPointSetting")) {
        const bool isFromEnd = row.at("Direction") == "tail_from" || row.at("Direction") == "2";
        const int minutes = MasterInt(row, "Minute");
        WarServer::HoldingPay& pay = steps[{isFromEnd, minutes}];
        pay.isFromEnd = isFromEnd;
        pay.minutes = minutes;
        for (const auto& [site, size] : sizes)
            if (size == SiteSizeOf(row))
                pay.points[site] += MasterInt(row, "Point");
    }
    std::vector<WarServer::HoldingPay> pays;
    for (auto& [key, pay] : steps)
        pays.push_back(std::move(pay));
    return pays;
}

/// A guild of a battle group as the war's standings tell it this week: its row of the documents' week, if they list
/// it, with what the state decides told anew: its name as the group names it, its icon and members as its pages show
/// them, the venues that it holds now and the points that its teams' wins there brought.
struct Standing {
    JsonValue row;
    int64_t points = 0;
    int venues = 0;
    JsonValue counter;
};

/// The guilds of the group, best first by the points and then by the venues held, as the war left them (`holders`,
/// `points`), each row with the fields that both standings share; none for a group that the war does not hold. What no
/// state decides, a guild's world and its class, is as the week's document tells it, else her world and the first
/// class.
std::vector<Standing> WarStandings(Call& call, int groupId, const std::map<int, int>& holders,
                                   const std::map<int, int64_t>& points, const JsonValue& listedRows)
{
    if (holders.empty())
        return {};
    std::map<int, std::string> siteTypes;
    for (const MasterRow& row : MasterRows(call.player, "guild_war.table", "GvgSite"))
        siteTypes[MasterInt(row, "Id")] = row.at("SiteType");
    const int ownGuild = call.Document("shared/guild/role")["guild_id"].Int();
    std::vector<Standing> standings;
    for (const auto& [guildId, name] : BattleGroupById(call, groupId).guilds) {
        const JsonValue* listed = listedRows.FindItem("guild_id", JsonValue(guildId));
        Standing standing{.row = listed ? *listed : JsonValue(JsonValue::Object{})};
        JsonValue& row = standing.row;
        if (!listed)
            row["guild_world_id"] = guildId == ownGuild ? call.Document("shared/player")["world_id"] : JsonValue(1);
        const std::optional<JsonValue> info = GuildInfoOf(call, guildId);
        row["guild_id"] = guildId;
        row["guild_name"] = name;
        row["guild_icon_id"] = info ? (*info)["icon_id"] : JsonValue(1);
        row["is_guild_alive"] = true;
        standing.counter = JsonValue::Object{{"big", 0}, {"dome", 0}, {"normal", 0}};
        for (const auto& [site, holder] : holders) {
            if (holder == guildId) {
                JsonValue& count = standing.counter[std::string(CounterOf(siteTypes[site]))];
                count = count.Int() + 1;
                ++standing.venues;
            }
        }
        if (const auto gained = points.find(guildId); gained != points.end())
            standing.points = gained->second;
        if (info) {
            row["number_of_guild_members"] = (*info)["current_member_number"];
            row["guild_member_capacity"] = GuildMemberCapacity(call, (*info)["level"].Int());
        }
        standings.push_back(std::move(standing));
    }
    std::vector<Standing> sorted = Sorted(standings, [](const Standing& a, const Standing& b) {
        return a.points != b.points ? a.points > b.points : a.venues > b.venues;
    });
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i].row["order"] = static_cast<int>(i) + 1;
    return sorted;
}

/// The answer of a battle group's standings with this week's rows as the war holds them (`WarStandings`), and last
/// week's as the war left them when that week closed, none where it did not change in it; each row made by `rowOf`.
/// A group that the war does not hold has the documents' alone.
template <typename RowOf>
JsonValue StandingsAnswer(Call& call, WarServer& war, RowOf rowOf)
{
    JsonValue answer = Routes::Find(call.request.path)(call);
    const int groupId = call.body["battle_group_id"].Int();
    war.KeepWeek();
    const std::vector<Standing> standings =
        WarStandings(call, groupId, war.Holders(groupId), war.PointsGained(groupId), answer["current_ranking"]);
    if (standings.empty())
        return answer;
    const auto rowsOf = [&](const std::vector<Standing>& listed) {
        JsonValue::Array rows;
        for (const Standing& standing : listed)
            rows.push_back(rowOf(standing));
        return rows;
    };
    const std::optional<WarServer::WeekRecord> lastWeek = war.LastWeek(groupId);
    answer["lastweek_ranking"] =
        lastWeek ? rowsOf(WarStandings(call, groupId, lastWeek->holders, lastWeek->points, answer["current_ranking"]))
                 : JsonValue::Array{};
    answer["current_ranking"] = rowsOf(standings);
    return answer;
}

/// The venue standings: each guild with the venues that it holds now, by size, and the points that they brought.
JsonValue SiteRanking(Call& call, WarServer& war)
{
    return StandingsAnswer(call, war, [](const Standing& standing) {
        JsonValue row = JsonValue::Object{};
        for (const char* key : {"guild_icon_id", "guild_id", "guild_name", "guild_world_id", "is_guild_alive", "order"})
            row[key] = standing.row[key];
        row["occupied_site_counter"] = standing.counter;
        row["gained_tour_point"] = standing.points;
        return row;
    });
}

/// The guild standings, in the same order and with the same tour points as the venue standings, each guild's members
/// and capacity as its page shows them and its class as the week's document tells it, else the first.
JsonValue GuildStandings(Call& call, WarServer& war)
{
    return StandingsAnswer(call, war, [](const Standing& standing) {
        JsonValue row = standing.row;
        if (!row["guild_class_type"].IsNumber())
            row["guild_class_type"] = 1;
        row["tour_point"] = standing.points;
        return row;
    });
}

/// The season of the war that the list tells: the master data's that holds the game's date, else the document's.
WarSeason ListedSeason(Call& call, const JsonValue& listed)
{
    if (const std::optional<WarSeason> season = WarSeasonAt(call, call.now))
        return *season;
    const JsonValue& told = listed["current_season"];
    return {.id = told["id"].Int(),
            .startAt = DateTimeOffset::Parse(told["start_at"].String()),
            .endAt = DateTimeOffset::Parse(told["end_at"].String())};
}

/// The season that ended last before this one began, or none.
std::optional<WarSeason> SeasonBefore(Call& call, const WarSeason& season)
{
    std::optional<WarSeason> before;
    for (const WarSeason& other : WarSeasons(call))
        if (other.startAt < season.startAt && other.id != season.id)
            before = other;
    return before;
}

/// What the documents tell of a season of the war, before the war's play adds to it. They are of the season that the
/// list's ranking names, or of the season of the game's date while that is an earlier one: the league's figures are of
/// it, and the list's her guild's standing, her points and the point rewards that she had received in it; the list's
/// previous season has her guild's standing and her points of that season. Of any other season they tell nothing: her
/// guild stands in it with no points, in the class that the nearest season that they tell gave it, and she has none. No
/// standing where the list gives her guild none.
struct DocumentedSeason {
    JsonValue ranking;
    int64_t playerPoints = 0;
    JsonValue received = JsonValue::Array{};
    /// The league's documents tell this season's points.
    bool isLeagues = false;
};

/// The season that the list's ranking names in the documents.
int DocumentsSeason(Call& call)
{
    return call.player.Document(LiveListPath)["gvg"]["current_season_ranking"]["season_id"].Int();
}

DocumentedSeason Documented(Call& call, const JsonValue& listed, int seasonId)
{
    const int documents = std::min(DocumentsSeason(call), ListedSeason(call, listed).id);
    const JsonValue& current = listed["current_season_ranking"];
    const JsonValue& previous = listed["previous_season_ranking"];
    DocumentedSeason documented{.isLeagues = seasonId == documents};
    if (!current.IsObject())
        return documented;
    if (seasonId == documents) {
        documented.ranking = current;
        documented.playerPoints = listed["current_season_total_tour_point"].Long();
        documented.received = listed["current_season_player_reward_ids"];
    } else if (previous.IsObject() && seasonId == previous["season_id"].Int()) {
        documented.ranking = previous;
        documented.playerPoints = listed["previous_season_total_tour_point"].Long();
    } else {
        documented.ranking = previous.IsObject() && seasonId < documents ? previous : current;
        documented.ranking["season_id"] = seasonId;
        documented.ranking["season_total_tour_point"] = 0;
    }
    return documented;
}

/// A league's guilds in a season, best first: the points that the documents give them in it (the league's own where
/// they are of that season, else her guild's as the list tells them and none for the others), with what their wins in
/// the war brought on the season's days, in whichever battle group they fought them. Guilds level on points keep the
/// league's order.
void AddTheWarsPoints(JsonValue& rows, const WarServer& war, const WarSeason& season,
                      const DocumentedSeason& documented, int ownGuild)
{
    const std::map<int, int64_t> gained = war.SeasonPointsGained(season.startAt, season.endAt);
    for (JsonValue& row : rows.Items()) {
        if (!documented.isLeagues) {
            const bool isOwn = row["guild_id"].Int() == ownGuild && documented.ranking.IsObject();
            row["total_point"] = isOwn ? documented.ranking["season_total_tour_point"].Long() : 0;
            if (isOwn)
                row["guild_class"] = documented.ranking["guild_class"];
        }
        if (const auto points = gained.find(row["guild_id"].Int()); points != gained.end())
            row["total_point"] = row["total_point"].Long() + points->second;
    }
    std::vector<JsonValue> sorted = Sorted(rows.Items(), [](const JsonValue& a, const JsonValue& b) {
        return a["total_point"].Long() > b["total_point"].Long();
    });
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i]["order"] = static_cast<int>(i) + 1;
    rows = JsonValue::Array(std::move(sorted));
}

int OwnGuildId(Call& call)
{
    return call.Document("shared/guild/role")["guild_id"].Int();
}

/// The league of the season that the list tells.
JsonValue LeagueRanking(Call& call, const WarServer& war)
{
    JsonValue answer = Routes::Find(call.request.path)(call);
    const JsonValue listed = LiveListWar(call);
    const WarSeason season = ListedSeason(call, listed);
    AddTheWarsPoints(answer["ranking"], war, season, Documented(call, listed, season.id), OwnGuildId(call));
    return answer;
}

/// Her own points in a season: the documents' with what her teams' wins brought on its days, in whichever battle group
/// her guild fought them.
int64_t PlayerSeasonPoints(Call& call, const WarServer& war, const JsonValue& listed, const WarSeason& season)
{
    const JsonValue& player = call.Document("shared/player");
    return Documented(call, listed, season.id).playerPoints +
           war.PlayerPointsGained(player["player_id"].String(), player["world_id"].Int(), season.startAt, season.endAt);
}

/// Her guild's standing in a season: the documents' with its points and its place those of her league in that season,
/// else its points with its wins in every battle group; null where it has none.
JsonValue GuildStandingIn(Call& call, const WarServer& war, const JsonValue& listed, const WarSeason& season)
{
    const DocumentedSeason documented = Documented(call, listed, season.id);
    JsonValue ranking = documented.ranking;
    if (!ranking.IsObject())
        return ranking;
    const int guild = OwnGuildId(call);
    JsonValue league = call.player.Expand(call.Document("api/gvg/league_ranking"), call.now)["ranking"];
    AddTheWarsPoints(league, war, season, documented, guild);
    if (const JsonValue* row = league.FindItem("guild_id", JsonValue(guild))) {
        ranking["season_total_tour_point"] = (*row)["total_point"];
        ranking["rank_in_guild_class"] = (*row)["order"];
    } else if (const auto gained = war.SeasonPointsGained(season.startAt, season.endAt); gained.contains(guild)) {
        ranking["season_total_tour_point"] = ranking["season_total_tour_point"].Long() + gained.at(guild);
    }
    return ranking;
}

/// The rows of a table of the war's rewards that apply to the season: those of the greatest `StartSeasonId` at or
/// before it.
std::vector<MasterRow> RowsOfSeason(Call& call, std::string_view table, int seasonId)
{
    const std::vector<MasterRow>& rows = MasterRows(call.player, "guild_war.table", table);
    int start = 0;
    for (const MasterRow& row : rows)
        if (const int from = MasterInt(row, "StartSeasonId"); from <= seasonId)
            start = std::max(start, from);
    return Where(rows, [&](const MasterRow& row) { return MasterInt(row, "StartSeasonId") == start; });
}

JsonValue RewardItem(const MasterRow& row)
{
    return JsonValue::Object{{"type", ToInt(MasterItemType(row))},
                             {"id", MasterInt(row, "ItemId")},
                             {"quantity", MasterInt(row, "Quantity")}};
}

/// What a reward group of the war pays: each fixed entry's items, and for each lottery entry the items of the outcome
/// that her next draw of the war's rewards deals, none where it is an empty one.
JsonValue::Array WarRewardItems(Call& call, int rewardGroupId)
{
    JsonValue::Array items;
    for (const MasterRow& entry : MasterRows(call.player, "guild_war.table", "GvgRewardGroup")) {
        if (MasterInt(entry, "RewardGroupId") != rewardGroupId)
            continue;
        const int detailGroup = MasterInt(entry, "RewardDetailGroupId");
        if (entry.at("IsFixedReward") == "true") {
            for (const MasterRow& row : MasterRows(call.player, "guild_war.table", "GvgFixedRewardDetail"))
                if (MasterInt(row, "RewardDetailGroupId") == detailGroup)
                    items.push_back(RewardItem(row));
            continue;
        }
        const std::vector<MasterRow> outcomes =
            Where(MasterRows(call.player, "guild_war.table", "GvgLotRewardSetting"),
                  [&](const MasterRow& row) { return MasterInt(row, "RewardDetailGroupId") == detailGroup; });
        std::vector<int64_t> weights;
        for (const MasterRow& outcome : outcomes)
            weights.push_back(MasterInt(outcome, "Weight"));
        std::mt19937 draw = NextDraw(call, "guild_war_reward");
        const size_t dealt = DrawWeighted(draw, weights);
        if (dealt >= outcomes.size() || outcomes[dealt].at("IsEmpty") == "true")
            continue;
        for (const MasterRow& row : MasterRows(call.player, "guild_war.table", "GvgLotRewardDetail"))
            if (MasterInt(row, "LotRewardSettingId") == MasterInt(outcomes[dealt], "Id"))
                items.push_back(RewardItem(row));
    }
    return items;
}

/// The point rewards of a season that her points in it reach reach her present box, each once: `received` holds the
/// steps that she has, and takes those paid now.
void PayReachedSteps(Call& call, int seasonId, int64_t points, JsonValue& received)
{
    for (const MasterRow& row : RowsOfSeason(call, "GvgAchievementReward", seasonId)) {
        const JsonValue id(MasterInt(row, "Id"));
        const int required = MasterInt(row, "AchievementPoint");
        if (required > points || Contains(received.Items(), id))
            continue;
        SendPresents(call, WarRewardItems(call, MasterInt(row, "RewardGroupId")),
                     fmt::format("Guild war: your tour points reached {} pt.", required));
        received.Items().push_back(id);
    }
}

/// Each season's point rewards that her points in it reach reach her present box, each once, as her notes keep the
/// steps received by season, from those that the documents had given her: those of the season that the list tells,
/// and those of every season that she was paid for before, so that what she reached by a season's end is hers after it
/// too. The list tells the current season's.
void PayPointRewards(Call& call, const WarServer& war, const JsonValue& listed, const WarSeason& current,
                     JsonValue& gvg)
{
    // A copy: the draws that the rewards deal write her notes.
    JsonValue kept = call.player.notes["guild_war_point_rewards"];
    if (!kept.IsObject())
        kept = JsonValue::Object{};
    // Kept before the steps were kept by season: those of one season.
    if (const JsonValue* one = kept.Find("season_id"))
        kept = JsonValue::Object{{"seasons", JsonValue::Object{{std::to_string(one->Int()), kept["received"]}}}};
    JsonValue& seasons = kept["seasons"];
    if (!seasons.IsObject())
        seasons = JsonValue::Object{};
    if (const std::string key = std::to_string(current.id); !seasons.Find(key))
        seasons[key] = Documented(call, listed, current.id).received;
    for (const WarSeason& season : WarSeasons(call))
        if (season.id != current.id && seasons.Find(std::to_string(season.id)))
            PayReachedSteps(call, season.id, PlayerSeasonPoints(call, war, listed, season),
                            seasons[std::to_string(season.id)]);
    JsonValue& received = seasons[std::to_string(current.id)];
    PayReachedSteps(call, current.id, gvg["current_season_total_tour_point"].Long(), received);
    gvg["current_season_player_reward_ids"] = received;
    call.player.notes["guild_war_point_rewards"] = std::move(kept);
}

/// The id of the season that holds the instant, in Unix seconds, or `otherwise`.
int SeasonIdAt(Call& call, int64_t at, int otherwise)
{
    const std::optional<WarSeason> season =
        WarSeasonAt(call, DateTimeOffset::FromUnixTimeSeconds(at).ToOffset(call.now.Offset()));
    return season ? season->id : otherwise;
}

/// Each day's venues pay the guild that held them when their owners were made final: her guild's reach her present
/// box once, for every confirmation of her guild's battle group from the game day that she joined it here, as her notes
/// count them, by the site rewards of the season that the confirmation came in.
void PayVenueRewards(Call& call, const WarServer& war, int groupId, int seasonId)
{
    const int guild = call.Document("shared/guild/role")["guild_id"].Int();
    const JsonValue& note = call.player.notes["guild_war_venues_paid"];
    const int64_t paid = note.IsNumber() ? note.Long() : 0;
    const JsonValue joined = GuildJoinedOn(call);
    const auto rewardGroupsOf = [&](int season) {
        std::map<int, int> rewardGroups;
        for (const MasterRow& row : RowsOfSeason(call, "GvgSiteReward", season))
            rewardGroups[MasterInt(row, "SiteId")] = MasterInt(row, "RewardGroupId");
        return rewardGroups;
    };
    std::map<int, std::string> names;
    for (const MasterRow& row : MasterRows(call.player, "guild_war.table", "GvgSite"))
        names[MasterInt(row, "Id")] = row.at("Name");
    for (const WarServer::Confirmation& confirmation : war.ConfirmedAfter(paid)) {
        call.player.notes["guild_war_venues_paid"] = confirmation.serial;
        const std::string day =
            GameDayText(DateTimeOffset::FromUnixTimeSeconds(confirmation.at).ToOffset(call.now.Offset()));
        if (confirmation.groupId != groupId || (joined.IsString() && day < joined.String()))
            continue;
        std::map<int, int> rewardGroups = rewardGroupsOf(SeasonIdAt(call, confirmation.at, seasonId));
        for (const auto& [site, holder] : confirmation.holders)
            if (holder == guild && rewardGroups.contains(site))
                SendPresents(call, WarRewardItems(call, rewardGroups[site]),
                             fmt::format("Guild war: your guild held {}.", names[site]));
    }
}

/// A week that closed pays her guild by its place in its battle group, the guilds ranked by the points that their wins
/// brought that week, then by the venues that they held: the weekly set of the week's season (the last row of the table
/// that starts at or before it, else its first), for her guild's class in that season and that place, with the week's
/// favourite-member item in the row's quantity on top. None for a week before she joined here.
void PayWeek(Call& call, int groupId, const JsonValue& gvg, const WarServer::WeekRecord& week)
{
    constexpr int64_t Week = 7 * 24 * 60 * 60;
    const JsonValue joined = GuildJoinedOn(call);
    const std::string weekEnd =
        GameDayText(DateTimeOffset::FromUnixTimeSeconds(week.weekStart + Week).ToOffset(call.now.Offset()));
    if (joined.IsString() && weekEnd <= joined.String())
        return;
    const int guild = call.Document("shared/guild/role")["guild_id"].Int();
    const std::vector<Standing> standings = WarStandings(call, groupId, week.holders, week.points, JsonValue::Array{});
    const std::optional<Standing> own =
        TryFirst(standings, [&](const Standing& standing) { return standing.row["guild_id"].Int() == guild; });
    if (!own)
        return;
    const int place = own->row["order"].Int();
    const int seasonId = SeasonIdAt(call, week.weekStart, gvg["current_season"]["id"].Int());
    const std::vector<MasterRow>& sets = MasterRows(call.player, "guild_war.table", "GvgWeeklyReward");
    if (sets.empty())
        return;
    int setId = MasterInt(sets.front(), "Id");
    for (const MasterRow& row : sets)
        if (MasterInt(row, "StartSeasonId") <= seasonId)
            setId = MasterInt(row, "Id");
    // The favourite member's item of the week that closed, as the weekly rewards' dialog showed it in that week.
    const DateTimeOffset weekStart = DateTimeOffset::FromUnixTimeSeconds(week.weekStart).ToOffset(call.now.Offset());
    const std::optional<WarSeason> season = WarSeasonAt(call, weekStart);
    const int weekNumber = season ? WeekOfSeason(season->startAt, weekStart) : gvg["current_week_number"].Int();
    const MasterRow* bonus = nullptr;
    for (const MasterRow& row : MasterRows(call.player, "guild_war.table", "GvgWeeklyCharacterBonusReward"))
        if (!bonus && MasterInt(row, "SeasonId") == seasonId && MasterInt(row, "WeekNumber") == weekNumber)
            bonus = &row;
    const JsonValue& previous = gvg["previous_season_ranking"];
    const bool isPrevious =
        seasonId != gvg["current_season"]["id"].Int() && previous.IsObject() && previous["season_id"].Int() == seasonId;
    const int guildClass = (isPrevious ? previous : gvg["current_season_ranking"])["guild_class"].Int();
    for (const MasterRow& row : MasterRows(call.player, "guild_war.table", "GvgWeeklyRewardDetail")) {
        if (MasterInt(row, "WeeklyRewardId") != setId || MasterInt(row, "GuildClassType") != guildClass ||
            MasterInt(row, "Rank") != place)
            continue;
        JsonValue::Array items = WarRewardItems(call, MasterInt(row, "RewardGroupId"));
        if (bonus)
            items.push_back(JsonValue::Object{{"type", ToInt(MasterItemType(*bonus))},
                                              {"id", MasterInt(*bonus, "ItemId")},
                                              {"quantity", MasterInt(row, "CharacterBonusRewardQuantity")}});
        SendPresents(call, items, fmt::format("Guild war: your guild's weekly place, No. {}.", place));
        return;
    }
}

/// Every week of her guild's battle group that has closed since the last one paid pays once, oldest first, as her
/// notes keep the last: however many closed while she was away.
void PayWeeklyRewards(Call& call, const WarServer& war, int groupId, const JsonValue& gvg)
{
    if (!gvg["current_season_ranking"].IsObject())
        return;
    const JsonValue& note = call.player.notes["guild_war_week_paid"];
    const int64_t paid = note.IsNumber() ? note.Long() : 0;
    for (const WarServer::WeekRecord& week : war.ClosedWeeksAfter(groupId, paid)) {
        call.player.notes["guild_war_week_paid"] = week.weekStart;
        PayWeek(call, groupId, gvg, week);
    }
}

/// Her season in the war as the Live list tells it: the season of the game's date, her guild's standing and her own
/// points in it and in the season before, each the documents' for that season with what the war's wins on its days
/// brought, and what the war owes her paid into her present box first: the point rewards that her points reach, the
/// venues that her guild held at each confirmation and each week that has closed. Each once, as her notes keep it,
/// whatever she asks first, so that the home's badge and the present box tell them at her next screen.
JsonValue SettledWar(Call& call, const WarServer& war)
{
    const JsonValue listed = LiveListWar(call);
    JsonValue gvg = listed;
    const int group = gvg["current_battle_group_id"].Int();
    if (group == 0)
        return gvg;
    const WarSeason current = ListedSeason(call, listed);
    gvg["current_season_ranking"] = GuildStandingIn(call, war, listed, current);
    gvg["current_season_total_tour_point"] = PlayerSeasonPoints(call, war, listed, current);
    // Before the documents' season has ended, the season before is theirs as they tell it.
    if (const std::optional<WarSeason> before = SeasonBefore(call, current); current.id >= DocumentsSeason(call)) {
        gvg["previous_season_ranking"] = before ? GuildStandingIn(call, war, listed, *before) : JsonValue();
        gvg["previous_season_total_tour_point"] = before ? PlayerSeasonPoints(call, war, listed, *before) : 0;
    }
    PayPointRewards(call, war, listed, current, gvg);
    PayVenueRewards(call, war, group, current.id);
    PayWeeklyRewards(call, war, group, gvg);
    return gvg;
}

/// The Live list's war, settled.
JsonValue BattleList(Call& call, const WarServer& war)
{
    JsonValue answer = Routes::Find(call.request.path)(call);
    answer["gvg"] = SettledWar(call, war);
    return answer;
}

constexpr std::string_view WarNote = "guild_war";
constexpr std::string_view TourMessagesDocument = "/api/guild/gvg/notification/list";

/// The kinds of tour message that her guild switched off, as its record holds them.
std::set<int> MutedTourMessages(Call& call)
{
    std::set<int> kinds;
    if (call.player.Has(TourMessagesDocument))
        for (const JsonValue& kind : call.Document(TourMessagesDocument)["inactive_tour_message_types"].Items())
            kinds.insert(kind.Int());
    return kinds;
}

/// She comes to the war as her state has her: her name, rank, guild, its battle group and her role in it, the tour
/// messages that her guild hears, every unit that she has with the skills that it fights with, and the entries that a
/// day gives each unit. Her centre fights with the skills that her war deck places, at her levels, as her other
/// battles field her; each member at her breakthrough, with the skills that it opens.
WarServer::Entrant EntrantOf(Call& call)
{
    const JsonValue& player = call.Document("shared/player");
    const JsonValue& membership = call.Document("shared/guild/role");
    // Her key to the war, made once and kept in her notes.
    JsonValue& key = call.player.notes["guild_war_entrant"];
    if (!key.IsString()) {
        std::random_device random;
        key = fmt::format("entrant-{:08x}{:08x}", random(), random());
    }
    WarServer::Entrant entrant{.key = key.String(),
                               .playerId = player["player_id"].String(),
                               .worldId = player["world_id"].Int(),
                               .name = player["name"].String(),
                               .rank = player["rank"].Int(),
                               .role = membership["role"].Int(),
                               .guildId = membership["guild_id"].Int(),
                               .group = BattleGroupOfGuild(call, membership["guild_id"].Int()),
                               .entryLimit = CommonSetting(call.player, "gvg_unit_entry_limit", 1),
                               .mutedTourMessages = MutedTourMessages(call)};
    // Where she has no war deck, her centre leads as her stage deck places her.
    const JsonValue* warDeck =
        call.player.Has("shared/units/all_unit_decks")
            ? call.Document("shared/units/all_unit_decks")
                  .FindItem("all_unit_deck_type", JsonValue(static_cast<int>(AllUnitDeckType::Gvg)))
            : nullptr;
    const JsonValue centreSkills =
        FieldedCentreSkills(call, warDeck ? *warDeck : call.Document("shared/units/decks").At(0));
    for (const OwnUnit& unit : AllOwnUnits(call, AllUnitDeckType::Gvg))
        entrant.units.push_back(
            {.unitId = unit.unitId,
             .avatarId = unit.avatarId,
             .isMain = unit.isMain,
             .power = unit.power,
             .maxHp = unit.maxHp,
             .breakthrough = unit.breakthrough,
             .skills = unit.isMain ? centreSkills : OpenedSkills(call.player, unit.avatarId, unit.breakthrough)});
    return entrant;
}

std::string Host(std::string_view name, int port)
{
    return fmt::format("{}.localhost:{}", name, port);
}

} // namespace

std::vector<std::pair<std::string, std::string>> ClientSettings(const Ports& ports)
{
    return {
        {"production.api_host", Host("production-app", ports.api)},
        {"production.content_host", Host("production-dlc", ports.content)},
        {"review.api_host", Host("review-app", ports.api)},
        {"review.content_host", Host("review-dlc", ports.content)},
        {"log_collector_url", "https://" + Host("log", ports.log) + "/logs"},
        // The first is `SampleContentKey`, enciphered with the second.
        {"content.key1", "c2FtcGxlLWtleS1ibG9ja4HDShNyzPzfgT+2e7VtYVCTLOngGGUTnDMd2vzmgbka"},
        {"content.key2", "cHJpc20tZW5jb3JlLWtlaw=="},
        {"master_data.stamp", "5a3d1e0f707269736d20656e636f7265"},
        {"store_url", "https://store.example/prism-encore"},
        {"contact_url", "https://support.example/chat?info="},
        {"web_site_url", "https://prism-encore.example"},
    };
}

Servers::Servers(const std::filesystem::path& answersDirectory, const std::filesystem::path& contentDirectory)
    : content(certificate, contentDirectory),
      log(certificate),
      api(certificate, answersDirectory, "https://" + Host("production-dlc", content.Port()))
{
    // The tutorial tells how far it went to the log collector alone, before its player signs up.
    log.OnEachRecord([this](const JsonValue& record) {
        const auto passingPoint = ReadPassingPoint(record);
        if (!passingPoint)
            return;
        try {
            api.ActForDevice(passingPoint->deviceId, [&](Player& player) { NotePassingPoint(player, *passingPoint); });
        } catch (const std::exception& error) {
            LogError("The stand-in could not note a passing point of the tutorial: {}", error.what());
        }
    });
    // Whenever the content changes so does its version, or a client would go on with the index that it has.
    if (const auto version = ReadFileIfExists(contentDirectory / "version"))
        api.EditDocument("api/environment/dlc_version", [&](JsonValue& answer) { answer["dlc_ver"] = *version; });
    // The API's schedule is the war's day, told as its instants, so that it does not slide with the game's clock: every
    // time that it tells is the day's, which the war keeps, so that a restart on that day tells the same schedule.
    war.OnSchedule([this](const WarServer::Schedule& day) {
        api.EditDocument("shared/guild/gvg_schedule", [&day](JsonValue& schedule) {
            // The groups were matched an hour before the day's declarations opened.
            for (const auto& [key, at] : {std::pair{"pre_matching_end", day.declareWarStart - TimeSpan::FromHours(1)},
                                          {"declare_war_start", day.declareWarStart},
                                          {"declare_war_end", day.declareWarEnd},
                                          {"standby_conquer_start", day.declareWarEnd},
                                          {"standby_conquer_end", day.conquerStart},
                                          {"deck_fixed_term_start", day.declareWarEnd},
                                          {"deck_fixed_term_end", day.conquerEnd},
                                          {"conquer_start", day.conquerStart},
                                          {"checkpoint_time", day.checkPoint},
                                          {"conquer_end", day.conquerEnd},
                                          {"aggregate_start", day.conquerEnd},
                                          {"aggregate_end", day.aggregateEnd},
                                          {"next_day_entry_start", day.nextDayEntryStart}})
                schedule[key] = DateText(at);
        });
    });
    // The war is one world for everybody, its groups those of the guilds, kept with the first player, and written as it
    // changes on its day's thread too. Answers without the war's groups, as a bench's own, leave it without any.
    war.SetHoldingPays(HoldingPays(answersDirectory));
    if (std::filesystem::exists(answersDirectory / ".." / "masterdata" / "guild_war.table"))
        war.ReadMasterData(answersDirectory);
    if (std::filesystem::exists(answersDirectory / "shared/gvg/battle_groups.json"))
        war.KnowGroups(ListedBattleGroups(api.Document("shared/gvg/battle_groups")));
    api.KeepBeside(
        std::string(WarNote), [this] { return war.Saved(); }, [this](const JsonValue& saved) { war.Restore(saved); });
    war.OnChange([this] { api.Save(); });
    api.Serve("/api/gvg/battle_group_ranking/site", [this](Call& call) { return SiteRanking(call, war); });
    api.Serve("/api/gvg/battle_group_ranking/guild", [this](Call& call) { return GuildStandings(call, war); });
    api.Serve("/api/gvg/league_ranking", [this](Call& call) { return LeagueRanking(call, war); });
    api.Serve(std::string(LiveListPath), [this](Call& call) { return BattleList(call, war); });
    // What the war owes her is hers at whatever she asks first once it is due, not only at the Live list. A failure
    // to settle it is logged, and what she asked for is answered.
    api.SettleBeforeEachRequest([this](Call& call) {
        try {
            SettledWar(call, war);
        } catch (const std::exception& error) {
            LogError("The stand-in failed to settle the guild war: {}", error.what());
        }
    });
    // What the leader switches off, the war's news leave out from then on.
    api.Serve("/api/guild/gvg/notification/update", [this](Call& call) {
        JsonValue answer = Routes::Find(call.request.path)(call);
        war.MuteTourMessages(call.Document("shared/guild/role")["guild_id"].Int(), MutedTourMessages(call));
        return answer;
    });
    // A role that the leader gives or takes, the war follows at once: a deputy demoted declares no more.
    api.Serve("/api/guild/member/role/change", [this](Call& call) {
        JsonValue answer = Routes::Find(call.request.path)(call);
        war.ChangeRole(answer["target_world_id"].Int(), answer["target_player_id"].String(),
                       answer["target_role"].Int());
        const JsonValue& player = call.Document("shared/player");
        war.ChangeRole(player["world_id"].Int(), player["player_id"].String(), answer["self_role"].Int());
        return answer;
    });
    api.Serve("/api/gvg/get_server", [this](Call& call) {
        return JsonValue::Parse(
            war.ServerAnswer(BattleGroupById(call, call.body["battle_group_id"].Int()), EntrantOf(call)));
    });
    // The development token service of the realtime test screens. The key is the one that service answers with.
    api.Serve("/zemapi/create_token",
              [this](Call&) { return JsonValue(JsonValue::Object{{"BFHK_BYRUULRXSBB", realtime.IssueToken()}}); });
}

Servers::~Servers()
{
    war.OnChange(nullptr);
    api.Forget(WarNote);
}

void Servers::WriteClientConfiguration(const std::filesystem::path& file) const
{
    const std::filesystem::path certificateFile = file.string() + ".pem";
    ReplaceFile(certificateFile, certificate.certificatePem);

    std::string text = "# Written by the stand-in servers, and good only while they run.\n";
    text += fmt::format("ca_file = {}\n", certificateFile.filename().string());
    for (const auto& [key, value] : ClientSettings({api.Port(), content.Port(), log.Port()}))
        text += fmt::format("{} = {}\n", key, value);
    ReplaceFile(file, text);
}

} // namespace Orvel::StandIn
