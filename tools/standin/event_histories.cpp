#include "tools/standin/event_histories.h"

#include "tools/standin/player.h"

#include <algorithm>

namespace Orvel::StandIn {

int RememberEventBattle(Call& call, std::string_view list, const char* idKey, JsonValue entry)
{
    JsonValue::Array& histories = call.Document(list)["histories"].Items();
    int id = 1;
    for (const JsonValue& history : histories)
        id = std::max(id, history[idKey].Int() + 1);
    entry[idKey] = id;
    entry["battled_at"] = DateText(call.now);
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

} // namespace Orvel::StandIn
