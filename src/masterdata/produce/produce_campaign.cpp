/*
 * Finds the bonus of a campaign type by weekday set: the set in force comes from the periods and
 * the default set, and the bonus row is then looked up by set and type. The set is worked out anew
 * on each ToWeekdayData call, so the answer can change as periods start and end.
 */
#include "masterdata/produce/produce_campaign.h"

#include "base/log.h"
#include "core/system/game_calendar.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ProduceCampaignWeekdaySet);
MASTER_TABLE(ProduceCampaignWeekdayPeriod);
MASTER_TABLE(ProduceCampaignWeekday);

namespace {

/// 0 when there is neither a period nor a default.
int WeekdaySetIdInForce()
{
    using Period = ProduceCampaignWeekdayPeriodData;
    using Set = ProduceCampaignWeekdaySetData;

    // A valid period goes before the default set; of several, the first one found wins.
    if (const auto period = Table<Period>().FirstWhere(std::mem_fn(&Period::IsValid)))
        return period->WeekdaySetId;
    const auto set = Table<Set>().FirstWhere(&Set::IsDefault, true);
    return set ? set->Id : 0;
}

} // namespace

bool ProduceCampaignWeekdayPeriodData::IsValid() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

bool ProduceCampaignWeekdayData::IsMatchDayOfWeek() const
{
    const Orvel::DayOfWeek today = GameCalendar::CurrentDayOfWeek();
    // A day numbered 3 gives 1 << 2, which is 4; Sunday has a value of its own.
    const int bit = today == Orvel::DayOfWeek::Sunday ? SundayValue : 1 << (ToInt(today) - 1);
    return (DayOfWeek & bit) > 0;
}

float ProduceCampaignWeekdayData::ScaleFactor() const
{
    // The bonus is a percentage on top of the whole: 50 gives 1.5.
    return static_cast<float>(BonusValue) / 100 + 1;
}

Row<ProduceCampaignWeekdayData> ToWeekdayData(ProduceCampaignType type)
{
    return FindWeekdayData(type, WeekdaySetIdInForce());
}

Row<ProduceCampaignWeekdayData> FindWeekdayData(ProduceCampaignType type, int weekdaySetId)
{
    const auto bonus = Table<ProduceCampaignWeekdayData>().FirstWhere([&](const ProduceCampaignWeekdayData& row) {
        return row.WeekdaySetId == weekdaySetId && row.BonusType == type;
    });
    // The empty row is still returned after the log, so callers must test for it.
    if (!bonus)
        LogError("campaign.xlsx's Weekday has no bonus_type {0}.", type);
    return bonus;
}

} // namespace Orvel
