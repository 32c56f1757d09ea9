#pragma once

#include "base/time/date_time.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

struct BackstageBoxLunchData;

/// The food that keeps the backstage going. It does not drain while paused, which is when no slot is gaining.
struct BackstageGauge {
    std::string calculated_at;
    int extended_gauge_count = 0;
    std::string gauge_end_at;
    int max_gauge_point = 0;
    /// As of `calculated_at`.
    int remaining_gauge_point = 0;
    FIELDS(calculated_at, extended_gauge_count, gauge_end_at, max_gauge_point, remaining_gauge_point)

    void OnAfterDeserialize();

    /// The server has named no time at which it runs out.
    bool IsIndefiniteTime() const { return gaugeEndAt == DateTimeOffset::MinValue(); }
    bool IsMaxExtendCount() const { return extended_gauge_count >= maxExtendCount; }

    /// The gauge's own clock, which stops while it is paused and once it is empty.
    DateTimeOffset GetGaugeAt(bool isPaused) const;
    TimeSpan GetRemainingTime(bool isPaused) const;
    bool IsOutOfTime(bool isPaused) const;

    /// How full it is, from 0 to 1.
    float GetGaugeRate(bool isPaused) const;
    int GetRemainingPoint(bool isPaused) const;
    /// How many of `point` more points would not fit. Negative when there is room to spare.
    int GetOverflowPoint(bool isPaused, int point) const;

private:
    DateTimeOffset gaugeEndAt;
    DateTimeOffset gaugeUpdatedAt;
    int maxExtendCount = 0;
};

/// A box lunch that is speeding the members up. Its time runs by the gauge's clock.
struct BackstageBoxLunch {
    int box_lunch_id = 0;
    std::string calculated_at;
    std::string parameter_up_end_at;
    FIELDS(box_lunch_id, calculated_at, parameter_up_end_at)

    void OnAfterDeserialize();

    Row<BackstageBoxLunchData> BoxLunch() const { return boxLunch; }
    float StatusUpRate() const;
    TimeSpan GetRemainingTime(DateTimeOffset gaugeAt) const;
    bool IsOutOfTime(DateTimeOffset gaugeAt) const { return GetRemainingTime(gaugeAt) == TimeSpan(); }

private:
    Row<BackstageBoxLunchData> boxLunch;
    DateTimeOffset parameterUpUpdatedAt;
    DateTimeOffset parameterUpEndAt;
};

/// A place in which one member raises one parameter.
struct BackstageSlot {
    bool is_max_parameter = false;
    bool is_open = false;
    int max_parameter_value = 0;
    int opened_flower_stand_id = 0;
    int opened_flower_stand_level = 0;
    int parameter_type = 0;
    /// The rise so far.
    int parameter_value = 0;
    int slot_index = 0;
    int sub_unit_id = 0;
    FIELDS(is_max_parameter, is_open, max_parameter_value, opened_flower_stand_id, opened_flower_stand_level,
           parameter_type, parameter_value, slot_index, sub_unit_id)

    UnitParameterType ParameterType() const { return static_cast<UnitParameterType>(parameter_type); }
    int ParameterValue() const { return std::min(parameter_value, max_parameter_value); }
    bool IsAssigned() const { return sub_unit_id != UnitConstants::EmptyUnitId; }
    bool IsMax() const { return parameter_value >= max_parameter_value; }
    float ParameterPerHour(float flowerStandStatusUpRate, float backstageStatusUpRate) const
    {
        return IsMax() ? 0 : flowerStandStatusUpRate * backstageStatusUpRate;
    }
};

/// A member whose parameter has risen.
struct BackstageUpdatedSubUnit {
    int parameter_type = 0;
    int sub_unit_id = 0;
    Ref<UnitPlayerSubUnit> updated_player_sub_unit;
    int upped_parameter_value = 0;
    FIELDS(parameter_type, sub_unit_id, updated_player_sub_unit, upped_parameter_value)
};

} // namespace Orvel
