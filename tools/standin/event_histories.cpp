#include "tools/standin/event_histories.h"

#include "tools/standin/player.h"

#include <algorithm>

namespace Orvel::StandIn {

namespace {

constexpr std::string_view FoughtPowers = "event_history_powers";

} // namespace

int RememberEventBattle(Call& call, std::string_view list, const char* idKey, JsonValue entry)
{
    JsonValue::Array& histories = call.Document(list)["histories"].Items();
    int id = 1;
    for (const JsonValue& history : histories)
        id = std::max(id, history[idKey].Int() + 1);
    entry[idKey] = id;
    entry["battled_at"] = DateText(call.now);
    // The power of the deck that fought, which the battle's details show and no history carries.
    call.player.notes[FoughtPowers][fmt::format("{}#{}", list, id)] =
        call.Document("/api/game_event/index")["raid_deck_total_battle_point"];
    histories.insert(histories.begin(), std::move(entry));
    return id;
}

void RememberRaidBattle(Call& call, const JsonValue& raid, int questId, bool isWin, int score)
{
    RememberEventBattle(call, "/api/game_event/history/list", "room_id",
                        JsonValue::Object{{"is_battle_win", isWin},
                                          {"quest_id", questId},
                                          {"battle_score", score},
                                          {"challenge_level", questId},
                                          {"raid_id", raid["raid_id"]},
                                          {"raid_mode", raid["raid_mode"]},
                                          {"raid_type", raid["raid_type"]}});
}

std::optional<int64_t> FoughtPower(Call& call, std::string_view list, int id)
{
    const JsonValue* powers = call.player.notes.IsObject() ? call.player.notes.Find(FoughtPowers) : nullptr;
    const JsonValue* power = powers ? powers->Find(fmt::format("{}#{}", list, id)) : nullptr;
    if (!power || !power->IsNumber())
        return std::nullopt;
    return power->Long();
}

} // namespace Orvel::StandIn
