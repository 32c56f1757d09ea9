/*
 * Turns the server's date strings into dates and works out from them what is left of the gauge and
 * of a lunch's boost. OnAfterDeserialize must run first, since the time calculations read the
 * parsed dates. The gauge supplies a clock through GetGaugeAt, and a lunch measures its remaining
 * time against such a clock.
 */
#include "network/apis/units/backstage_records.h"

#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "masterdata/tables/items/backstage.h"
#include "network/api.h"

namespace Orvel {

void BackstageGauge::OnAfterDeserialize()
{
    gaugeEndAt = ServerDateOrDefault(gauge_end_at);
    gaugeUpdatedAt = ServerDateOrDefault(calculated_at);
    for (const BackstageExtendGaugeData& tier : Table<BackstageExtendGaugeData>())
        maxExtendCount = std::max(maxExtendCount, tier.ToExtendCount);
}

DateTimeOffset BackstageGauge::GetGaugeAt(bool isPaused) const
{
    if (isPaused)
        return gaugeUpdatedAt;
    // Without an end the clock runs on: the unset date would leave every box lunch running for ever.
    if (IsIndefiniteTime())
        return ServerDateTime::Now();
    return gaugeEndAt > gaugeUpdatedAt ? std::min(ServerDateTime::Now(), gaugeEndAt) : gaugeEndAt;
}

TimeSpan BackstageGauge::GetRemainingTime(bool isPaused) const
{
    // A paused clock stands at the update time, which may lie past the end. The negative
    // difference is cut to zero, the value IsOutOfTime tests for.
    return std::max(gaugeEndAt - GetGaugeAt(isPaused), TimeSpan());
}

bool BackstageGauge::IsOutOfTime(bool isPaused) const
{
    return !IsIndefiniteTime() && GetRemainingTime(isPaused) == TimeSpan();
}

float BackstageGauge::GetGaugeRate(bool isPaused) const
{
    // Leaving here with no points also avoids dividing zero by a maximum of zero.
    if (remaining_gauge_point < 1 || IsOutOfTime(isPaused))
        return 0;
    const float rate = static_cast<float>(remaining_gauge_point) / static_cast<float>(max_gauge_point);
    if (isPaused || IsIndefiniteTime())
        return rate;

    const auto elapsedSeconds = static_cast<float>((ServerDateTime::Now() - gaugeUpdatedAt).TotalSeconds());
    // Above zero here: an end at or before the update has already returned 0 as out of time.
    const auto totalSeconds = static_cast<float>((gaugeEndAt - gaugeUpdatedAt).TotalSeconds());
    // Falls evenly from the stored rate to 0 at the end. With 60 of 100 points and 600 of 1800
    // seconds gone, 0.6 * (1 - 1/3) gives 0.4, or 40 points in GetRemainingPoint.
    return Clamp01(rate * (1 - elapsedSeconds / totalSeconds));
}

int BackstageGauge::GetRemainingPoint(bool isPaused) const
{
    if (IsIndefiniteTime())
        return remaining_gauge_point;
    return RoundToInt(GetGaugeRate(isPaused) * static_cast<float>(max_gauge_point));
}

int BackstageGauge::GetOverflowPoint(bool isPaused, int point) const
{
    // With 40 of 100 points left, adding 70 gives 10 and adding 50 gives -10.
    return point + GetRemainingPoint(isPaused) - max_gauge_point;
}

void BackstageBoxLunch::OnAfterDeserialize()
{
    boxLunch = Table<BackstageBoxLunchData>().FirstOrDefault(box_lunch_id);
    parameterUpUpdatedAt = ServerDateOrDefault(calculated_at);
    parameterUpEndAt = ServerDateOrDefault(parameter_up_end_at);
}

float BackstageBoxLunch::StatusUpRate() const
{
    return boxLunch ? boxLunch->StatusUpRate : 0;
}

TimeSpan BackstageBoxLunch::GetRemainingTime(DateTimeOffset gaugeAt) const
{
    // A boost that ends no later than its update is over, whatever the gauge's clock says.
    const bool isOver = parameterUpEndAt <= parameterUpUpdatedAt || parameterUpEndAt <= gaugeAt;
    return isOver ? TimeSpan() : parameterUpEndAt - gaugeAt;
}

} // namespace Orvel
