#include "tools/standin/guilds.h"
#include "base/containers/collections.h"
#include "base/text/text.h"

#include "tools/standin/accounts.h"
#include "tools/standin/game_day.h"
#include "tools/standin/group_links.h"
#include "tools/standin/guild_records.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/other_players.h"
#include "tools/standin/player.h"
#include "tools/standin/ranked_guilds.h"
#include "tools/standin/unit_parameters.h"
#include "tools/standin/world_people.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orvel::StandIn {
namespace {

using Object = JsonValue::Object;
using Array = JsonValue::Array;

/// A member's log-in time is told anew once it is this old.
constexpr int LoginRefreshMinutes = 10;
/// The members of another guild that her list does not hold are numbered from here.
constexpr int OtherMemberIds = 100;
/// Of a player's entry among what all share: the role that her guild's leader gave her, until she takes it up.
constexpr const char* GivenRoleKey = "given_role";
/// The sample's player, the first account's character of the first world, in the sample's guild, whose documents
/// count her among its members already.
constexpr std::string_view SamplePlayerKey = "0/1";

JsonValue& Guilds(Call& call)
{
    JsonValue& guilds = call.accounts.shared["guilds"];
    if (!guilds.IsObject())
        guilds = Object{};
    for (const char* part : {"players", "founded", "stands", "event_points", "requests", "answers", "gifts"})
        if (!guilds[part].IsObject())
            guilds[part] = Object{};
    return guilds;
}

} // namespace

std::string PlayerKey(Call& call)
{
    const auto& players = call.accounts.Players();
    const auto found = std::ranges::find_if(players, [&](const Player& each) { return &each == &call.player; });
    return fmt::format("{}/{}", found - players.begin(), call.Document("shared/player")["world_id"].Int());
}

namespace {

std::string IdKey(int guildId)
{
    return std::to_string(guildId);
}

/// The stands at their start: none has experience, and one that another stand's level opens is closed.
Array StartingStands(Call& call)
{
    const JsonValue& rules = call.Document("shared/guild/flower_stand_rules");
    Array stands;
    for (const auto& [id, levels] : rules["levels"].Members()) {
        const int standId = std::stoi(id);
        const bool isLocked = std::ranges::any_of(
            rules["unlocks"].Items(), [&](const JsonValue& unlock) { return unlock["opens"].Int() == standId; });
        stands.push_back(Object{{"exp", 0}, {"flower_stand_id", standId}, {"is_locked", isLocked}});
    }
    return stands;
}

/// Whether some guild holds the id already.
bool IsHeld(Call& call, int guildId)
{
    return call.player.Has(fmt::format("shared/guild/others/{}", guildId)) || RankedGuild(guildId) ||
           Guilds(call)["founded"].Find(IdKey(guildId));
}

/// The sample's guild as its player's documents tell it now, without her, kept for all once it differs from what was.
void KeepSampleGuild(Call& call, JsonValue& guilds)
{
    const JsonValue& player = call.Document("shared/player");
    const JsonValue sampleId = SamplePlayerId(call.player);
    Array others;
    for (const JsonValue& member : call.Document("/api/guild/members")["guild_members"].Items()) {
        const JsonValue expanded = call.player.Expand(member, call.now);
        const bool isHers = (expanded["player_id"] == player["player_id"] || expanded["player_id"] == sampleId) &&
                            expanded["world_id"].Int() == player["world_id"].Int();
        // The other characters in it are among the server's players, as they are now.
        if (!isHers && !IsServersPlayer(call, expanded))
            others.push_back(member);
    }
    // As written, so that the times in it are told anew as each reads them.
    JsonValue kept = Object{{"guild_info", call.Document("shared/guild/info")},
                            {"guild_members", std::move(others)},
                            {"guild_message", call.Document("/api/guild/info")["guild_message"]},
                            {"join_settings", call.Document("shared/guild/join_settings")}};
    if (!(guilds["sample"] == kept))
        guilds["sample"] = std::move(kept);
}

/// Whether the sample's guild is as its player left it, so that she is one of the server's players in it.
bool IsSampleGuildKept(Call& call)
{
    return Guilds(call).Find("sample") != nullptr;
}

/// Her role in her guild from now, in her membership and in her row of its members' list.
void TakeRole(Call& call, int role)
{
    call.Document("shared/guild/role")["role"] = role;
    const JsonValue& player = call.Document("shared/player");
    for (JsonValue& listed : call.Document("/api/guild/members")["guild_members"].Items())
        if (const JsonValue shown = call.player.Expand(listed, call.now);
            shown["player_id"] == player["player_id"] && shown["world_id"] == player["world_id"])
            listed["role"] = role;
}

} // namespace

