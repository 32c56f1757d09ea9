#pragma once

#include "base/time/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvel {

/// Dates and lengths of time in the player's language. "Now" is the server's.
namespace TimeUtility {

constexpr TimeSpan OneMinute(0, 1, 0);
constexpr TimeSpan OneHour(1, 0, 0);
constexpr TimeSpan OneDay(1, 0, 0, 0);
constexpr TimeSpan ThirtyDays(30, 0, 0, 0);

constexpr std::string_view prefixRemainingTime = "prefix_remaining_time";
constexpr std::string_view suffixTimeAgo = "suffix_time_ago";
constexpr std::string_view suffixMaxTime = "suffix_max_time";
constexpr std::string_view formatTimeMinutes = "time_minutes";
constexpr std::string_view formatTimeHours = "time_hours";
constexpr std::string_view formatTimeDays = "time_days";

/// In its largest whole unit: never less than one minute, and capped at 30 days.
std::string GetTimeString(TimeSpan span);

std::string GetRemainingTimeString(TimeSpan span);
std::string GetRemainingTimeString(DateTimeOffset until);

std::string GetTimeAgoString(TimeSpan span);
/// Empty for an unset date.
std::string GetTimeAgoString(DateTimeOffset since);

std::string ToStringForHourMinute(DateTime dateTime);
std::string ToStringDate(DateTime dateTime, bool dotType = false);
std::string ToStringForDayOfWeek(DateTime dateTime);
/// The short form of the weekday.
std::string ToStringForDayOfWeekHead(DateTime dateTime);

} // namespace TimeUtility

namespace NumberUtility {

/// The bands' strict upper bounds.
constexpr int64_t RoundNumber1 = 1'000'000;
constexpr int64_t RoundNumber2 = 100'000'000;
constexpr int64_t RoundNumber3 = 10'000'000'000;

constexpr std::string_view FormatSeparator = "format_separator";
constexpr std::string_view OverTenThousandFormatSeparator = "over_ten_thousand_format_separator";
constexpr std::string_view OverOneHundredMillionFormatSeparator = "over_one_hundred_million_format_separator";
constexpr std::string_view OverTenBillionFormatSeparator = "over_ten_billion_format_separator";

/// From a million up, in tens of thousands; from a hundred million up, in hundreds of millions. Always rounded down.
std::string ToRoundString(int64_t number);
/// The same through the text of `localizationKey`, unless that is empty.
std::string GetRoundLocalizationKeyAndNumber(int64_t number, std::string_view localizationKey);

/// "st", "nd", "rd" or "th". Empty below 1.
std::string ToOrdinalSuffix(int number);

} // namespace NumberUtility

} // namespace Orvel
