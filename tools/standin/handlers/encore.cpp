#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

constexpr std::string_view Run = "/api/game_event/encore_event/";
constexpr std::string_view Units = "/api/game_event/encore_event/unit_list";

/// The run, with its resettable time fixed the first time it is read: a time given as "$now+9h" must not move on.
JsonValue& RunOf(Call& call)
{
    JsonValue& run = call.Document(Run);
    JsonValue& resettable = run["resetable_at"];
    if (resettable.IsString() && resettable.String().starts_with("$now"))
        resettable = call.player.Expand(resettable, call.now);
    return run;
}

JsonValue Index(Call& call)
{
    return call.player.Expand(RunOf(call), call.now);
}

/// A new run on that difficulty: no floor cleared, every unit back to the health and skill points it started with,
/// and a day before it may be started over.
JsonValue SelectDifficulty(Call& call)
{
    const int difficulty = call.body["difficulty"].Int();
    if (difficulty != 1 && difficulty != 2)
        throw Refusal{"OrvelGameEventRaidNotActiveError"};
    JsonValue& run = RunOf(call);
    run["difficulty"] = difficulty;
    run["cleared_quest_ids"] = JsonValue::Array{};
    run["resetable_at"] = (call.now + TimeSpan::FromHours(24)).ToString("yyyy-MM-ddTHH:mm:ssK");
    for (JsonValue& unit : call.Document(Units)["units"].Items()) {
        unit.Remove("hp");
        unit.Remove("sp");
    }
    return call.Answer();
}

/// Refused until the run's resettable time; then the player chooses a difficulty again.
JsonValue Reset(Call& call)
{
    JsonValue& run = RunOf(call);
    const JsonValue& resettable = run["resetable_at"];
    if (resettable.IsString() && !resettable.String().empty()) {
        const std::optional<DateTimeOffset> at = DateTimeOffset::TryParse(resettable.String());
        if (at && call.now.UtcTicks() < at->UtcTicks())
            throw Refusal{"OrvelGameEventRaidNotOpenError"};
    }
    run["difficulty"] = 0;
    run["cleared_quest_ids"] = JsonValue::Array{};
    return call.Answer();
}

const Routes routes{
    {Run, Index},
    {"/api/game_event/encore_event/select_difficulty", SelectDifficulty},
    {"/api/game_event/encore_event/reset", Reset},
};

} // namespace
} // namespace Orvel::StandIn