JsonValue ListedMember(const JsonValue& member)
{
    JsonValue listed = Object{};
    for (const char* key :
         {"id", "player_id", "world_id", "name", "rank", "role", "profile_icon_id", "profile_icon_frame_id"})
        listed[key] = member[key];
    return listed;
}

void ForgetGifts(Call& call)
{
    call.Document("/api/guild/info")["has_gift"] = false;
    call.Document("/api/guild/gift/receive/list") =
        JsonValue::Object{{"receive_gifts", JsonValue::Array{}}, {"receive_gifts_count", 0}};
}

JsonValue OwnGuildMember(Call& call, int role)
{
    const JsonValue& player = call.Document("shared/player");
    JsonValue member = Object{{"id", 1}};
    for (const char* key :
         {"player_id", "world_id", "name", "rank", "emblem_id", "profile_icon_id", "profile_icon_frame_id"})
        member[key] = player[key];
    member["role"] = role;
    member["deck_total_battle_point"] = DeckPower(call, JsonValue(StageDeckNumber));
    member["last_loggedin_at"] = DateText(call.now);
    return member;
}

int NextMemberId(const JsonValue::Array& members)
{
    int highest = 0;
    for (const JsonValue& member : members)
        if (const JsonValue* id = member.Find("id"))
            highest = std::max(highest, id->Int());
    return highest + 1;
}

void RequireGuildAdmin(Call& call)
{
    const JsonValue& membership = call.Document("shared/guild/role");
    if (membership["guild_id"].Int() != 0 && membership["role"].Int() != GuildAdminRole)
        throw Refusal{"Orvel.Guild.NotAdminError"};
}

void KeepGuildCurrent(Call& call)
{
    JsonValue& guilds = Guilds(call);
    const std::string key = PlayerKey(call);
    const JsonValue& membership = call.Document("shared/guild/role");
    const int guildId = membership["guild_id"].Int();
    JsonValue& page = call.Document("/api/flower_stand/overview");
    if (guildId == 0) {
        guilds["players"].Remove(key);
        // Out of any guild, she has no flower stands.
        page["flower_stands"] = Array{};
        return;
    }
    const JsonValue* entered = guilds["players"].Find(key);
    const bool wasInIt = entered && (*entered)["guild_id"].Int() == guildId;
    // A later device's player begins as a copy of the sample, whose documents make her the sample's guild's leader. A
    // guild has one leader, the sample's player: the copy comes into it as one of its plain members, and what the
    // guild won and received before she came (its events' results, the day's login bonus, its last rise), which the
    // sample's news tells its player, is none of hers, and nor are the offerings that the sample's player made today:
    // she came into it today, and its flower stands take hers from tomorrow. Nor are the requests to join other guilds
    // that the sample's player sent: she has asked none. Nor are the gifts that its members sent the sample's player,
    // nor the request for fragments that she made and what they gave to it.
    if (guildId == SampleGuildId && key != SamplePlayerKey && membership["role"].Int() == GuildAdminRole && !wasInIt) {
        TakeRole(call, GuildMemberRole);
        call.Document("shared/guild/news") = Object{};
        CloseFlowerStandsToday(call);
        call.Document("shared/guild/join_requests_sent")["guild_ids"] = Array{};
        ForgetGifts(call);
        LeaveBoardsOfOtherGuilds(call);
    }
    // A role that her guild's leader gave her since is hers.
    if (wasInIt && entered->Find(GivenRoleKey))
        TakeRole(call, (*entered)[GivenRoleKey].Int());
    // Her membership is of the world that she plays in it, whichever way she came into it: a guild of the sample's is
    // kept as of the sample's world, which is told to her as hers (see `WorldPeople`); one that a player founded, as
    // of her own.
    const JsonValue world =
        guildId >= FirstFoundedGuildId ? call.Document("shared/player")["world_id"] : JsonValue(SampleWorld);
    if (!(membership["world_id"] == world))
        call.Document("shared/guild/role")["world_id"] = world;
    if (key == SamplePlayerKey && guildId == SampleGuildId)
        KeepSampleGuild(call, guilds);
    JsonValue member = OwnGuildMember(call, membership["role"].Int());
    // Her log-in time moves on only now and then, so that what all share is not written anew at every request.
    if (const JsonValue* kept = guilds["players"].Find(key); kept && (*kept)["guild_id"].Int() == guildId) {
        JsonValue before = (*kept)["member"];
        const std::optional<DateTimeOffset> at = DateTimeOffset::TryParse(before["last_loggedin_at"].String());
        before["last_loggedin_at"] = member["last_loggedin_at"];
        if (before == member && at && *at > call.now.AddMinutes(-LoginRefreshMinutes))
            member["last_loggedin_at"] = (*kept)["member"]["last_loggedin_at"];
    }
    JsonValue entry = Object{{"guild_id", guildId}, {"member", std::move(member)}};
    // Its leader's message is what its page tells every member.
    if (membership["role"].Int() == GuildAdminRole)
        entry["guild_message"] = call.Document("/api/guild/info")["guild_message"];
    guilds["players"][key] = std::move(entry);
    // A guild that she founded and leads is as its page tells her.
    if (guilds["founded"].Find(IdKey(guildId)) && membership["role"].Int() == GuildAdminRole) {
        JsonValue& guild = guilds["founded"][IdKey(guildId)];
        guild["guild_info"] = call.player.Expand(call.Document("shared/guild/info"), call.now);
        guild["join_settings"] = call.player.Expand(call.Document("shared/guild/join_settings"), call.now);
        guild["guild_message"] = call.Document("/api/guild/info")["guild_message"];
    }
    if (const JsonValue& stands = FlowerStandsOf(call, guildId); !(page["flower_stands"] == stands))
        page["flower_stands"] = stands;
}

