#include "tools/standin/guild_records.h"

#include "tools/standin/accounts.h"
#include "tools/standin/game_day.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

/// The guild's documents, whole: its information, and its raid's standings of today and of the other periods.
constexpr std::string_view RecordedDocuments[] = {"shared/guild/info", "/api/guild_raid/ranking/guild/list",
                                                  "/api/guild_raid/ranking/player/list", "shared/guild/raid_rankings"};
/// Of the raid's status, what is the guild's: the boss and its damage, the history and the day's bests. Its info, her
/// best of the day among them included, is hers.
constexpr std::string_view RaidStatus = "/api/guild_raid/status";
constexpr const char* RecordedStatus[] = {"boss", "damage_logs", "daily_max_damage_rankings"};
constexpr const char* RecordedNotes[] = {RaidDayNote,          RaidWeekNote,  RaidPacesNote,
                                         RaidBegunByGuildNote, QuotasMetNote, PlacesRewardedNote};
/// Her notes' tally of the guild points that her guilds earned by the war's week, by guild: her guild's is its own.
constexpr const char* PointsByWeekNote = "guild_points_by_week";
/// Her notes: the guild whose record her documents held as this request began.
constexpr const char* RecordOfNote = "guild_record_of";
constexpr int SampleGuildId = 1;

JsonValue& Records(Call& call)
{
    JsonValue& records = call.accounts.shared["guild_records"];
    if (!records.IsObject())
        records = JsonValue::Object{};
    return records;
}

JsonValue* RecordOf(Call& call, int guildId)
{
    if (guildId == 0)
        return nullptr;
    JsonValue& records = Records(call);
    if (!records.Find(std::to_string(guildId)))
        return nullptr;
    return &records[std::to_string(guildId)];
}

int OwnGuildId(Call& call)
{
    return call.Document("shared/guild/role")["guild_id"].Int();
}

/// Her place and score in a players' standings, as its rows stand.
void TellHerPlace(JsonValue& standings, const JsonValue& player)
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
void TellHerStandings(Call& call)
{
    const JsonValue player = call.Document("shared/player");
    TellHerPlace(call.Document("/api/guild_raid/ranking/player/list"), player);
    JsonValue& kept = call.Document("shared/guild/raid_rankings");
    if (kept.IsObject() && kept["player"].IsObject())
        for (auto& [period, standings] : kept["player"].Members())
            TellHerPlace(standings, player);
    JsonValue& status = call.Document(RaidStatus);
    if (!status["my_daily_max_damage_ranking"].IsObject() || !status["daily_max_damage_rankings"].IsArray())
        return;
    int ranking = 0;
    for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
        if (IsRowOf(row["attack_player"], player))
            ranking = row["ranking"].Int();
    status["my_daily_max_damage_ranking"]["ranking"] = ranking;
}

/// Her documents and notes take up the record.
void LayIn(Call& call, int guildId, const JsonValue& record)
{
    const int levelBefore = call.Document("shared/guild/info")["level"].Int();
    for (const std::string_view name : RecordedDocuments)
        if (const JsonValue* kept = record["documents"].Find(name))
            call.Document(name) = *kept;
    JsonValue& status = call.Document(RaidStatus);
    for (const char* part : RecordedStatus)
        if (const JsonValue* kept = record["status"].Find(part))
            status[part] = *kept;
    for (const char* note : RecordedNotes) {
        if (const JsonValue* kept = record["notes"].Find(note))
            call.player.notes[note] = *kept;
        else
            call.player.notes.Remove(note);
    }
    if (const JsonValue* points = record.Find("points_by_week")) {
        JsonValue& tally = call.player.notes[PointsByWeekNote];
        if (!tally.IsObject())
            tally = JsonValue::Object{};
        tally[std::to_string(guildId)] = *points;
    }
    // A level that another member's deeds raised is news to her too.
    if (call.Document("shared/guild/info")["level"].Int() > levelBefore && levelBefore > 0)
        call.Document("shared/guild/news")["is_guild_leveled_up"] = true;
    TellHerStandings(call);
}

