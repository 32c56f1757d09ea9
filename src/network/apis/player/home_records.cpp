/*
 * Turns the raw texts and numbers of the home and menu records into dates, enumerations and ids
 * once they are deserialized. Later queries such as IsWithin use these derived members, so they
 * give useful answers only after OnAfterDeserialize has run. Bad input is logged or replaced by a
 * default and does not stop the loading.
 */
#include "network/apis/player/home_records.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/resource_paths.h"
#include "messages/badge_messages.h"
#include "network/api.h"

namespace Orvel {

namespace {

// For adventures of this type, param1 holds the raid type and param2 the raid id.
constexpr int RaidEventTransitionType = 5;

bool IsNowWithin(DateTimeOffset startAt, DateTimeOffset endAt)
{
    // Read once, so that both ends are compared with the same moment.
    const DateTimeOffset now = ServerDateTime::Now();
    return startAt <= now && now < endAt;
}

} // namespace

void HomeResponseGacha::OnAfterDeserialize()
{
    // Published for false as well, so that a badge already lit goes out.
    Broker::Publish(ShowBadgeForGacha{has_free_playable});
}

void HomeResponseGameEvent::OnAfterDeserialize()
{
    // RankingEventId stays 0 on this path.
    if (!has_physical_reward)
        return;
    const auto event =
        Table<RaidRankingEventData>().FirstWhere(std::mem_fn(&RaidRankingEventData::IsWithInPhysicalRewardPeriod));
    if (event) {
        RankingEventId = event->Id;
        return;
    }
    // Cleared so that a flag still true after this handler comes with an event in RankingEventId.
    has_physical_reward = false;
    LogWarning("The real reward's period to receive it has ended");
}

void HomeResponseUnitCampaignBadgeInfo::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(opened_unit_campaign_max_end_at);
}

void GlobalMenuEventNews::OnAfterDeserialize()
{
    StartAt = ServerDateOrDefault(start_at);
    EndAt = ServerDateOrDefault(end_at);
}

EventNewsTabType GlobalMenuEventNews::TabType() const
{
    // Any banner type other than raid_event goes under the Campaign tab.
    return BannerType() == Orvel::BannerType::raid_event ? EventNewsTabType::Event : EventNewsTabType::Campaign;
}

int GlobalMenuEventNews::LinkParameter2Int() const
{
    return TryParseInt(param2).value_or(0);
}

bool GlobalMenuEventNews::IsWithin() const
{
    return IsNowWithin(StartAt, EndAt);
}

std::string GlobalMenuHomeAdventureTips::GetResourcePath() const
{
    return ResourcePaths::Format(PathType::EventTipsImage, resource_id, page);
}

void GlobalMenuHomeAdventure::OnAfterDeserialize()
{
    if (transition_type == RaidEventTransitionType) {
        // Each parameter is parsed by itself, so a bad raid type still lets a good raid id
        // through, and the failed one keeps its zero value.
        if (const auto type = ParseEnum<Orvel::RaidType>(param1))
            raidType = *type;
        else
            LogError("GlobalMenuHomeAdventure's param1 {} is not a valid RaidType", param1);

        if (const auto number = TryParseInt(param2))
            raidId = *number;
        else
            LogError("GlobalMenuHomeAdventure's param2 {} is not a valid RaidId", param2);
    }
    StartAt = ServerDateOrDefault(start_at);
    EndAt = ServerDateOrDefault(end_at);
}

bool GlobalMenuHomeAdventure::IsWithin() const
{
    return IsNowWithin(StartAt, EndAt);
}

} // namespace Orvel