namespace {

/// The later of two times as the documents write them; the first when the second is not one.
JsonValue LaterTime(const JsonValue& first, const JsonValue& second)
{
    const auto read = [](const JsonValue& time) {
        return time.IsString() ? DateTimeOffset::TryParse(time.String()) : std::nullopt;
    };
    const std::optional<DateTimeOffset> one = read(first);
    const std::optional<DateTimeOffset> other = read(second);
    return other && (!one || *one < *other) ? second : first;
}

} // namespace

std::vector<std::pair<std::string, JsonValue>> OtherPlayersInGuildByKey(Call& call, int guildId)
{
    const std::string key = PlayerKey(call);
    std::vector<std::pair<std::string, JsonValue>> members;
    for (const auto& [who, entry] : Guilds(call)["players"].Members()) {
        // Until the sample's guild is kept, its documents count its own player among its members already.
        if (who == key || entry["guild_id"].Int() != guildId ||
            (who == SamplePlayerKey && guildId == SampleGuildId && !IsSampleGuildKept(call)))
            continue;
        JsonValue member = entry["member"];
        member["id"] = OtherMemberIds + static_cast<int>(members.size());
        // Her last log-in is her latest request, as the friend lists and the search tell it: the guild's record of her
        // moves on only now and then.
        if (IsCharacterHere(call, member["player_id"], member["world_id"]))
            member["last_loggedin_at"] =
                LaterTime(member["last_loggedin_at"],
                          ListedFigures(call, member["player_id"], member["world_id"])["last_loggedin_at"]);
        members.emplace_back(who, std::move(member));
    }
    return members;
}

Array OtherPlayersInGuild(Call& call, int guildId)
{
    Array members;
    for (auto& [who, member] : OtherPlayersInGuildByKey(call, guildId))
        members.push_back(std::move(member));
    return members;
}

bool IsSamplesPlayerAMate(Call& call)
{
    const JsonValue sample = JsonValue::Object{{"player_id", SamplePlayerId(call.player)}, {"world_id", 1}};
    return Any(OtherPlayersInGuild(call, call.Document("shared/guild/role")["guild_id"].Int()),
               [&](const JsonValue& member) { return IsRowOf(member, sample); });
}

bool IsTheSamplesPlayer(Call& call)
{
    return call.Document("shared/player")["player_id"] == SamplePlayerId(call.player);
}

