#include "masterdata/text_utility.h"

#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"

namespace Orvel {
namespace {

constexpr std::string_view WeekdayKeys[] = {"time_sunday",   "time_monday", "time_tuesday", "time_wednesday",
                                            "time_thursday", "time_friday", "time_saturday"};

std::string WeekdayKey(DateTime dateTime)
{
    return std::string(WeekdayKeys[ToInt(dateTime.DayOfWeek())]);
}

} // namespace

std::string TimeUtility::GetTimeString(TimeSpan span)
{
    if (span < OneHour)
        return LocalizationText::Format("time_minutes", std::max(span, OneMinute).Minutes());
    if (span < OneDay)
        return LocalizationText::Format("time_hours", span.Hours());
    const std::string days = LocalizationText::Format("time_days", std::min(span, ThirtyDays).Days());
    return span.Days() > ThirtyDays.Days() ? LocalizationText::Format("suffix_max_time", days) : days;
}

std::string TimeUtility::GetRemainingTimeString(TimeSpan span)
{
    return LocalizationText::Format("prefix_remaining_time", GetTimeString(span));
}

std::string TimeUtility::GetRemainingTimeString(DateTimeOffset until)
{
    return GetRemainingTimeString(until - ServerDateTime::Now());
}

std::string TimeUtility::GetTimeAgoString(TimeSpan span)
{
    return LocalizationText::Format("suffix_time_ago", GetTimeString(span));
}

std::string TimeUtility::GetTimeAgoString(DateTimeOffset since)
{
    return since.DateTime() == DateTime::MinValue() ? "" : GetTimeAgoString(ServerDateTime::Now() - since);
}

std::string TimeUtility::ToStringForHourMinute(DateTime dateTime)
{
    return dateTime.ToString(LocalizationText::Get("time_hour_minute"));
}

std::string TimeUtility::ToStringDate(DateTime dateTime, bool dotType)
{
    return dateTime.ToString(LocalizationText::Get(dotType ? "time_date_dots" : "time_date"));
}

std::string TimeUtility::ToStringForDayOfWeek(DateTime dateTime)
{
    return LocalizationText::Get(WeekdayKey(dateTime));
}

std::string TimeUtility::ToStringForDayOfWeekHead(DateTime dateTime)
{
    return LocalizationText::Get(WeekdayKey(dateTime) + "_Xxx");
}

std::string NumberUtility::ToRoundString(int64_t number)
{
    return GetRoundLocalizationKeyAndNumber(number, "");
}

std::string NumberUtility::GetRoundLocalizationKeyAndNumber(int64_t number, std::string_view localizationKey)
{
    constexpr int64_t TenThousand = 10'000;
    constexpr int64_t Million = 1'000'000;
    constexpr int64_t HundredMillion = 100'000'000;
    constexpr int64_t TenBillion = 10'000'000'000;
    const auto write = [&](std::string_view bandKey, auto value) {
        return LocalizationText::Format(localizationKey.empty() ? bandKey : localizationKey, value);
    };
    if (number < Million)
        return write("format_separator", number);
    if (number < HundredMillion)
        return write("over_ten_thousand_format_separator", number / TenThousand);
    if (number < TenBillion) {
        const int64_t tenths = number / (HundredMillion / 10);
        return write("over_one_hundred_million_format_separator", static_cast<double>(tenths) / 10);
    }
    return write("over_ten_billion_format_separator", number / HundredMillion);
}

std::string NumberUtility::ToOrdinalSuffix(int number)
{
    if (number < 1)
        return "";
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
