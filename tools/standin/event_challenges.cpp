#include "tools/standin/event_challenges.h"

#include "tools/standin/master_rows.h"
#include "tools/standin/player.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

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

/// Each limited window that resets, as `fill` finds it: those with no reset hour, or with unlimited challenges, stand
/// outside the daily count.
template <class Fill>
void ForEachDailyWindow(JsonValue& index, const Fill& fill)
{
    for (JsonValue& raid : index["raid_info_list"].Items()) {
        const JsonValue* hours = raid.Find("reset_hours");
        if (hours && hours->IsArray() && !hours->Items().empty() && !raid["challenge_count"]["is_unlimited"].Bool())
            fill(raid, *hours);
    }
}

/// The window is full: the challenges that she bought beyond a full window stay hers, and the count of purchases that
/// sets the next one's price starts again.
void FillWindow(JsonValue& raid)
{
    JsonValue& count = raid["challenge_count"];
    count["remaining_count"] = std::max(count["remaining_count"].Int(), FullChallenges);
    if (raid.Find("purchased_challenge_count_by_coin"))
        raid["purchased_challenge_count_by_coin"] = 0;
}

} // namespace

void GiveFullEventChallenges(Player& player)
{
    if (player.Has(EventIndex))
        ForEachDailyWindow(player.Document(EventIndex), [](JsonValue& raid, const JsonValue&) { FillWindow(raid); });
}

void BeginOutsideTheRankingEvent(Player& player)
{
    constexpr std::string_view RankingIndex = "/api/game_event/ranking_event/index";
    if (!player.Has(RankingIndex))
        return;
    JsonValue& index = player.Document(RankingIndex);
    for (const char* standing : {"my_overall_ranking", "my_best_character_ranking"})
        index[standing] = JsonValue::Object{{"is_ranked_in", false}, {"rank", 0}, {"score", 0}};
    index["qualifying_best_character_point"] = 0;
}

void RefillEventChallenges(Call& call)
{
    JsonValue& noted = call.player.notes[CheckedNote];
    const std::optional<DateTimeOffset> since =
        noted.IsString() ? DateTimeOffset::TryParse(noted.String()) : std::nullopt;
    noted = DateText(call.now);
    if (!since || !call.player.Has(EventIndex))
        return;
    ForEachDailyWindow(call.Document(EventIndex), [&](JsonValue& raid, const JsonValue& hours) {
        if (HasResetBetween(*since, call.now, hours))
            FillWindow(raid);
    });
}

namespace {

constexpr int RankingEventType = 3;
constexpr int SoloMode = 2;
constexpr const char* NotOpen = "Orvel.GameEvent.RaidNotOpenError";

/// A moment of the server's zone as yyyyMMddHHmm, which orders as the moments do.
int64_t MinuteKey(int year, int month, int day, int hour, int minute)
{
    return (((int64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100 + minute;
}

/// A master cell "yyyy-MM-dd HH:mm:ss" as its minute's key.
int64_t MinuteKey(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute);
    return MinuteKey(year, month, day, hour, minute);
}

/// The ranking event's term that holds now; 0 between its terms, none before the first or after the last.
std::optional<int> CurrentRankingTerm(const Call& call, int64_t minute)
{
    int64_t first = std::numeric_limits<int64_t>::max();
    int64_t last = 0;
    for (const MasterRow& term : MasterRows(call.player, "event_ranking.table", "RaidRankingEventTerm")) {
        const int64_t start = MinuteKey(term.at("StartAt"));
        const int64_t end = MinuteKey(term.at("EndAt"));
        if (minute >= start && minute <= end)
            return MasterInt(term, "Id");
        first = std::min(first, start);
        last = std::max(last, end);
    }
    if (minute > first && minute < last)
        return 0;
    return std::nullopt;
}

/// Whether a daily window of that term is open at this minute.
bool IsRankingWindowOpen(const Call& call, int termId)
{
    const DateTimeOffset& now = call.now;
    const int64_t day = MinuteKey(now.Year(), now.Month(), now.Day(), 0, 0) / 10000;
    const int time = now.Hour() * 100 + now.Minute();
    const auto dayOf = [](const MasterRow& row, const char* year, const char* month, const char* date) {
        return MinuteKey(MasterInt(row, year), MasterInt(row, month), MasterInt(row, date), 0, 0) / 10000;
    };
    for (const MasterRow& row : MasterRows(call.player, "event_ranking.table", "RaidRankingEventOpenTime")) {
        if (MasterInt(row, "RankingEventTermId") != termId)
            continue;
        const int start = MasterInt(row, "StartHour") * 100 + MasterInt(row, "StartMinute");
        const int end = MasterInt(row, "EndHour") * 100 + MasterInt(row, "EndMinute");
        if (day >= dayOf(row, "OpenYear", "OpenMonth", "OpenDay") &&
            day <= dayOf(row, "EndYear", "EndMonth", "EndDay") && time >= start && time <= end)
            return true;
    }
    return false;
}

} // namespace

void RequireEventOpenNow(Call& call, const JsonValue& raid)
{
    const bool isSolo = raid["raid_mode"].Int() == SoloMode;
    if (isSolo) {
        const JsonValue& period = call.Document("shared/events/prohibited_period");
        const int hour = call.now.Hour();
        if (hour >= period["start_hour"].Int() && hour < period["end_hour"].Int())
            throw Refusal{NotOpen};
    }
    if (raid["raid_type"].Int() != RankingEventType)
        return;
    // Between its terms the ranking event prepares the final, in either mode. Outside its dates its index tells.
    const DateTimeOffset& now = call.now;
    const std::optional<int> term =
        CurrentRankingTerm(call, MinuteKey(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute()));
    if (term && (*term == 0 || (!isSolo && !IsRankingWindowOpen(call, *term))))
        throw Refusal{NotOpen};
}

} // namespace Orvel::StandIn
