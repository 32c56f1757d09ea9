#include "tools/standin/event_challenges.h"

#include "tools/standin/player.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

constexpr const char* CheckedNote = "event_challenges_checked_at";
constexpr std::string_view EventIndex = "/api/game_event/index";
/// The challenges of a window of which nothing is spent, as every such window of the sample holds them.
constexpr int FullChallenges = 3;

/// Whether one of these hours of a day came after `since` and by `now`.
bool HasResetBetween(DateTimeOffset since, DateTimeOffset now, const JsonValue& hours)
{
    if (hours.Items().empty() || now <= since)
        return false;
    if (now - since >= TimeSpan::FromDays(1))
        return true;
    const DateTime from = since.ToOffset(now.Offset()).DateTime().Date();
    for (DateTime day = from; day <= now.DateTime(); day = day.AddDays(1)) {
        for (const JsonValue& hour : hours.Items()) {
            const DateTimeOffset reset{day.AddHours(hour.Int()), now.Offset()};
            if (since < reset && reset <= now)
                return true;
        }
    }
    return false;
}

} // namespace

void RefillEventChallenges(Call& call)
{
    JsonValue& noted = call.player.notes[CheckedNote];
    const std::optional<DateTimeOffset> since =
        noted.IsString() ? DateTimeOffset::TryParse(noted.String()) : std::nullopt;
    noted = DateText(call.now);
    if (!since || !call.player.Has(EventIndex))
        return;
    for (JsonValue& raid : call.Document(EventIndex)["raid_info_list"].Items()) {
        const JsonValue* hours = raid.Find("reset_hours");
        JsonValue& count = raid["challenge_count"];
        if (!hours || !hours->IsArray() || count["is_unlimited"].Bool() || !HasResetBetween(*since, call.now, *hours))
            continue;
        count["remaining_count"] = std::max(count["remaining_count"].Int(), FullChallenges);
        // The purchases that the price tiers count are those since the last reset: the next one is the first again.
        if (raid.Find("purchased_challenge_count_by_coin"))
            raid["purchased_challenge_count_by_coin"] = 0;
    }
}

} // namespace Orvel::StandIn
