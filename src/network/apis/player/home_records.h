#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"
#include "masterdata/events/home_event.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/row_interfaces.h"

namespace Orvel {

NAMED_ENUM(EventTagType, no_setting = 1, notice, in_opening_period);
NAMED_ENUM(EventNewsTabType, Event, Campaign);

struct HomeResponseGacha {
    bool has_free_playable = false;
    FIELDS(has_free_playable)

    /// Lights or puts out the lottery's badge.
    void OnAfterDeserialize();
};

struct HomeResponseGameEvent {
    /// A real prize awaits the player's address.
    bool has_physical_reward = false;
    FIELDS(has_physical_reward)

    /// The event whose prizes can be claimed now.
    int RankingEventId = 0;

    void OnAfterDeserialize();
};

struct HomeResponseUnitCampaignBadgeInfo {
    std::vector<int> achieved_schedule_ids;
    bool is_open_unit_campaign = false;
    std::string opened_unit_campaign_max_end_at;
    FIELDS(achieved_schedule_ids, is_open_unit_campaign, opened_unit_campaign_max_end_at)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

/// A warning from the operators to this player.
struct PlayerWarningMessage {
    std::string inserted_at;
    std::string text;
    FIELDS(inserted_at, text)
};

/// One banner of the global menu.
struct GlobalMenuEventNews {
    std::string banner_resource_name;
    int banner_tag_type = 0;
    int banner_type = 0;
    std::string end_at;
    int id = 0;
    bool is_display_in_closed = false;
    std::string param1;
    std::string param2;
    int priority = 0;
    std::string resource_url;
    std::string start_at;
    std::string text;
    FIELDS(banner_resource_name, banner_tag_type, banner_type, end_at, id, is_display_in_closed, param1, param2,
           priority, resource_url, start_at, text)

    DateTimeOffset StartAt;
    DateTimeOffset EndAt;

    void OnAfterDeserialize();

    Orvel::BannerType BannerType() const { return static_cast<Orvel::BannerType>(banner_type); }
    EventTagType EventTag() const { return static_cast<EventTagType>(banner_tag_type); }
    EventNewsTabType TabType() const;
    const std::string& LinkParameter1() const { return param1; }
    const std::string& LinkParameter2() const { return param2; }
    /// 0 when it is not a number.
    int LinkParameter2Int() const;
    const std::string& Text() const { return text; }
    int Order() const { return priority; }
    bool IsDisplayInClosed() const { return is_display_in_closed; }
    /// From `StartAt` up to, but not including, `EndAt`.
    bool IsWithin() const;
};

struct GlobalMenuHomeAdventureTips : ITipsPage {
    int page = 0;
    int resource_id = 0;
    int tips_id = 0;
    FIELDS(page, resource_id, tips_id)

    std::string GetResourcePath() const override;
    bool GetIsRawAssets() const override { return true; }
};

/// A timed announcement on the home screen, with its pages of tips.
struct GlobalMenuHomeAdventure {
    std::string end_at;
    std::string file_name;
    int id = 0;
    std::string param1;
    std::string param2;
    int priority = 0;
    std::string start_at;
    std::vector<Ref<GlobalMenuHomeAdventureTips>> tips;
    /// What it opens.
    int transition_type = 0;
    FIELDS(end_at, file_name, id, param1, param2, priority, start_at, tips, transition_type)

    DateTimeOffset StartAt;
    DateTimeOffset EndAt;

    void OnAfterDeserialize();

    /// These two are set only for an adventure that opens a raid event.
    Orvel::RaidType RaidType() const { return raidType; }
    int RaidId() const { return raidId; }
    /// From `StartAt` up to, but not including, `EndAt`.
    bool IsWithin() const;

private:
    Orvel::RaidType raidType{};
    int raidId = 0;
};

} // namespace Orvel
