/*
 * Turns the date texts of freshly deserialized lottery records into date values, and works out the
 * reward steps of the treasure chest. Dates that may be missing get a flag beside them, while the
 * others fall back to a default. Reward items are built when first asked for.
 */
#include "network/apis/lottery/gacha_records.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "network/api.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/lottery/limited_gacha_records.h"
#include "network/apis/lottery/lottery_campaign_records.h"

namespace Orvel {
namespace {

/// Answers whether the text is a date.
bool ReadDate(std::string_view text, DateTimeOffset& date)
{
    // On failure `date` keeps its earlier value, so callers must go by the returned flag.
    const auto parsed = TryParseServerDate(text);
    if (parsed)
        date = *parsed;
    return parsed.has_value();
}

} // namespace

void GachaMenuMenuGroup::OnAfterDeserialize()
{
    StartAt = ServerDateOrDefault(start_at);
    HasEndAt = ReadDate(end_at, EndAt);
    HasResetAt = ReadDate(next_reset_at, ResetAt);
}

Ref<GachaTreasureChestInfoStep> GachaTreasureChestInfo::LastReward() const
{
    // The last in list order, whatever its points.
    return Last(steps);
}

Ref<GachaTreasureChestInfoStep> GachaTreasureChestInfo::PreviousReward() const
{
    // Null when no step has been received. With steps at 100 and 300 received, the one at 300 is
    // returned.
    return MaxBy(Where(steps, &GachaTreasureChestInfoStep::is_received), &GachaTreasureChestInfoStep::required_point);
}

Ref<GachaTreasureChestInfoStep> GachaTreasureChestInfo::NextReward() const
{
    // Takes the first in list order without comparing points, so the steps need to arrive in
    // ascending order.
    const auto next = FirstOrDefault(steps, std::not_fn(&GachaTreasureChestInfoStep::is_received));
    return next ? next : LastReward();
}

ItemType GachaTreasureChestInfo::NextItemType() const
{
    // Only the first reward stands for the step, so its `reward_list` must not be empty.
    return First(NextReward()->reward_list)->ItemType();
}

int GachaTreasureChestInfo::NextItemId() const
{
    return First(NextReward()->reward_list)->id;
}

int GachaTreasureChestInfo::PreviousPoint() const
{
    const auto previous = PreviousReward();
    // Before the first receipt, progress is measured from 0.
    return previous ? previous->required_point : 0;
}

Ref<GachaRewardItem> GachaExecuteRewardInfo::Item() const
{
    // Built on the first call and kept, so later calls return the same object.
    if (!item)
        item = New<GachaRewardItem>(gain_item);
    return item;
}

Ref<GachaRewardItem> GachaExecuteRewardInfo::ConversionItem() const
{
    if (!conversionItem)
        conversionItem = New<GachaRewardItem>(conversion_item);
    return conversionItem;
}

void GachaHistory::OnAfterDeserialize()
{
    InsertedAt = ServerDateOrDefault(inserted_at);
}

void LimitedGachaDetail::OnAfterDeserialize()
{
    HasEndAt = ReadDate(end_at, EndAt);
}

void LimitedGachaHistory::OnAfterDeserialize()
{
    ExecutedAt = ServerDateOrDefault(executed_at);
}

void LimitedGachaBadgeInfo::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
    StartAt = ServerDateOrDefault(start_at);
}

void LotteryCampaignCampaign::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

bool LotteryCampaignCampaign::IsValid() const
{
    // The end itself is excluded: at exactly `EndAt` the campaign is no longer valid.
    return ServerDateTime::Now() < EndAt;
}

} // namespace Orvel