bool SendGiftToPlayer(Call& call, const JsonValue& playerId, const JsonValue& worldId, JsonValue gift)
{
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    for (const auto& [who, member] : OtherPlayersInGuildByKey(call, guildId)) {
        if (!(member["player_id"] == playerId) || member["world_id"].Int() != worldId.Int())
            continue;
        gift["guild_id"] = guildId;
        JsonValue& waiting = Guilds(call)["gifts"][who];
        if (!waiting.IsArray())
            waiting = Array{};
        waiting.Items().push_back(std::move(gift));
        return true;
    }
    return false;
}

Array TakeGiftsSentToHer(Call& call)
{
    JsonValue& inbox = Guilds(call)["gifts"];
    const std::string key = PlayerKey(call);
    const JsonValue* waiting = inbox.Find(key);
    if (!waiting)
        return {};
    // A gift waits in the guild that it was sent in: one for a guild that she has left since is lost with it.
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    Array gifts;
    for (const JsonValue& gift : waiting->Items())
        if (guildId != 0 && gift["guild_id"].Int() == guildId)
            gifts.push_back(gift);
    inbox.Remove(key);
    return gifts;
}

int OwnGuildMemberCount(Call& call)
{
    const JsonValue::Array& listed = call.Document("/api/guild/members")["guild_members"].Items();
    int count = static_cast<int>(listed.size());
    for (const JsonValue& other : OtherPlayersInGuild(call, call.Document("shared/guild/role")["guild_id"].Int()))
        count += Any(listed,
                     [&](const JsonValue& member) {
                         return member["player_id"] == other["player_id"] &&
                                member["world_id"].Int() == other["world_id"].Int();
                     })
                     ? 0
                     : 1;
    return count;
}

bool GiveRoleToPlayer(Call& call, int guildId, const JsonValue& playerId, const JsonValue& worldId, int role)
{
    const std::string key = PlayerKey(call);
    for (auto& [who, entry] : Guilds(call)["players"].Members()) {
        JsonValue& member = entry["member"];
        if (who == key || entry["guild_id"].Int() != guildId || member["player_id"] != playerId ||
            member["world_id"].Int() != worldId.Int())
            continue;
        member["role"] = role;
        entry[GivenRoleKey] = role;
        return true;
    }
    return false;
}

std::optional<JsonValue> LeaderAmongPlayers(Call& call, int guildId)
{
    for (const auto& [who, entry] : Guilds(call)["players"].Members())
        if (entry["guild_id"].Int() == guildId && entry["member"]["role"].Int() == GuildAdminRole) {
            JsonValue leader = ListedMember(entry["member"]);
            leader["guild_message"] = entry["guild_message"];
            return leader;
        }
    return std::nullopt;
}

int NewGuildId(Call& call)
{
    JsonValue& guilds = Guilds(call);
    int id = std::max(guilds["next_id"].IsNumber() ? guilds["next_id"].Int() : 0, FirstFoundedGuildId);
    while (IsHeld(call, id))
        ++id;
    guilds["next_id"] = id + 1;
    guilds["founded"][IdKey(id)] = Object{};
    return id;
}

bool IsGuildNameTaken(Call& call, std::string_view name)
{
    std::vector<int> ids{SampleGuildId};
    const JsonValue directory = call.player.Expand(call.Document("shared/guild/directory"), call.now);
    for (const JsonValue& guild : directory["guilds"].Items())
        ids.push_back(guild["guild_info"]["guild_id"].Int());
    for (int place = 1; place <= RankedGuildCount; ++place)
        ids.push_back(RankedGuildId(place));
    for (const int id : FoundedGuildIds(call))
        ids.push_back(id);
    const int own = call.Document("shared/guild/role")["guild_id"].Int();
    return std::ranges::any_of(ids, [&](int id) {
        const std::optional<JsonValue> info = id != own ? GuildInfoOf(call, id) : std::nullopt;
        return info && (*info)["name"].IsString() && ToLower(Trim((*info)["name"].String())) == ToLower(Trim(name));
    });
}

std::optional<JsonValue> FoundedGuild(Call& call, int guildId)
{
    const JsonValue* kept = Guilds(call)["founded"].Find(IdKey(guildId));
    if (!kept || !(*kept)["guild_info"].IsObject())
        return std::nullopt;
    JsonValue guild = *kept;
    // Its members are the server's players in it, who are all that it has.
    int count = 0;
    for (const auto& [who, entry] : Guilds(call)["players"].Members())
        count += entry["guild_id"].Int() == guildId ? 1 : 0;
    // One that nobody is in any more is no guild, as a state kept before its last leader disbanded it may hold.
    if (count == 0)
        return std::nullopt;
    guild["guild_info"]["current_member_number"] = count;
    const std::optional<JsonValue> leader = LeaderAmongPlayers(call, guildId);
    guild["admin_name"] = leader ? (*leader)["name"] : JsonValue("");
    guild["guild_members"] = Array{};
    guild["is_suggested"] = false;
    return guild;
}

