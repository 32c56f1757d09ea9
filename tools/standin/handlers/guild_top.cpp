#include "base/containers/collections.h"
#include "tools/standin/backstage.h"
#include "tools/standin/battle_groups.h"
#include "tools/standin/game_day.h"
#include "tools/standin/group_links.h"
#include "tools/standin/guild_records.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/ranked_guilds.h"
#include "tools/standin/unit_parameters.h"

#include <utility>

namespace Orvel::StandIn {
namespace {

/// As many as the guild top shows at once.
constexpr size_t SuggestionCount = 3;

bool IsInGuild(Call& call)
{
    return call.Document("shared/guild/role")["guild_id"].Int() != 0;
}

/// The guilds of the world that are not the player's: their information, their rule and their members.
JsonValue& Directory(Call& call)
{
    return call.Document("shared/guild/directory");
}

/// The guilds that she asked to join and that have not answered: her own, so a new account has asked none.
JsonValue& RequestsSent(Call& call)
{
    return call.Document("shared/guild/join_requests_sent")["guild_ids"];
}

bool IsRequested(Call& call, int guildId)
{
    return Any(RequestsSent(call).Items(), [guildId](const JsonValue& id) { return id.Int() == guildId; });
}

/// When she sent each request of hers that waits, by the guild's id, on the game's clock. A request that the documents
/// tell of without a time has not been seen by the leaders of its guild.
constexpr const char* RequestedAtNote = "guild_requests_sent_at";
/// How long the leaders of a guild take to answer a request to join it.
constexpr int JoinAnswerAfterMinutes = 2;

JsonValue& RequestedAt(Call& call)
{
    return call.ObjectNote(RequestedAtNote);
}

/// The guild with the server's players who are in it among its members, its leader among them where one leads it.
JsonValue WithServerPlayers(Call& call, JsonValue guild)
{
    const int guildId = guild["guild_info"]["guild_id"].Int();
    const JsonValue::Array others = OtherPlayersInGuild(call, guildId);
    JsonValue& members = guild["guild_members"];
    if (!FoundedGuild(call, guildId))
        guild["guild_info"]["current_member_number"] =
            guild["guild_info"]["current_member_number"].Int() + static_cast<int>(others.size());
    members.Items().insert(members.Items().end(), others.begin(), others.end());
    TellRecordedFigures(call, guild["guild_info"]);
    if (const std::optional<JsonValue> leader = LeaderAmongPlayers(call, guildId)) {
        guild["admin_name"] = (*leader)["name"];
        guild["guild_message"] = (*leader)["guild_message"];
    }
    return guild;
}

/// One of the directory's, of the ranking's, of those that players founded or the sample's, or none.
std::optional<JsonValue> LookUpGuild(Call& call, int guildId)
{
    for (const JsonValue& guild : Directory(call)["guilds"].Items()) {
        const JsonValue expanded = call.player.Expand(guild, call.now);
        if (expanded["guild_info"]["guild_id"].Int() == guildId)
            return WithServerPlayers(call, expanded);
    }
    if (const std::optional<JsonValue> ranked = RankedGuild(guildId))
        return WithServerPlayers(call, call.player.Expand(*ranked, call.now));
    if (const std::optional<JsonValue> founded = FoundedGuild(call, guildId))
        return WithServerPlayers(call, *founded);
    if (const std::optional<JsonValue> sample = KeptSampleGuild(call, guildId))
        return WithServerPlayers(call, *sample);
    return std::nullopt;
}

/// The guilds that may be suggested to her, in the order of their suggestion: the directory's, then the sample's.
std::vector<JsonValue> SuggestableGuilds(Call& call)
{
    std::vector<JsonValue> guilds;
    for (const JsonValue& entry : Directory(call)["guilds"].Items())
        guilds.push_back(call.player.Expand(entry, call.now));
    if (std::optional<JsonValue> sample = KeptSampleGuild(call, SampleGuildId))
        guilds.push_back(std::move(*sample));
    return guilds;
}

/// The same, refusing a guild that is none of them.
JsonValue FindGuild(Call& call, int guildId)
{
    if (std::optional<JsonValue> guild = LookUpGuild(call, guildId))
        return std::move(*guild);
    throw Refusal{"Orvel.Guild.GuildNotFoundError"};
}

JsonValue Suggestion(Call& call, const JsonValue& guild)
{
    const JsonValue& rule = guild["join_settings"];
    return JsonValue::Object{{"guild_info", guild["guild_info"]},
                             {"is_request_required", rule["is_request_required"]},
                             {"is_requested", IsRequested(call, guild["guild_info"]["guild_id"].Int())},
                             {"min_deck_total_battle_point", rule["min_deck_total_battle_point"]}};
}

/// Whether the guild is of her world group, or of none yet. A world that the master data does not name is of no group
/// that could tell it apart.
bool IsOfHerWorldGroup(Call& call, int guildId)
{
    const int group = GuildWorldGroup(call, guildId);
    const int hers = WorldGroupOf(call, call.Document("shared/player")["world_id"].Int());
    return group == 0 || hers == 0 || group == hers;
}

/// Suggests guilds that were not among those shown last, or from the start once none are left.
JsonValue SuggestGuilds(Call& call)
{
    if (IsInGuild(call))
        throw Refusal{"Orvel.Guild.GuildAlreadyJoinedError"};
    const JsonValue* excluded = call.body.Find("exclude_ids");
    const auto isExcluded = [&](int guildId) {
        return excluded && excluded->IsArray() &&
               Any(excluded->Items(), [guildId](const JsonValue& id) { return id.Int() == guildId; });
    };
    JsonValue::Array suggestions;
    for (const JsonValue& guild : SuggestableGuilds(call)) {
        const int guildId = guild["guild_info"]["guild_id"].Int();
        if (guild["is_suggested"].Bool() && !isExcluded(guildId) && IsOfHerWorldGroup(call, guildId) &&
            suggestions.size() < SuggestionCount)
            suggestions.push_back(Suggestion(call, WithServerPlayers(call, guild)));
    }
    return JsonValue::Object{{"suggestions", std::move(suggestions)}};
}

JsonValue GuildDetail(Call& call)
{
    const int guildId = call.body["guild_id"].Int();
    const JsonValue guild = FindGuild(call, guildId);
    JsonValue::Array members;
    for (const JsonValue& member : guild["guild_members"].Items())
        members.push_back(ListedMember(member));
    return JsonValue::Object{{"guild", guild["guild_info"]},
                             {"guild_members", std::move(members)},
                             {"is_requested", IsRequested(call, guildId)},
                             {"join_settings", guild["join_settings"]}};
}

/// Whether her unit has the power that the guild's rule asks, as her guild's lists would tell it.
bool MeetsJoinCondition(Call& call, const JsonValue& guild)
{
    return DeckPower(call, JsonValue(StageDeckNumber)) >= guild["join_settings"]["min_deck_total_battle_point"].Long();
}

/// She becomes a member of the guild, and the requests that she sent to others are withdrawn.
void EnterGuild(Call& call, const JsonValue& guild)
{
    JsonValue& membership = call.Document("shared/guild/role");
    JsonValue info = guild["guild_info"];
    info["current_member_number"] = info["current_member_number"].Int() + 1;
    for (const char* key : {"guild_id", "icon_id", "name"})
        membership[key] = info[key];
    membership["role"] = GuildMemberRole;
    call.Document("shared/guild/info") = info;
    call.Document("shared/guild/join_settings") = guild["join_settings"];
    JsonValue& page = call.Document("/api/guild/info");
    page["guild_admin_name"] = guild["admin_name"];
    page["guild_message"] = guild["guild_message"];
    page["join_request_count"] = 0;
    // She stands among the guild's members, as one of them, and nobody is waiting for her to answer.
    JsonValue::Array members = guild["guild_members"].Items();
    members.insert(members.begin(), OwnGuildMember(call, GuildMemberRole));
    call.Document("/api/guild/members")["guild_members"] = std::move(members);
    call.Document("/api/guild/join_request/list")["join_requests"] = JsonValue::Array{};
    // What the guild won and received before she came is none of her news, and what she asked of another is none of
    // its requests.
    call.Document("shared/guild/news") = JsonValue::Object{};
    LeaveBoardsOfOtherGuilds(call);
    EnterGuildToday(call);
    KeepGuildCurrent(call);
    RequestsSent(call) = JsonValue::Array{};
    RequestedAt(call) = JsonValue::Object{};
    WithdrawPlayersRequests(call);
}

/// The leaders of the guilds that she asked to join answer each request that has waited `JoinAnswerAfterMinutes` on the
/// game's clock while she is in no guild, the oldest first: a guild whose rule she still meets lets her in, as a guild
/// that needs no approval does at once, which withdraws the others; one whose rule she no longer meets turns her down.
void AnswerJoinRequests(Call& call)
{
    if (IsInGuild(call))
        return;
    // A guild that one of the server's players leads is as she answered, when she has.
    for (const JsonValue& id : JsonValue::Array(RequestsSent(call).Items())) {
        const int guildId = id.Int();
        const std::optional<bool> answer = TakePlayersAnswer(call, guildId);
        if (!answer)
            continue;
        const std::optional<JsonValue> guild = *answer ? LookUpGuild(call, guildId) : std::nullopt;
        if (guild && IsOfHerWorldGroup(call, guildId)) {
            EnterGuild(call, *guild);
            return;
        }
        std::erase_if(RequestsSent(call).Items(), [guildId](const JsonValue& each) { return each.Int() == guildId; });
    }
    JsonValue& times = RequestedAt(call);
    if (times.Members().empty())
        return;
    std::vector<std::pair<DateTimeOffset, int>> due;
    for (const JsonValue& id : RequestsSent(call).Items())
        if (const JsonValue* at = times.Find(std::to_string(id.Int())); at && at->IsString())
            if (const std::optional<DateTimeOffset> asked = DateTimeOffset::TryParse(at->String());
                asked && call.now >= asked->AddMinutes(JoinAnswerAfterMinutes))
                due.emplace_back(*asked, id.Int());
    std::ranges::sort(due);
    for (const auto& [asked, guildId] : due) {
        const std::optional<JsonValue> guild = LookUpGuild(call, guildId);
        if (guild && MeetsJoinCondition(call, *guild) && IsOfHerWorldGroup(call, guildId)) {
            EnterGuild(call, *guild);
            return;
        }
        std::erase_if(RequestsSent(call).Items(), [guildId](const JsonValue& id) { return id.Int() == guildId; });
        times.Remove(std::to_string(guildId));
    }
}

} // namespace

void TakeUpJoinAnswers(Call& call)
{
    if (IsInGuild(call))
        return;
    AnswerJoinRequests(call);
    // A guild that let her in is hers from this request on, its record laid in as a join of hers lays it.
    if (IsInGuild(call))
        KeepGuildRecord(call);
}

namespace {

/// Lets the player in at once where the guild needs no approval; else records the request for its leaders. A guild
/// whose rule asks more power than her unit has refuses her either way, as every guild does below the rank that
/// joining takes, and one whose members play in another world group.
JsonValue JoinGuild(Call& call)
{
    if (IsInGuild(call))
        throw Refusal{"Orvel.Guild.GuildAlreadyJoinedError"};
    const int guildId = call.body["guild_id"].Int();
    const JsonValue guild = FindGuild(call, guildId);
    if (call.Document("shared/player")["rank"].Long() < RankToJoinAGuild || !MeetsJoinCondition(call, guild) ||
        !IsOfHerWorldGroup(call, guildId))
        throw Refusal{"Orvel.Guild.NotFulfillJoinConditionError"};
    // A guild with as many members as its level lets in takes nobody more, nor a request that it could not answer.
    const JsonValue& info = guild["guild_info"];
    if (info["current_member_number"].Int() >= GuildMemberCapacity(call, info["level"].Int()))
        throw Refusal{"Orvel.Guild.FullGuildError"};
    const bool joins = !guild["join_settings"]["is_request_required"].Bool();
    if (joins) {
        EnterGuild(call, guild);
    } else if (IsLedByPlayer(call, guildId)) {
        // Its leader answers it herself.
        AskPlayersGuild(call, guildId);
        if (!IsRequested(call, guildId))
            RequestsSent(call).Items().push_back(guildId);
    } else if (!IsRequested(call, guildId)) {
        RequestsSent(call).Items().push_back(guildId);
        RequestedAt(call)[std::to_string(guildId)] = DateText(call.now);
    }
    return JsonValue::Object{
        {"guild", call.Document("shared/guild/role")}, {"guild_id_selected", guildId}, {"is_join_guild", joins}};
}

/// The guild's page. What happened since the last visit, the day's bonus and the rewards of a guild event that ended
/// among it, comes once; what they give goes to the present box then, as the page tells her.
JsonValue Info(Call& call)
{
    if (!IsInGuild(call))
        throw Refusal{"Orvel.Guild.GuildNotFoundError"};
    IsFragmentRequestable(call);
    // The gifts that members sent her since are waiting for her.
    ShowGuildBadges(call);
    JsonValue answer = call.Answer();
    // Its members are those whom its members' list shows, the server's players who came after her too.
    answer["guild"]["current_member_number"] = OwnGuildMemberCount(call);
    // The requests waiting are those the request list still holds, as accepting and declining leave it.
    answer["join_request_count"] = static_cast<int>(JoinRequestsOfHerGuild(call).size());
    // Her guild's leader is named as she is named now, when it is she; else its leader and message are the guild's
    // as all see them.
    if (call.Document("shared/guild/role")["role"] == JsonValue(GuildAdminRole)) {
        answer["guild_admin_name"] = call.Document("shared/player")["name"];
    } else {
        // A guild that only her documents tell of, as the sample's, is as they have it.
        if (const std::optional<JsonValue> guild =
                LookUpGuild(call, call.Document("shared/guild/role")["guild_id"].Int())) {
            answer["guild_admin_name"] = (*guild)["admin_name"];
            answer["guild_message"] = (*guild)["guild_message"];
        }
    }
    // The flower stands take a member's offerings from the day after she joined.
    answer["is_open_flower_stand"] = AreFlowerStandsOpenToHer(call);
    // Her backstage as it stands: the members in its slots, and its gauge as the backstage tells it.
    answer["backstage_slot_unit_count"] = BackstageSlotUnitCount(call);
    answer["backstage_gauge"] = call.player.Expand(PinnedBackstageGauge(call), call.now);
    // Before her documents are held here: the requests of the server's players are read from their own.
    answer["group_links"]["open_fragment_request_ids"] = OpenFragmentRequestIds(call);
    JsonValue& news = call.Document("shared/guild/news");
    // The stands' part of the day's bonus is what their unlocked effects give.
    if (const JsonValue* bonus = news.Find("received_daily_bonus"); bonus && (*bonus)["is_received"].Bool())
        news["received_daily_bonus"]["flower_stand_player_rewards"] = FlowerStandLoginBonus(call);
    // Fragments that others gave her are told as she holds them now, whatever she spent of them since.
    if (news.Find("group_links_modifies") && news["group_links_modifies"].Find("updated_items"))
        for (JsonValue& item : news["group_links_modifies"]["updated_items"].Items())
            if (static_cast<ItemType>(item["type"].Int()) == ItemType::group_links_card_fragment)
                item["after_quantity"] = Holding(call, ItemType::group_links_card_fragment, item["id"].Int());
    for (const auto& [key, value] : news.Members()) {
        // What changed on the collection boards goes inside their block.
        if (key == "group_links_modifies")
            answer["group_links"]["modifies"] = value;
        else
            answer[key] = value;
    }
    // The event ended before the day's bonus came, which is the newest.
    if (const JsonValue* events = news.Find("guild_event_rewards"); events && events->IsArray())
        for (const JsonValue& event : events->Items())
            if (!event["rewards"].Items().empty())
                SendPresents(call, event["rewards"],
                             fmt::format("Guild event reward, place {}.", event["ranking"].Int()));
    if (const JsonValue* bonus = news.Find("received_daily_bonus"); bonus && (*bonus)["is_received"].Bool()) {
        SendPresents(call, (*bonus)["flower_stand_player_rewards"], "Guild login bonus, from the flower stand.");
        SendPresents(call, (*bonus)["player_rewards"], "Guild login bonus.");
    }
    news = JsonValue::Object{};
    CountDeedInto(answer, call, Deed::GuildVisit);
    return answer;
}

JsonValue BattleList(Call& call)
{
    JsonValue answer = call.Answer();
    answer["gvg"] = LiveListWar(call);
    TellNoRaidOutsideAGuild(call, answer);
    return answer;
}

const Routes guildTopRoutes{{LiveListPath, BattleList},
                            {"/api/guild/list", SuggestGuilds},
                            {"/api/guild/detail", GuildDetail},
                            {"/api/guild/join", JoinGuild},
                            {"/api/guild/info", Info}};

/// The season is the master data's that holds the game's date. The document's stands where no row holds the date.
void TellSeasonOfDate(Call& call, JsonValue& war)
{
    if (const std::optional<WarSeason> season = WarSeasonAt(call, call.now))
        war["current_season"] = JsonValue::Object{
            {"id", season->id}, {"start_at", DateText(season->startAt)}, {"end_at", DateText(season->endAt)}};
}

} // namespace

void TellNoRaidOutsideAGuild(Call& call, JsonValue& answer)
{
    const JsonValue* told = std::as_const(answer).Find("guild_raid");
    if (IsInGuild(call) || !told || !told->IsObject())
        return;
    JsonValue& overview = answer["guild_raid"];
    overview["can_join_battle"] = false;
    overview["is_show_badge"] = false;
}

namespace {

/// The seasons, their dates read in the zone given.
std::vector<WarSeason> WarSeasons(const std::filesystem::path& answersDirectory, TimeSpan zone)
{
    std::vector<WarSeason> seasons;
    for (const MasterRow& row : MasterRows(answersDirectory, "guild_war.table", "GvgSeason")) {
        const DateTimeOffset start(DateTime::Parse(row.at("StartDate")), zone);
        seasons.push_back({.id = MasterInt(row, "Id"),
                           .startAt = start,
                           .endAt = start + TimeSpan::FromDays(7 * MasterInt(row, "TotalWeekNumber"))});
    }
    return Sorted(seasons, [](const WarSeason& a, const WarSeason& b) { return a.startAt < b.startAt; });
}

std::optional<WarSeason> WarSeasonAt(const std::filesystem::path& answersDirectory, DateTimeOffset at)
{
    return TryFirst(WarSeasons(answersDirectory, at.Offset()),
                    [&](const WarSeason& season) { return season.startAt <= at && at < season.endAt; });
}

} // namespace

std::vector<WarSeason> WarSeasons(Call& call)
{
    return WarSeasons(call.player.Directory(), call.now.Offset());
}

std::optional<WarSeason> WarSeasonAt(Call& call, DateTimeOffset at)
{
    return WarSeasonAt(call.player.Directory(), at.ToOffset(call.now.Offset()));
}

WarFavourites WarFavouritesAt(const std::filesystem::path& answersDirectory, DateTimeOffset at)
{
    WarFavourites favourites;
    const std::optional<WarSeason> season = WarSeasonAt(answersDirectory, at);
    if (!season)
        return favourites;
    const int week = WeekOfSeason(season->startAt, at);
    std::set<int> characters;
    std::set<int> groups;
    for (const MasterRow& row : MasterRows(answersDirectory, "guild_war.table", "GvgCharacterBonus"))
        if (MasterInt(row, "SeasonId") == season->id && MasterInt(row, "WeekNumber") == week) {
            characters.insert(MasterInt(row, "CharacterId"));
            groups.insert(MasterInt(row, "CharacterBonusGroupId"));
        }
    for (const MasterRow& row : MasterRows(answersDirectory, "guild_war.table", "GvgCharacterBonusEffect"))
        if (groups.contains(MasterInt(row, "CharacterBonusGroupId")) && row.at("ParameterType") == "max_hp" &&
            row.at("AddType") == "ratio")
            favourites.hpPercent += std::stod(row.at("Value")) * 100;
    // A look is of the character of the unit that wears it.
    const auto wornBy = [&](std::string_view units, std::string_view avatars, std::string_view wearer) {
        std::set<int> favoured;
        for (const MasterRow& unit : MasterRows(answersDirectory, "units.table", units))
            if (characters.contains(MasterInt(unit, "CharacterId")))
                favoured.insert(MasterInt(unit, "Id"));
        for (const MasterRow& avatar : MasterRows(answersDirectory, "units.table", avatars))
            if (favoured.contains(MasterInt(avatar, wearer)))
                favourites.avatars.insert(MasterInt(avatar, "Id"));
    };
    wornBy("MainUnit", "MainUnitAvatar", "WearableMainUnitId");
    wornBy("SubUnit", "SubUnitAvatar", "WearableSubUnitId");
    return favourites;
}

int WeekOfSeason(DateTimeOffset seasonStart, DateTimeOffset at)
{
    const int64_t week = TimeSpan::FromDays(7).Ticks();
    return static_cast<int>(std::max<int64_t>((at - seasonStart).Ticks(), 0) / week) + 1;
}

namespace {

/// Her own points in the war, this season and the last, and the point rewards that she has received: none.
void ClearOwnWarFigures(JsonValue& war)
{
    war["current_season_player_reward_ids"] = JsonValue::Array{};
    for (const char* points : {"current_season_total_tour_point", "previous_season_total_tour_point"})
        war[points] = 0;
}

} // namespace

JsonValue LiveListWar(Call& call)
{
    JsonValue war = call.player.Expand(call.player.Document(LiveListPath), call.now)["gvg"];
    TellSeasonOfDate(call, war);
    const bool isInGuild = IsInGuild(call);
    // Her guild's battle group.
    war["current_battle_group_id"] = BattleGroupOfGuild(call, call.Document("shared/guild/role")["guild_id"].Int()).id;
    if (!isInGuild || GuildJoinedOn(call).IsString()) {
        if (!isInGuild) {
            war["current_battle_group_id"] = 0;
            war["is_gvg_participant"] = false;
        }
        war["current_season_ranking"] = JsonValue();
        war["previous_season_ranking"] = JsonValue();
        ClearOwnWarFigures(war);
    } else if (IsSamplesPlayerAMate(call)) {
        // The sample's guild is hers as it was, but the points and rewards that its documents tell are its player's.
        ClearOwnWarFigures(war);
    }
    // The week of the season that the list tells, and what her guild earned in the week before this one.
    if (const JsonValue& season = war["current_season"]; season["start_at"].IsString())
        war["current_week_number"] = WeekOfSeason(DateTimeOffset::Parse(season["start_at"].String()), call.now);
    war["last_week_guild_point"] = GuildPointsLastWeek(call);
    return war;
}

} // namespace Orvel::StandIn
