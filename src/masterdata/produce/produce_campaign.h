#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

/// The reward that a weekday bonus raises.
NAMED_ENUM(ProduceCampaignType, exp = 1, money, bulk_battle_reward, bulk_battle_ticket, remake);

/// A weekly plan of bonuses.
struct ProduceCampaignWeekdaySetData : MasterRow {
    static constexpr std::string_view TableName = "xls:///campaign/*campaign.xlsx#ウィークデイセット";
    int Id = 0;
    /// In force when no period is.
    bool IsDefault = false;
    FIELDS(Id, IsDefault)
};

struct ProduceCampaignWeekdayPeriodData : MasterRow {
    static constexpr std::string_view TableName = "xls:///campaign/*campaign.xlsx#ウィークデイ期間";
    int Id = 0;
    int WeekdaySetId = 0;
    /// Of the calendar's picture.
    std::string ResourceId;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, WeekdaySetId, ResourceId, StartAt, EndAt)

    bool IsValid() const;
};

/// One bonus of a weekly plan.
struct ProduceCampaignWeekdayData : MasterRow {
    static constexpr int SundayValue = 64;

    static constexpr std::string_view TableName = "xls:///campaign/*campaign.xlsx#ウィークデイ";
    int Id = 0;
    /// A bit for each day, from Monday (1) to Sunday (64).
    int DayOfWeek = 0;
    ProduceCampaignType BonusType{};
    /// In percent.
    int BonusValue = 0;
    int WeekdaySetId = 0;
    FIELDS(Id, DayOfWeek, BonusType, BonusValue, WeekdaySetId)

    bool IsMatchDayOfWeek() const;
    float ScaleFactor() const;
};

/// The bonus in the plan now in force, whether or not today is one of its days.
Row<ProduceCampaignWeekdayData> ToWeekdayData(ProduceCampaignType type);
Row<ProduceCampaignWeekdayData> FindWeekdayData(ProduceCampaignType type, int weekdaySetId);

} // namespace Orvel