std::optional<JsonValue> KeptSampleGuild(Call& call, int guildId)
{
    const JsonValue* kept = guildId == SampleGuildId ? Guilds(call).Find("sample") : nullptr;
    if (!kept)
        return std::nullopt;
    JsonValue guild = call.player.Expand(*kept, call.now);
    guild["guild_info"]["current_member_number"] = static_cast<int>(guild["guild_members"].Items().size());
    // A copy kept before it held the joining rule takes the sample's.
    if (!guild["join_settings"].IsObject()) {
        Player sample(call.player.Directory());
        guild["join_settings"] = sample.Expand(sample.Document("shared/guild/join_settings", call.now), call.now);
    }
    // Its leader, once its player has handed it over; while she leads it, she is among the server's players.
    const JsonValue* leader = guild["guild_members"].FindItem("role", JsonValue(GuildAdminRole));
    guild["admin_name"] = leader ? (*leader)["name"] : JsonValue("");
    guild["is_suggested"] = true;
    return guild;
}

std::vector<int> FoundedGuildIds(Call& call)
{
    std::vector<int> ids;
    for (const auto& [id, guild] : Guilds(call)["founded"].Members())
        if (guild["guild_info"].IsObject() && FoundedGuild(call, std::stoi(id)))
            ids.push_back(std::stoi(id));
    return ids;
}

void DisbandFoundedGuild(Call& call, int guildId)
{
    JsonValue& guilds = Guilds(call);
    if (!guilds["founded"].Find(IdKey(guildId)))
        return;
    // Kept empty, so that no guild founded later takes its id.
    guilds["founded"][IdKey(guildId)] = Object{};
    guilds["stands"].Remove(IdKey(guildId));
    guilds["requests"].Remove(IdKey(guildId));
}

int64_t PlayersDeckPower(Call& call, int guildId)
{
    int64_t power = 0;
    for (const auto& [who, entry] : Guilds(call)["players"].Members())
        if (entry["guild_id"].Int() == guildId)
            power += entry["member"]["deck_total_battle_point"].Long();
    return power;
}

int64_t GuildDeckPower(Call& call, int guildId)
{
    int64_t power = 0;
    if (guildId != 0 && guildId == call.Document("shared/guild/role")["guild_id"].Int()) {
        // Her list of members as its page shows it: she as she is now, and the server's players who are in it.
        const JsonValue members = OwnGuildMembers(call);
        for (const JsonValue& member : members["guild_members"].Items())
            power += member["deck_total_battle_point"].Long();
        return power;
    }
    if (FoundedGuild(call, guildId))
        return PlayersDeckPower(call, guildId);
    if (const std::optional<JsonValue> ranked = RankedGuild(guildId))
        for (const JsonValue& member : (*ranked)["guild_members"].Items())
            power += member["deck_total_battle_point"].Long();
    for (const JsonValue& member : OtherPlayersInGuild(call, guildId))
        power += member["deck_total_battle_point"].Long();
    return power;
}

std::optional<JsonValue> GuildInfoOf(Call& call, int guildId)
{
    if (guildId == 0)
        return std::nullopt;
    if (guildId == call.Document("shared/guild/role")["guild_id"].Int()) {
        JsonValue info = call.player.Expand(call.Document("shared/guild/info"), call.now);
        info["current_member_number"] = OwnGuildMemberCount(call);
        return info;
    }
    if (std::optional<JsonValue> founded = FoundedGuild(call, guildId)) {
        TellRecordedFigures(call, (*founded)["guild_info"]);
        return (*founded)["guild_info"];
    }
    // The server's players in it count among its members, as its pages count them; a guild that they are in has the
    // figures of its record.
    const auto withPlayers = [&](JsonValue info) {
        info["current_member_number"] =
            info["current_member_number"].Int() + static_cast<int>(OtherPlayersInGuild(call, guildId).size());
        TellRecordedFigures(call, info);
        return info;
    };
    if (const std::optional<JsonValue> ranked = RankedGuild(guildId))
        return withPlayers((*ranked)["guild_info"]);
    if (const std::optional<JsonValue> kept = KeptSampleGuild(call, guildId))
        return withPlayers((*kept)["guild_info"]);
    const std::string others = fmt::format("shared/guild/others/{}", guildId);
    if (call.player.Has(others))
        return withPlayers(call.player.Expand(call.Document(others), call.now));
    const JsonValue directory = call.player.Expand(call.Document("shared/guild/directory"), call.now);
    for (const JsonValue& guild : directory["guilds"].Items())
        if (guild["guild_info"]["guild_id"].Int() == guildId)
            return withPlayers(guild["guild_info"]);
    return std::nullopt;
}

