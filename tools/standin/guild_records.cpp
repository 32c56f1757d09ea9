#include "tools/standin/guild_records.h"

#include "tools/standin/accounts.h"
#include "tools/standin/game_day.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
#include "tools/standin/other_players.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

namespace Orvel::StandIn {
namespace {

/// The kinds of the war's tour messages that the guild's leader has switched off for it.
constexpr std::string_view RecordedTourMessages = "/api/guild/gvg/notification/list";
/// The guild's documents, whole: its information, its raid's standings of today and of the other periods, and the tour
/// messages that it hears.
constexpr std::string_view RecordedDocuments[] = {"shared/guild/info", "/api/guild_raid/ranking/guild/list",
                                                  "/api/guild_raid/ranking/player/list", "shared/guild/raid_rankings",
                                                  RecordedTourMessages};
/// Of the raid's status, what is the guild's: the boss and its damage, the history and the day's bests. Its info, her
/// best of the day among them included, is hers.
constexpr std::string_view RecordedRaidStatus = "/api/guild_raid/status";
constexpr const char* RecordedStatus[] = {"boss", "damage_logs", "daily_max_damage_rankings"};
constexpr const char* RecordedNotes[] = {RaidDayNote,   RaidWeekNote,       RaidPacesNote,   RaidBegunByGuildNote,
                                         QuotasMetNote, PlacesRewardedNote, UntoldPlacesNote};
/// The guild's list of members, of which the record holds when each of the others than the server's players and the
/// sample's people was last logged in, as its members' lists tell them.
constexpr std::string_view RecordedMembers = "/api/guild/members";
/// Her notes' tally of the guild points that her guilds earned by the war's week, by guild: her guild's is its own.
constexpr const char* RecordedPointsNote = "guild_points_by_week";
/// Her notes: the guild whose record her documents held as this request began.
constexpr const char* RecordOfNote = "guild_record_of";
constexpr int RecordsSampleGuild = 1;

JsonValue& AllGuildRecords(Call& call)
{
    JsonValue& records = call.accounts.shared["guild_records"];
    if (!records.IsObject())
        records = JsonValue::Object{};
    return records;
}

JsonValue* GuildRecordOf(Call& call, int guildId)
{
    if (guildId == 0)
        return nullptr;
    JsonValue& records = AllGuildRecords(call);
    if (!records.Find(std::to_string(guildId)))
        return nullptr;
    return &records[std::to_string(guildId)];
}

int RecordedGuildId(Call& call)
{
    return call.Document("shared/guild/role")["guild_id"].Int();
}

/// Whether a row of a guild's list of members is hers: by her id and world, or, in the sample's documents, by the id
/// that they give their player.
bool IsOwnMemberRow(const JsonValue& row, const JsonValue& player, const JsonValue& sampleId)
{
    return IsRowOf(row, player) ||
           (row["player_id"] == sampleId && row["world_id"].Int() == player["world_id"].Int() && sampleId.IsString());
}

JsonValue::Array* RecordedMemberRows(JsonValue* record)
{
    const JsonValue* members = record ? record->Find("members") : nullptr;
    return members && members->IsArray() ? &(*record)["members"].Items() : nullptr;
}

/// The guild's list of members takes hers as she is in it, at its head where she is new to it.
void AddOwnRow(JsonValue::Array& rows, const JsonValue& row, const JsonValue& player, const JsonValue& sampleId)
{
    if (std::ranges::none_of(rows, [&](const JsonValue& each) { return IsOwnMemberRow(each, player, sampleId); }))
        rows.insert(rows.begin(), row);
}

/// Her place and score in a players' standings, as its rows stand.
void TellHerPlaceIn(JsonValue& standings, const JsonValue& player)
{
    if (!standings.IsObject() || !standings["rankings"].IsArray())
        return;
    standings["info"]["ranking"] = 0;
    standings["info"]["score"] = 0;
    for (int place = 1; const JsonValue& row : standings["rankings"].Items()) {
        if (IsRowOf(row, player)) {
            standings["info"]["ranking"] = place;
            standings["info"]["score"] = row["score"];
        }
        ++place;
    }
}

/// Her own standing where her guild's record told another member's.
void TellHerStandingsFromRecord(Call& call)
{
    const JsonValue player = call.Document("shared/player");
    TellHerPlaceIn(call.Document("/api/guild_raid/ranking/player/list"), player);
    JsonValue& kept = call.Document("shared/guild/raid_rankings");
    if (kept.IsObject() && kept["player"].IsObject())
        for (auto& [period, standings] : kept["player"].Members())
            TellHerPlaceIn(standings, player);
    JsonValue& status = call.Document(RecordedRaidStatus);
    if (!status["my_daily_max_damage_ranking"].IsObject() || !status["daily_max_damage_rankings"].IsArray())
        return;
    int ranking = 0;
    for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
        if (IsRowOf(row["attack_player"], player))
            ranking = row["ranking"].Int();
    status["my_daily_max_damage_ranking"]["ranking"] = ranking;
}

/// Her documents and notes take up the record.
void LayInRecord(Call& call, int guildId, const JsonValue& record)
{
    const int levelBefore = call.Document("shared/guild/info")["level"].Int();
    for (const std::string_view name : RecordedDocuments)
        if (const JsonValue* kept = record["documents"].Find(name))
            call.Document(name) = *kept;
    JsonValue& status = call.Document(RecordedRaidStatus);
    for (const char* part : RecordedStatus)
        if (const JsonValue* kept = record["status"].Find(part))
            status[part] = *kept;
    for (const char* note : RecordedNotes) {
        if (const JsonValue* kept = record["notes"].Find(note))
            call.player.notes[note] = *kept;
        else
            call.player.notes.Remove(note);
    }
    // The guild's list of members is all of theirs: whom its leader sent away, let in or gave a role is so for her.
    if (const JsonValue* rows = record.Find("members"); rows && rows->IsArray()) {
        const JsonValue player = call.Document("shared/player");
        const JsonValue sampleId = OwnSampleId(call);
        JsonValue::Array members = rows->Items();
        JsonValue& membership = call.Document("shared/guild/role");
        const auto own =
            std::ranges::find_if(members, [&](const JsonValue& row) { return IsOwnMemberRow(row, player, sampleId); });
        if (own == members.end()) {
            JsonValue mine = OwnGuildMember(call, membership["role"].Int());
            mine["id"] = NextMemberId(members);
            members.insert(members.begin(), std::move(mine));
        } else if ((*own)["role"].Int() > 0) {
            membership["role"] = (*own)["role"];
        }
        call.Document(RecordedMembers)["guild_members"] = std::move(members);
    }
    if (const JsonValue* logins = record.Find("member_logins"); logins && logins->IsObject()) {
        const JsonValue player = call.Document("shared/player");
        for (JsonValue& member : call.Document(RecordedMembers)["guild_members"].Items()) {
            const JsonValue expanded = call.player.Expand(member, call.now);
            const std::string key = fmt::format("{}/{}", expanded["player_id"].String(), expanded["world_id"].Int());
            if (const JsonValue* at = logins->Find(key); at && !IsRowOf(expanded, player))
                member["last_loggedin_at"] = *at;
        }
    }
    if (const JsonValue* points = record.Find("points_by_week")) {
        JsonValue& tally = call.player.notes[RecordedPointsNote];
        if (!tally.IsObject())
            tally = JsonValue::Object{};
        tally[std::to_string(guildId)] = *points;
    }
    // A level that another member's deeds raised is news to her too.
    if (call.Document("shared/guild/info")["level"].Int() > levelBefore && levelBefore > 0)
        call.Document("shared/guild/news")["is_guild_leveled_up"] = true;
    TellHerStandingsFromRecord(call);
}

/// The record takes what her documents and notes hold of the guild.
void StoreRecord(Call& call, int guildId)
{
    JsonValue record = JsonValue::Object{
        {"documents", JsonValue::Object{}}, {"status", JsonValue::Object{}}, {"notes", JsonValue::Object{}}};
    for (const std::string_view name : RecordedDocuments)
        if (call.player.Has(name))
            record["documents"][name] = call.player.Expand(call.Document(name), call.now);
    const JsonValue status = call.player.Expand(call.Document(RecordedRaidStatus), call.now);
    for (const char* part : RecordedStatus)
        if (const JsonValue* value = status.Find(part))
            record["status"][part] = *value;
    for (const char* note : RecordedNotes)
        if (const JsonValue* value = call.player.notes.Find(note); value && !value->IsNull())
            record["notes"][note] = *value;
    const JsonValue player = call.Document("shared/player");
    const JsonValue members = call.player.Expand(call.Document(RecordedMembers), call.now);
    JsonValue logins = JsonValue::Object{};
    for (const JsonValue& member : members["guild_members"].Items())
        if (member["player_id"].IsString() && !IsRowOf(member, player) && !IsServersPlayer(call, member) &&
            !IsSamplePersonWithFigures(call, member["player_id"]))
            logins[fmt::format("{}/{}", member["player_id"].String(), member["world_id"].Int())] =
                member["last_loggedin_at"];
    record["member_logins"] = std::move(logins);
    record["members"] = members["guild_members"];
    if (const JsonValue* tally = call.player.notes.Find(RecordedPointsNote); tally && tally->IsObject())
        if (const JsonValue* points = tally->Find(std::to_string(guildId)))
            record["points_by_week"] = *points;
    JsonValue& kept = AllGuildRecords(call)[std::to_string(guildId)];
    if (!(kept == record))
        kept = std::move(record);
}

/// A record begun from her copy of the guild. Where her copy is the guild's from before, as a player kept before guilds
/// had records holds it, its raid is begun where hers was of this guild, or the sample player's of her guild from
/// before; in a guild that she comes into, nobody has begun it.
void BeginRecord(Call& call, int guildId, bool isHersFromBefore)
{
    const JsonValue& begun = call.player.notes[RaidBegunNote];
    const bool isSamplesRaid = guildId == RecordsSampleGuild && !GuildJoinedOn(call).IsString();
    call.player.notes[RaidBegunByGuildNote] = isHersFromBefore && (begun == JsonValue(guildId) || isSamplesRaid);
    // An older build wrote her attacks without her world: they are hers, of the world she plays.
    if (isHersFromBefore) {
        const JsonValue player = call.Document("shared/player");
        JsonValue& status = call.Document(RecordedRaidStatus);
        const auto stamp = [&](JsonValue& row) {
            JsonValue& attacker = row["attack_player"];
            if (attacker.IsObject() && attacker["player_id"] == player["player_id"] && !attacker.Find("world_id"))
                attacker["world_id"] = player["world_id"];
        };
        for (const char* list : {"damage_logs", "daily_max_damage_rankings"})
            if (const JsonValue* rows = status.Find(list); rows && rows->IsArray())
                for (JsonValue& row : status[list].Items())
                    stamp(row);
        if (const JsonValue* mine = status.Find("my_daily_max_damage_ranking"); mine && mine->IsObject())
            stamp(status["my_daily_max_damage_ranking"]);
    }
    // The quotas and the places that another guild met are none of this one's.
    for (const char* note : {QuotasMetNote, PlacesRewardedNote, UntoldPlacesNote})
        call.player.notes.Remove(note);
    StoreRecord(call, guildId);
}

} // namespace

bool IsRowOf(const JsonValue& row, const JsonValue& player)
{
    const auto worldOf = [](const JsonValue& each) {
        const JsonValue* world = each.Find("world_id");
        return world && world->IsNumber() ? world->Int() : 1;
    };
    return row.IsObject() && row["player_id"] == player["player_id"] && worldOf(row) == worldOf(player);
}

namespace {

/// She is none of the guild's members any more, as its list tells them.
void LeaveRecord(Call& call, int guildId)
{
    if (JsonValue::Array* rows = RecordedMemberRows(GuildRecordOf(call, guildId))) {
        const JsonValue player = call.Document("shared/player");
        const JsonValue sampleId = OwnSampleId(call);
        std::erase_if(*rows, [&](const JsonValue& row) { return IsOwnMemberRow(row, player, sampleId); });
    }
}

/// Whether the guild's list of members, which she was in at her last request, holds her no more: its leader sent her
/// away.
bool IsSentAway(Call& call, int guildId)
{
    const JsonValue* held = call.player.notes.Find(RecordOfNote);
    const JsonValue::Array* rows = RecordedMemberRows(GuildRecordOf(call, guildId));
    if (!held || held->Int() != guildId || !rows)
        return false;
    const JsonValue player = call.Document("shared/player");
    const JsonValue sampleId = OwnSampleId(call);
    return std::ranges::none_of(*rows, [&](const JsonValue& row) { return IsOwnMemberRow(row, player, sampleId); });
}

} // namespace

void TakeUpGuildRecord(Call& call)
{
    const int guildId = RecordedGuildId(call);
    if (guildId == 0) {
        call.player.notes.Remove(RecordOfNote);
        return;
    }
    // Sent away, she is in no guild: its pages tell her so, as the client's dialogs of one purged expect. The gifts
    // that waited for her there stay with it, as when she leaves.
    if (IsSentAway(call, guildId)) {
        call.Document("shared/guild/role")["guild_id"] = 0;
        ForgetGifts(call);
        call.player.notes.Remove(RecordOfNote);
        return;
    }
    if (const JsonValue* record = GuildRecordOf(call, guildId))
        LayInRecord(call, guildId, *record);
    else
        BeginRecord(call, guildId, true);
    call.player.notes[RecordOfNote] = guildId;
}

void KeepGuildRecord(Call& call)
{
    const int guildId = RecordedGuildId(call);
    const JsonValue* held = call.player.notes.Find(RecordOfNote);
    const bool wasHeld = held && held->Int() == guildId;
    // Gone from the guild that she was in, she is gone from its list.
    if (held && held->Int() != guildId)
        LeaveRecord(call, held->Int());
    if (guildId == 0) {
        call.player.notes.Remove(RecordOfNote);
        return;
    }
    if (wasHeld) {
        StoreRecord(call, guildId);
        return;
    }
    // She came into the guild with this request.
    if (const JsonValue* record = GuildRecordOf(call, guildId)) {
        LayInRecord(call, guildId, *record);
        StoreRecord(call, guildId);
    } else {
        BeginRecord(call, guildId, false);
    }
    call.player.notes[RecordOfNote] = guildId;
}

void KeepEditedGuildRecord(Accounts& accounts, Player& player, std::string_view document, DateTimeOffset now)
{
    if (std::ranges::find(RecordedDocuments, document) == std::end(RecordedDocuments) &&
        document != RecordedRaidStatus && document != RecordedMembers)
        return;
    const Request none{};
    const std::string noContent;
    Call call{none, JsonValue::Object{}, player, accounts, now, noContent};
    const JsonValue* held = player.notes.Find(RecordOfNote);
    if (const int guildId = RecordedGuildId(call); guildId != 0 && held && held->Int() == guildId)
        StoreRecord(call, guildId);
}

namespace {

/// Each character's list of her guild's members, kept before the list was the guild's, becomes its record's: a record
/// that lists no members takes the list of one of them, every character in the guild stands in it (none is taken for
/// sent away), and one who is no longer in it is gone from it.
/// Visits each character of each account as a call of hers at this time, the one that she plays last, as she is left.
void ForEachCharacter(Accounts& accounts, DateTimeOffset now, const std::function<void(Call&, int world)>& visit)
{
    const Request none{};
    const std::string noContent;
    for (Player& player : accounts.Players()) {
        std::vector<int> worlds = player.PutAwayWorlds();
        worlds.push_back(player.World());
        for (const int world : worlds) {
            if (player.World() != world)
                player.SwitchWorld(world);
            Call call{none, JsonValue::Object{}, player, accounts, now, noContent};
            visit(call, world);
        }
    }
}

void TakeUpKeptMemberLists(Accounts& accounts, DateTimeOffset now)
{
    std::vector<std::pair<JsonValue, int>> characters;
    ForEachCharacter(accounts, now, [&](Call& call, int) {
        const JsonValue self = call.Document("shared/player");
        const int guildId = RecordedGuildId(call);
        characters.emplace_back(self, guildId);
        JsonValue* record = GuildRecordOf(call, guildId);
        if (!record)
            return;
        const JsonValue own = call.player.Expand(call.Document(RecordedMembers), now)["guild_members"];
        JsonValue::Array* rows = RecordedMemberRows(record);
        if (!rows) {
            (*record)["members"] = own;
            return;
        }
        const JsonValue sampleId = OwnSampleId(call);
        for (const JsonValue& row : own.Items())
            if (IsOwnMemberRow(row, self, sampleId)) {
                AddOwnRow(*rows, row, self, sampleId);
                break;
            }
    });
    JsonValue& records = accounts.shared["guild_records"];
    if (!records.IsObject())
        return;
    for (auto& [id, record] : records.Members())
        if (JsonValue::Array* rows = RecordedMemberRows(&record))
            std::erase_if(*rows, [&](const JsonValue& row) {
                return std::ranges::any_of(characters, [&](const auto& character) {
                    return IsRowOf(row, character.first) && std::to_string(character.second) != id;
                });
            });
}

} // namespace

void TakeUpKeptGuildCopies(Accounts& accounts, DateTimeOffset now)
{
    const Request none{};
    const std::string noContent;
    // The tour messages that each guild hears, where its record does not hold them yet: those that its leader switched
    // off, where a character leads it, else all of them, whatever a member kept of a guild that she led before.
    std::map<int, JsonValue> tourMessages;
    ForEachCharacter(accounts, now, [&](Call& call, int) {
        const int guildId = RecordedGuildId(call);
        const JsonValue* record = GuildRecordOf(call, guildId);
        if (guildId == 0 || (record && (*record)["documents"].Find(RecordedTourMessages)))
            return;
        JsonValue& heard = tourMessages[guildId];
        if (call.Document("shared/guild/role")["role"].Int() == GuildAdminRole && call.player.Has(RecordedTourMessages))
            heard = call.player.Expand(call.Document(RecordedTourMessages), now);
        else if (!heard.IsObject())
            heard = JsonValue::Object{{"inactive_tour_message_types", JsonValue::Array{}}};
    });
    // Of each guild that no record holds, the copy of the character who has seen it gain the most.
    struct Copy {
        int64_t exp = -1;
        Player* player = nullptr;
        int world = 0;
    };
    std::map<int, Copy> best;
    ForEachCharacter(accounts, now, [&](Call& call, int world) {
        const int guildId = RecordedGuildId(call);
        if (guildId == 0 || GuildRecordOf(call, guildId) || call.player.notes.Find(RecordOfNote))
            return;
        const int64_t exp = call.Document("shared/guild/info")["exp"].Long();
        if (exp > best[guildId].exp)
            best[guildId] = {exp, &call.player, world};
    });
    for (const auto& [guildId, copy] : best) {
        Player& player = *copy.player;
        const int playing = player.World();
        if (playing != copy.world)
            player.SwitchWorld(copy.world);
        Call call{none, JsonValue::Object{}, player, accounts, now, noContent};
        BeginRecord(call, guildId, true);
        player.notes[RecordOfNote] = guildId;
        if (playing != copy.world)
            player.SwitchWorld(playing);
    }
    TakeUpKeptMemberLists(accounts, now);
    JsonValue& records = accounts.shared["guild_records"];
    for (auto& [guildId, heard] : tourMessages)
        if (records.IsObject() && records.Find(std::to_string(guildId)))
            records[std::to_string(guildId)]["documents"][RecordedTourMessages] = std::move(heard);
}

void TellRecordedFigures(Call& call, JsonValue& info)
{
    const JsonValue* record = GuildRecordOf(call, info["guild_id"].Int());
    const JsonValue* recorded = record ? (*record)["documents"].Find("shared/guild/info") : nullptr;
    if (!recorded)
        return;
    for (const char* key : {"exp", "level", "guild_point"})
        if (const JsonValue* value = recorded->Find(key))
            info[key] = *value;
}

} // namespace Orvel::StandIn
