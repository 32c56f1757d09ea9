#include "tools/standin/game_day.h"

#include "tools/standin/mission_deeds.h"

// The game's day begins at the hour that `GameDayStart` gives, the same for every handler, and the player's notes keep
// the last day that she was answered on, so that a restart on the next day still sets her day back.

namespace Orvel::StandIn {
namespace {

constexpr const char* DayNote = "game_day";
constexpr std::string_view ProduceStatus = "shared/produce/status";
constexpr std::string_view BulkBattleStatus = "shared/produce/bulk_battle_status";

/// The produce's counts of the day ("today_clear_count" and the like) go back to 0; its daily limits stay.
void SetBackTodaysCounts(JsonValue& value)
{
    if (!value.IsObject())
        return;
    for (auto& [key, member] : value.Members()) {
        if (key.starts_with("today_") && key.ends_with("_count") && key.find("_limit_") == std::string::npos &&
            member.IsNumber())
            member = 0;
        else
            SetBackTodaysCounts(member);
    }
}

} // namespace

void TurnGameDay(Call& call)
{
    const std::string today = GameDayText(call.now);
    JsonValue& noted = call.player.notes[DayNote];
    const bool isLater = noted.IsString() && noted.String() < today;
    if (noted.IsString() && !isLater)
        return;
    noted = today;
    if (!isLater)
        return;
    SetBackDailyMissions(call);
    for (const std::string_view document : {ProduceStatus, BulkBattleStatus})
        if (call.player.Has(document))
            SetBackTodaysCounts(call.Document(document));
}

} // namespace Orvel::StandIn