void AddGuildEventPoints(Call& call, int eventId, int64_t points)
{
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    if (guildId == 0 || points <= 0)
        return;
    JsonValue& tally = Guilds(call)["event_points"][IdKey(eventId)];
    if (!tally.IsObject())
        tally = Object{};
    tally[IdKey(guildId)] = GuildEventPointsEarned(call, eventId, guildId) + points;
}

int64_t GuildEventPointsEarned(Call& call, int eventId, int guildId)
{
    const JsonValue* tally = Guilds(call)["event_points"].Find(IdKey(eventId));
    const JsonValue* earned = tally && tally->IsObject() ? tally->Find(IdKey(guildId)) : nullptr;
    return earned && earned->IsNumber() ? earned->Long() : 0;
}

JsonValue& FlowerStandsOf(Call& call, int guildId)
{
    JsonValue& stands = Guilds(call)["stands"][IdKey(guildId)];
    if (!stands.IsArray()) {
        const std::string sample = fmt::format("shared/guild/flower_stands/{}", guildId);
        stands = call.player.Has(sample) ? call.player.Expand(call.player.Document(sample), call.now)
                                         : JsonValue(StartingStands(call));
    }
    return stands;
}

bool IsServersPlayer(Call& call, const JsonValue& row)
{
    if (!row.IsObject())
        return false;
    return Any(Guilds(call)["players"].Members(), [&](const auto& entry) {
        const JsonValue* member = entry.second.IsObject() ? entry.second.Find("member") : nullptr;
        return member && member->IsObject() && (*member)["player_id"] == row["player_id"] &&
               (*member)["world_id"].Int() == row["world_id"].Int();
    });
}

JsonValue OwnSampleId(Call& call)
{
    JsonValue sampleId = SamplePlayerId(call.player);
    const bool isTheSamples = &call.player == &call.accounts.FirstPlayer();
    if (!isTheSamples && IsServersPlayer(call, JsonValue::Object{{"player_id", sampleId}, {"world_id", SampleWorld}}))
        return JsonValue();
    return sampleId;
}

int WorldGroupOf(Call& call, int worldId)
{
    for (const MasterRow& row : MasterRows(call.player, "settings.table", "World"))
        if (MasterInt(row, "Id") == worldId)
            return MasterInt(row, "WorldGroupId");
    return 0;
}

int GuildWorldGroup(Call& call, int guildId)
{
    const std::string key = PlayerKey(call);
    for (const auto& [who, entry] : Guilds(call)["players"].Members())
        if (who != key && entry["guild_id"].Int() == guildId)
            if (const int group = WorldGroupOf(call, entry["member"]["world_id"].Int()); group != 0)
                return group;
    return 0;
}

bool IsLedByPlayer(Call& call, int guildId)
{
    return LeaderAmongPlayers(call, guildId).has_value();
}

void AskPlayersGuild(Call& call, int guildId)
{
    JsonValue& asked = Guilds(call)["requests"][IdKey(guildId)];
    if (!asked.IsObject())
        asked = Object{};
    JsonValue row = ListedMember(OwnGuildMember(call, GuildMemberRole));
    row.Remove("id");
    row.Remove("role");
    row["deck_total_battle_point"] = DeckPower(call, JsonValue(StageDeckNumber));
    asked[PlayerKey(call)] = std::move(row);
    Guilds(call)["answers"].Remove(PlayerKey(call));
}

void WithdrawPlayersRequests(Call& call)
{
    const std::string key = PlayerKey(call);
    for (auto& [guildId, asked] : Guilds(call)["requests"].Members())
        if (asked.IsObject() && asked.Find(key))
            asked.Remove(key);
    Guilds(call)["answers"].Remove(key);
}

