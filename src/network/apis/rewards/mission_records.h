#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "masterdata/tables/player/mission.h"

namespace Orvel {

struct UnitCampaignMissionScheduleData;

NAMED_ENUM(MissionPassPointType, daily_mission = 1, ranking_event);
NAMED_ENUM(MissionPassCampaignType, beginner = 1, limited, comeback);

/// The progress of one mission. Despite its name it is a record, and is not in the repository.
struct MissionListEntity {
    int achieved_count = 0;
    bool is_received = false;
    int mission_category = 0;
    int mission_group_id = 0;
    int mission_id = 0;
    FIELDS(achieved_count, is_received, mission_category, mission_group_id, mission_id)

    Orvel::MissionCategory MissionCategory() const { return static_cast<Orvel::MissionCategory>(mission_category); }
};

/// The points that a list's missions have earned, and the missions that reward those points.
struct MissionPointInfo {
    int current_point = 0;
    std::vector<Ref<MissionListEntity>> entities;
    FIELDS(current_point, entities)
};

struct MissionListDaily {
    std::vector<Ref<MissionListEntity>> entities;
    Ref<MissionPointInfo> point_info;
    int schedule_id = 0;
    FIELDS(entities, point_info, schedule_id)
};

/// A chain of limited missions, shown by its current one.
struct MissionListGroup {
    int achieved_mission_count = 0;
    int current_mission_point = 0;
    Ref<MissionListEntity> entity;
    int total_mission_count = 0;
    int total_mission_point = 0;
    FIELDS(achieved_mission_count, current_mission_point, entity, total_mission_count, total_mission_point)
};

struct MissionListLimited {
    std::vector<Ref<MissionListGroup>> mission_groups;
    Ref<MissionPointInfo> point_info;
    int schedule_id = 0;
    FIELDS(mission_groups, point_info, schedule_id)
};

struct MissionListMain {
    std::vector<Ref<MissionListEntity>> entities;
    FIELDS(entities)
};

struct MissionListDayGroup {
    int day = 0;
    std::vector<Ref<MissionListEntity>> entities;
    /// The day has not come yet.
    bool is_locked = false;
    FIELDS(day, entities, is_locked)
};

/// A campaign whose missions open day by day.
struct MissionListCampaign {
    std::vector<Ref<MissionListDayGroup>> day_groups;
    std::string end_at;
    Ref<MissionPointInfo> point_info;
    int schedule_id = 0;
    std::string start_at;
    FIELDS(day_groups, end_at, point_info, schedule_id, start_at)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

struct MissionListPickup {
    std::string end_at;
    std::vector<Ref<MissionListEntity>> entities;
    bool is_show_badge = false;
    int schedule_id = 0;
    std::string start_at;
    FIELDS(end_at, entities, is_show_badge, schedule_id, start_at)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

struct MissionListAvatarGroup {
    int avatar_id = 0;
    std::vector<Ref<MissionListEntity>> entities;
    bool is_locked = false;
    FIELDS(avatar_id, entities, is_locked)
};

/// A growth campaign for a few avatars, and the lottery that features them.
struct MissionListUnitCampaign {
    std::vector<Ref<MissionListAvatarGroup>> avatar_groups;
    std::string end_at;
    std::string gacha_end_at;
    int gacha_menu_group_id = 0;
    bool is_open_gacha = false;
    int schedule_id = 0;
    std::vector<int> target_avatar_ids;
    FIELDS(avatar_groups, end_at, gacha_end_at, gacha_menu_group_id, is_open_gacha, schedule_id, target_avatar_ids)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

struct MissionListOpenedUnitCampaign {
    std::string end_at;
    int gacha_menu_group_id = 0;
    bool is_show_badge = false;
    int schedule_id = 0;
    FIELDS(end_at, gacha_menu_group_id, is_show_badge, schedule_id)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
    Row<UnitCampaignMissionScheduleData> Schedule() const;

private:
    CachedRow<UnitCampaignMissionScheduleData> schedule;
};

struct MissionListOpenedCampaign {
    std::string end_at;
    bool is_show_badge = false;
    int schedule_id = 0;
    FIELDS(end_at, is_show_badge, schedule_id)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

struct MissionPassReward {
    bool is_premium_reward = false;
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    int reward_id = 0;
    int step_id = 0;
    FIELDS(is_premium_reward, item_id, item_quantity, item_type, reward_id, step_id)

    int RewardId() const { return reward_id; }
    int StepId() const { return step_id; }
    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(item_type); }
    int ItemId() const { return item_id; }
    int ItemQuantity() const { return item_quantity; }
    bool IsPremiumReward() const { return is_premium_reward; }
};

struct MissionPassStep {
    std::vector<Ref<MissionPassReward>> rewards;
    int step_id = 0;
    /// The points at which it is reached.
    int total_point = 0;
    FIELDS(rewards, step_id, total_point)
};

/// A track of points, with free and premium rewards at each step.
struct MissionPassCampaign {
    int campaign_id = 0;
    std::string end_at;
    /// The premium rewards can be claimed.
    bool is_purchased = false;
    int point_type = 0;
    /// Whose points count, when those of a ranking event do.
    int ranking_event_id = 0;
    std::vector<int> received_reward_ids;
    std::string start_at;
    std::vector<Ref<MissionPassStep>> steps;
    int total_point = 0;
    FIELDS(campaign_id, end_at, is_purchased, point_type, ranking_event_id, received_reward_ids, start_at, steps,
           total_point)

    DateTimeOffset StartAt;
    DateTimeOffset EndAt;

    void OnAfterDeserialize();

    MissionPassPointType PointType() const { return static_cast<MissionPassPointType>(point_type); }
    int CurrentPoint() const { return total_point; }
    /// The nearest step not yet reached. Empty at the end of the track.
    Ref<MissionPassStep> NextStep() const;
    /// The points still needed for it, or 0.
    int NextPoint() const;
};

/// What the home screen's button knows of a mission pass.
struct MissionPassCampaignBadge {
    int campaign_id = 0;
    int campaign_type = 0;
    std::string end_at;
    bool has_unreceived_reward = false;
    FIELDS(campaign_id, campaign_type, end_at, has_unreceived_reward)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
    MissionPassCampaignType CampaignType() const { return static_cast<MissionPassCampaignType>(campaign_type); }
};

} // namespace Orvel
