/*
 * Writes times, dates and numbers as localized text. Remaining and elapsed times both go through
 * `GetTimeString`, which picks one unit by the length of the span, and the overloads that take a
 * moment first measure it against the server's time. Large numbers are shortened by band, each
 * with its own divisor and text key.
 */
#include "masterdata/text_utility.h"

#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"

namespace Orvel {
namespace {

// Indexed by the day of the week, so both arrays must keep the order of its values, with Sunday at
// 0.
constexpr std::string_view WeekdayKeys[] = {"time_sunday",   "time_monday", "time_tuesday", "time_wednesday",
                                            "time_thursday", "time_friday", "time_saturday"};
constexpr std::string_view WeekdayHeadKeys[] = {"time_sunday_Xxx",    "time_monday_Xxx",   "time_tuesday_Xxx",
                                                "time_wednesday_Xxx", "time_thursday_Xxx", "time_friday_Xxx",
                                                "time_saturday_Xxx"};

} // namespace

std::string TimeUtility::GetTimeString(TimeSpan span)
{
    // Anything below a minute, even a negative span, is raised to one minute, so 30 seconds shows
    // as 1.
    if (span < OneHour)
        return LocalizationText::Format(formatTimeMinutes, std::max(span, OneMinute).Minutes());
    if (span < OneDay)
        return LocalizationText::Format(formatTimeHours, span.Hours());
    const std::string days = LocalizationText::Format(formatTimeDays, std::min(span, ThirtyDays).Days());
    // Whole days are compared, so 30 days and 5 hours shows plain 30 days, while 31 days shows 30
    // with the suffix.
    return span.Days() > ThirtyDays.Days() ? LocalizationText::Format(suffixMaxTime, days) : days;
}

std::string TimeUtility::GetRemainingTimeString(TimeSpan span)
{
    return LocalizationText::Format(prefixRemainingTime, GetTimeString(span));
}

std::string TimeUtility::GetRemainingTimeString(DateTimeOffset until)
{
    return GetRemainingTimeString(until - ServerDateTime::Now());
}

std::string TimeUtility::GetTimeAgoString(TimeSpan span)
{
    return LocalizationText::Format(suffixTimeAgo, GetTimeString(span));
}

std::string TimeUtility::GetTimeAgoString(DateTimeOffset since)
{
    // The minimum value means that there is no time to count from, so the text is empty.
    return since.DateTime() == DateTime::MinValue() ? "" : GetTimeAgoString(ServerDateTime::Now() - since);
}

std::string TimeUtility::ToStringForHourMinute(DateTime dateTime)
{
    // The date pattern itself is a localized text, so each language can order the parts its own
    // way.
    return dateTime.ToString(LocalizationText::Get("time_hour_minute"));
}

std::string TimeUtility::ToStringDate(DateTime dateTime, bool dotType)
{
    return dateTime.ToString(LocalizationText::Get(dotType ? "time_date_dots" : "time_date"));
}

std::string TimeUtility::ToStringForDayOfWeek(DateTime dateTime)
{
    return LocalizationText::Get(WeekdayKeys[ToInt(dateTime.DayOfWeek())]);
}

std::string TimeUtility::ToStringForDayOfWeekHead(DateTime dateTime)
{
    return LocalizationText::Get(WeekdayHeadKeys[ToInt(dateTime.DayOfWeek())]);
}

std::string NumberUtility::ToRoundString(int64_t number)
{
    return GetRoundLocalizationKeyAndNumber(number, "");
}

std::string NumberUtility::GetRoundLocalizationKeyAndNumber(int64_t number, std::string_view localizationKey)
{
    constexpr int64_t TenThousand = 10'000;
    const auto write = [&](std::string_view bandKey, auto value) {
        // A key from the caller replaces the band's format, but the value is still scaled by its
        // band.
        return LocalizationText::Format(localizationKey.empty() ? bandKey : localizationKey, value);
    };
    if (number < RoundNumber1)
        return write(FormatSeparator, number);
    if (number < RoundNumber2)
        return write(OverTenThousandFormatSeparator, number / TenThousand);
    if (number < RoundNumber3) {
        // Dividing by a tenth of the unit keeps one decimal and cuts the rest. With a unit of
        // 100,000,000, the number 1,299,999,999 gives 129 tenths and is written as 12.9, not 13.
        const int64_t tenths = number / (RoundNumber2 / 10);
        return write(OverOneHundredMillionFormatSeparator, static_cast<double>(tenths) / 10);
    }
    return write(OverTenBillionFormatSeparator, number / RoundNumber2);
}

std::string NumberUtility::ToOrdinalSuffix(int number)
{
    if (number < 1)
        return "";
    // The teens must be caught before the last digit is read: 112 takes "th", though 2 and 102
    // take "nd".
    if (number % 100 >= 11 && number % 100 <= 13)
        return "th";
    switch (number % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

} // namespace Orvel