std::optional<bool> TakePlayersAnswer(Call& call, int guildId)
{
    JsonValue& answers = Guilds(call)["answers"];
    const std::string key = PlayerKey(call);
    const JsonValue* answer = answers.Find(key);
    if (!answer || (*answer)["guild_id"].Int() != guildId)
        return std::nullopt;
    const bool accepted = (*answer)["accepted"].Bool();
    answers.Remove(key);
    return accepted;
}

void TakeUpPlayersRequests(Call& call, JsonValue::Array& requests)
{
    const JsonValue* asked = Guilds(call)["requests"].Find(IdKey(call.Document("shared/guild/role")["guild_id"].Int()));
    const auto isAsking = [&](const JsonValue& row) {
        return asked && asked->IsObject() && Any(asked->Members(), [&](const auto& each) {
                   return each.second["player_id"] == row["player_id"] &&
                          each.second["world_id"].Int() == row["world_id"].Int();
               });
    };
    std::erase_if(requests, [&](const JsonValue& row) {
        return row["join_request_id"].Int() >= PlayersRequestIds && !isAsking(row);
    });
    if (!asked || !asked->IsObject())
        return;
    int next = PlayersRequestIds;
    for (const JsonValue& row : requests)
        next = std::max(next, static_cast<int>(row["join_request_id"].Int()) + 1);
    for (const auto& [who, row] : asked->Members()) {
        const bool listed = Any(requests, [&](const JsonValue& each) {
            return each["join_request_id"].Int() >= PlayersRequestIds && each["player_id"] == row["player_id"] &&
                   each["world_id"].Int() == row["world_id"].Int();
        });
        if (listed)
            continue;
        JsonValue request = row;
        request["join_request_id"] = next++;
        requests.push_back(std::move(request));
    }
}

std::optional<std::string> AnswerPlayersRequest(Call& call, const JsonValue& request, bool accepted)
{
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    JsonValue& asked = Guilds(call)["requests"][IdKey(guildId)];
    if (!asked.IsObject() || request["join_request_id"].Int() < PlayersRequestIds)
        return std::nullopt;
    for (const auto& [who, row] : asked.Members())
        if (row["player_id"] == request["player_id"] && row["world_id"].Int() == request["world_id"].Int()) {
            Guilds(call)["answers"][who] = Object{{"guild_id", guildId}, {"accepted", accepted}};
            std::string key = who;
            asked.Remove(key);
            return key;
        }
    return std::nullopt;
}

void LeaveHerGuild(Call& call)
{
    const JsonValue& membership = call.Document("shared/guild/role");
    const int guildId = membership["guild_id"].Int();
    const bool disbands = guildId >= FirstFoundedGuildId && membership["role"].Int() == GuildAdminRole;
    if (disbands && !OtherPlayersInGuild(call, guildId).empty())
        throw Refusal{"Orvel.Guild.NotEmptyGuildError"};
    ForgetGifts(call);
    call.Document("shared/guild/role")["guild_id"] = 0;
    KeepGuildCurrent(call);
    if (disbands)
        DisbandFoundedGuild(call, guildId);
}

namespace {

/// Who takes a guild over from its leader among these members: its first sub-leader, else its first member.
const JsonValue* Heir(const Array& members)
{
    if (members.empty())
        return nullptr;
    const auto sub = std::ranges::find_if(
        members, [](const JsonValue& member) { return member["role"].Int() == GuildSubAdminRole; });
    return sub != members.end() ? &*sub : &members.front();
}

} // namespace

void HandOverHerGuild(Call& call)
{
    const JsonValue& membership = call.Document("shared/guild/role");
    const int guildId = membership["guild_id"].Int();
    if (guildId == 0 || membership["role"].Int() != GuildAdminRole)
        return;
    // One of the server's players first, whose own state and lists follow the role given; else one of her list's
    // members other than she, whom the guild's record names from then on.
    const Array players = OtherPlayersInGuild(call, guildId);
    if (const JsonValue* heir = Heir(players)) {
        GiveRoleToPlayer(call, guildId, (*heir)["player_id"], (*heir)["world_id"], GuildAdminRole);
    } else {
        const JsonValue& player = call.Document("shared/player");
        const JsonValue sampleId = SamplePlayerId(call.player);
        Array& listed = call.Document("/api/guild/members")["guild_members"].Items();
        Array others;
        std::vector<size_t> places;
        for (size_t place = 0; place < listed.size(); ++place) {
            const JsonValue shown = call.player.Expand(listed[place], call.now);
            const bool isHers = (shown["player_id"] == player["player_id"] || shown["player_id"] == sampleId) &&
                                shown["world_id"].Int() == player["world_id"].Int();
            if (!isHers && !IsServersPlayer(call, shown)) {
                others.push_back(shown);
                places.push_back(place);
            }
        }
        const JsonValue* member = Heir(others);
        if (!member)
            return;
        listed[places[static_cast<size_t>(member - others.data())]]["role"] = GuildAdminRole;
    }
    TakeRole(call, GuildMemberRole);
    KeepGuildCurrent(call);
}