/// The record takes what her documents and notes hold of the guild.
void Store(Call& call, int guildId)
{
    JsonValue record = JsonValue::Object{
        {"documents", JsonValue::Object{}}, {"status", JsonValue::Object{}}, {"notes", JsonValue::Object{}}};
    for (const std::string_view name : RecordedDocuments)
        if (call.player.Has(name))
            record["documents"][name] = call.player.Expand(call.Document(name), call.now);
    const JsonValue status = call.player.Expand(call.Document(RaidStatus), call.now);
    for (const char* part : RecordedStatus)
        if (const JsonValue* value = status.Find(part))
            record["status"][part] = *value;
    for (const char* note : RecordedNotes)
        if (const JsonValue* value = call.player.notes.Find(note); value && !value->IsNull())
            record["notes"][note] = *value;
    if (const JsonValue* tally = call.player.notes.Find(PointsByWeekNote); tally && tally->IsObject())
        if (const JsonValue* points = tally->Find(std::to_string(guildId)))
            record["points_by_week"] = *points;
    JsonValue& kept = Records(call)[std::to_string(guildId)];
    if (!(kept == record))
        kept = std::move(record);
}

/// A record begun from her copy of the guild. Where her copy is the guild's from before, as a player kept before guilds
/// had records holds it, its raid is begun where hers was of this guild, or the sample player's of her guild from
/// before; in a guild that she comes into, nobody has begun it.
void Begin(Call& call, int guildId, bool isHersFromBefore)
{
    const JsonValue& begun = call.player.notes[RaidBegunNote];
    const bool isSamplesRaid = guildId == SampleGuildId && !GuildJoinedOn(call).IsString();
    call.player.notes[RaidBegunByGuildNote] = isHersFromBefore && (begun == JsonValue(guildId) || isSamplesRaid);
    // The quotas and the places that another guild met are none of this one's.
    for (const char* note : {QuotasMetNote, PlacesRewardedNote})
        call.player.notes.Remove(note);
    Store(call, guildId);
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

void TakeUpGuildRecord(Call& call)
{
    const int guildId = OwnGuildId(call);
    if (guildId == 0) {
        call.player.notes.Remove(RecordOfNote);
        return;
    }
    if (const JsonValue* record = RecordOf(call, guildId))
        LayIn(call, guildId, *record);
    else
        Begin(call, guildId, true);
    call.player.notes[RecordOfNote] = guildId;
}

void KeepGuildRecord(Call& call)
{
    const int guildId = OwnGuildId(call);
    const JsonValue* held = call.player.notes.Find(RecordOfNote);
    const bool wasHeld = held && held->Int() == guildId;
    if (guildId == 0) {
        call.player.notes.Remove(RecordOfNote);
        return;
    }
    if (wasHeld) {
        Store(call, guildId);
        return;
    }
    // She came into the guild with this request.
    if (const JsonValue* record = RecordOf(call, guildId)) {
        LayIn(call, guildId, *record);
    } else {
        Begin(call, guildId, false);
    }
    call.player.notes[RecordOfNote] = guildId;
}

void KeepEditedGuildRecord(Accounts& accounts, Player& player, std::string_view document, DateTimeOffset now)
{
    if (std::ranges::find(RecordedDocuments, document) == std::end(RecordedDocuments) && document != RaidStatus)
        return;
    const Request none{};
    const std::string noContent;
    Call call{none, JsonValue::Object{}, player, accounts, now, noContent};
    const JsonValue* held = player.notes.Find(RecordOfNote);
    if (const int guildId = OwnGuildId(call); guildId != 0 && held && held->Int() == guildId)
        Store(call, guildId);
}

void TellRecordedFigures(Call& call, JsonValue& info)
{
    const JsonValue* record = RecordOf(call, info["guild_id"].Int());
    const JsonValue* recorded = record ? (*record)["documents"].Find("shared/guild/info") : nullptr;
    if (!recorded)
        return;
    for (const char* key : {"exp", "level", "guild_point"})
        if (const JsonValue* value = recorded->Find(key))
            info[key] = *value;
}

} // namespace Orvel::StandIn
