/*
 * Records event battles in the history lists of the player's documents, and keeps what those
 * entries lack in her notes and in the battle log. `RememberEventBattle` comes first, since the id
 * that it answers, joined with the list's name, is the key under which the rest is stored and
 * found again. The readers answer nothing when a note is missing or of another type.
 */
#include "tools/standin/event_histories.h"

#include "tools/standin/battle_log.h"
#include "tools/standin/player.h"

#include <algorithm>

namespace Orvel::StandIn {

namespace {

constexpr std::string_view FoughtPowers = "event_history_powers";
constexpr std::string_view FoughtRooms = "event_history_members";
constexpr std::string_view FoughtSelves = "event_history_players";
constexpr std::string_view FoughtBattles = "event_battle_logs";
constexpr std::string_view RaidHistories = "/api/game_event/history/list";

// Ids are counted per list, so two lists can both hold an 8; the list's name keeps their notes
// apart, as in "/api/game_event/history/list#8".
std::string HistoryKey(std::string_view list, int id)
{
    return fmt::format("{}#{}", list, id);
}

const JsonValue* Noted(Call& call, std::string_view note, std::string_view list, int id)
{
    // Null at any step means nothing noted: notes that are no object yet, no note of that name, or
    // no such battle in it.
    const JsonValue* notes = call.player.notes.IsObject() ? call.player.notes.Find(note) : nullptr;
    return notes ? notes->Find(HistoryKey(list, id)) : nullptr;
}

} // namespace

void ShowHerAsSheIs(Call& call, JsonValue& member)
{
    const JsonValue& player = call.Document("shared/player");
    member["player_name"] = player["name"];
    for (const char* key : {"emblem_id", "profile_icon_id", "profile_icon_frame_id"})
        member[key] = player[key];
}

int RememberEventBattle(Call& call, std::string_view list, const char* idKey, JsonValue entry)
{
    JsonValue::Array& histories = call.Document(list)["histories"].Items();
    int id = 1;
    // One above the highest id wherever it stands in the list: 4 and 7 give 8, and an empty list
    // gives 1.
    for (const JsonValue& history : histories)
        id = std::max(id, history[idKey].Int() + 1);
    entry[idKey] = id;
    entry["battled_at"] = DateText(call.now);
    // The power of the deck that fought, which the battle's details show and no history carries.
    call.player.notes[FoughtPowers][HistoryKey(list, id)] =
        call.Document("/api/game_event/index")["raid_deck_total_battle_point"];
    // Rank and deck are stored as they are at this call, so later changes to her deck leave the
    // battle's details alone.
    call.player.notes[FoughtSelves][HistoryKey(list, id)] =
        JsonValue::Object{{"player_rank", call.Document("shared/player")["rank"]}, {"player_deck", RoomDeck(call)}};
    histories.insert(histories.begin(), std::move(entry));
    return id;
}

void NoteFoughtDeck(Call& call, std::string_view list, int id, int64_t power, JsonValue deck)
{
    const std::string key = HistoryKey(list, id);
    // Call this after `RememberEventBattle`, which writes the event deck's power and replaces the
    // whole entry of rank and deck. Only the power and "player_deck" change here; the rank noted
    // there stays.
    call.player.notes[FoughtPowers][key] = power;
    call.player.notes[FoughtSelves][key]["player_deck"] = std::move(deck);
}

void KeepEventBattle(Call& call, std::string_view list, int id, const JsonValue& result)
{
    KeepFoughtLog(
        call, FoughtBattles, list, id,
        JsonValue::Object{{"battle_log", result["battle_log"]}, {"battle_resource", result["battle_resource"]}});
}

const JsonValue* FoughtEventBattle(Call& call, std::string_view list, int id)
{
    return FoughtLog(call, FoughtBattles, list, id);
}

void RememberRaidBattle(Call& call, const JsonValue& raid, int questId, bool isWin, int score, const JsonValue& result,
                        const JsonValue::Array& roomMembers)
{
    const int id = RememberEventBattle(call, RaidHistories, "room_id",
                                       JsonValue::Object{{"is_battle_win", isWin},
                                                         {"quest_id", questId},
                                                         {"battle_score", score},
                                                         {"challenge_level", questId},
                                                         {"raid_id", raid["raid_id"]},
                                                         {"raid_mode", raid["raid_mode"]},
                                                         {"raid_type", raid["raid_type"]}});
    KeepEventBattle(call, RaidHistories, id, result);
    // A battle fought alone leaves no members' note, which is how `FoughtMembers` comes to answer
    // none for it.
    if (roomMembers.empty())
        return;
    // As a battle's details list them: the owner first, each as another player is shown, with the deck she fought with.
    JsonValue::Array members;
    // Two passes put the owner first and keep the others in room order: B, A (owner), C becomes A,
    // B, C. Each member is a copy, so the caller's list keeps its flags.
    for (const bool isOwner : {true, false})
        for (JsonValue member : roomMembers)
            if ((member["is_owner"] == JsonValue(true)) == isOwner) {
                // The room's own flags go only after the test above has read `is_owner`.
                member.Remove("is_owner");
                member.Remove("is_ready");
                members.push_back(std::move(member));
            }
    call.player.notes[FoughtRooms][HistoryKey(RaidHistories, id)] = std::move(members);
}

std::optional<int64_t> FoughtPower(Call& call, std::string_view list, int id)
{
    const JsonValue* power = Noted(call, FoughtPowers, list, id);
    if (!power || !power->IsNumber())
        return std::nullopt;
    return power->Long();
}

std::optional<JsonValue> FoughtAs(Call& call, std::string_view list, int id)
{
    const JsonValue* self = Noted(call, FoughtSelves, list, id);
    if (!self || !self->IsObject())
        return std::nullopt;
    return *self;
}

std::optional<JsonValue::Array> FoughtMembers(Call& call, std::string_view list, int id)
{
    const JsonValue* members = Noted(call, FoughtRooms, list, id);
    if (!members || !members->IsArray())
        return std::nullopt;
    return members->Items();
}

} // namespace Orvel::StandIn