void ActAsPlayer(Call& call, const std::string& key, const std::function<void(Call&)>& act)
{
    const size_t slash = key.find('/');
    if (slash == std::string::npos)
        return;
    const size_t index = std::stoul(key.substr(0, slash));
    const int world = std::stoi(key.substr(slash + 1));
    std::deque<Player>& players = call.accounts.Players();
    if (index >= players.size())
        return;
    Player& player = players[index];
    const int playing = player.World();
    if (playing != world && !player.HasPutAway(world))
        return;
    player.SwitchWorld(world);
    {
        Call hers{call.request, JsonValue::Object{}, player, call.accounts, call.now, call.contentUrl};
        act(hers);
    }
    player.SwitchWorld(playing);
}

bool SendPlayerAway(Call& call, int guildId, const JsonValue& playerId, const JsonValue& worldId)
{
    const std::string key = PlayerKey(call);
    JsonValue& players = Guilds(call)["players"];
    for (const auto& [who, entry] : players.Members())
        if (who != key && entry["guild_id"].Int() == guildId && entry["member"]["player_id"] == playerId &&
            entry["member"]["world_id"].Int() == worldId.Int()) {
            const std::string away = who;
            players.Remove(away);
            // One of the accounts' characters is out of it in her own state too, at once: a restart before her next
            // request, which lists every character whose state holds a guild among its members, would bring her back.
            ActAsPlayer(call, away, [guildId](Call& hers) {
                JsonValue& membership = hers.Document("shared/guild/role");
                if (membership["guild_id"].Int() != guildId)
                    return;
                membership["guild_id"] = 0;
                ForgetGifts(hers);
                KeepGuildRecord(hers);
                KeepGuildCurrent(hers);
            });
            return true;
        }
    return false;
}

JsonValue::Array JoinRequestsOfHerGuild(Call& call)
{
    const JsonValue& membership = call.Document("shared/guild/role");
    const int guildId = membership["guild_id"].Int();
    if (guildId == 0)
        return {};
    if (membership["role"].Int() == GuildAdminRole) {
        DrawGuildSeekers(call);
        return call.player.Expand(call.Document("/api/guild/join_request/list"), call.now)["join_requests"].Items();
    }
    std::optional<std::string> leader;
    const std::string key = PlayerKey(call);
    for (const auto& [who, entry] : Guilds(call)["players"].Members())
        if (who != key && entry["guild_id"].Int() == guildId && entry["member"]["role"].Int() == GuildAdminRole)
            leader = who;
    JsonValue::Array requests;
    if (leader)
        ActAsPlayer(call, *leader, [&](Call& hers) {
            if (hers.Document("shared/guild/role")["guild_id"].Int() != guildId)
                return;
            DrawGuildSeekers(hers);
            requests =
                hers.player.Expand(hers.Document("/api/guild/join_request/list"), hers.now)["join_requests"].Items();
        });
    return requests;
}

bool IsGuildMate(Call& call, const JsonValue& player)
{
    if (call.Document("shared/guild/role")["guild_id"].Int() == 0)
        return false;
    const JsonValue members = call.player.Expand(call.Document("/api/guild/members"), call.now)["guild_members"];
    return Any(members.Items(), [&](const JsonValue& member) {
        return member["player_id"] == player["player_id"] && member["world_id"].Int() == player["world_id"].Int();
    });
}

int GuildMemberCapacity(Call& call, int level)
{
    for (const MasterRow& row : MasterRows(call.player, "guild.table", "GuildLevel"))
        if (MasterInt(row, "Level") == level)
            return MasterInt(row, "MaxMemberNumber");
    return 0;
}

} // namespace Orvel::StandIn
