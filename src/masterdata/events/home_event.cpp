/*
 * Reads the tables behind what the home screen plays: tips, movies and the entries that lead to an
 * event. Periods are tested against server time, while the record of live demos already seen comes
 * from stored settings. Transition parameters are text and are parsed at each call.
 */
#include "masterdata/events/home_event.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(EventAdv);
MASTER_TABLE(EventTips);
MASTER_TABLE(HomeAvatarAppealMovie);
MASTER_TABLE(HomeMovie);

std::string EventTipsData::GetResourcePath() const
{
    return ResourcePaths::Format(PathType::EventTipsImage, ResourceId, Page);
}

RaidType EventAdvData::GetRaidType() const
{
    // Param1 is read as a raid type only for a raid_event transition. Others give regular_raid
    // with a raid id of 0, and log nothing.
    if (TransitionType != BannerType::raid_event)
        return RaidType::regular_raid;
    const std::optional<RaidType> type = ParseEnum<RaidType>(Param1);
    if (!type)
        LogError("global_menu > home ADV Param1 {} is not a valid RaidType", Param1);
    return type.value_or(RaidType{});
}

int EventAdvData::GetRaidId() const
{
    if (TransitionType != BannerType::raid_event)
        return 0;
    const std::optional<int> id = TryParseInt(Param2);
    if (!id)
        LogError("global_menu > home ADV Param2 {} is not a valid RaidId", Param2);
    return id.value_or(0);
}

bool EventAdvData::IsWithin() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

bool EventAdvData::IsStandby() const
{
    // Only the start is tested, so EndAt plays no part here.
    return !ServerDateTime::IsValidStartAt(StartAt);
}

bool EventAdvData::IsFirstLookEventLiveDemo() const
{
    // An id missing from the stored list counts as not yet seen, so an empty list makes every demo
    // new.
    return !Contains(StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::ReadEventLiveDemo()), EventLiveDemoId);
}

Rows<EventTipsData> EventAdvData::Tips() const
{
    // Several rows share one TipsId, each being a page, so they are sorted by Page instead of
    // relying on table order.
    return OrderBy(Table<EventTipsData>().Where(&EventTipsData::TipsId, TipsId), &EventTipsData::Page);
}

std::string HomeMovieData::GetThumbnailPath() const
{
    return ResourcePaths::Format(PathType::MovieThumbnail, ThumbnailId);
}

bool HomeMovieData::IsValid() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

} // namespace Orvel
