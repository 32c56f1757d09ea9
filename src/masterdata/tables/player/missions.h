/*
 * Defines the rows of the mission tables: rewards, conditions, schedules, groups and six kinds of
 * mission. The mission rows implement IMission, so that lists can show them alike; where a table
 * lacks a column, the getter returns a fixed value or reads a group row. Limited, campaign and
 * unit campaign missions reach their schedule through a group, a pickup mission reaches it
 * directly, and daily and main missions have none. Rewards of every category are found by group id
 * in one shared table.
 */
#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "masterdata/tables/player/mission.h"

namespace Orvel {

// Says how to read the ConditionValue of a condition row: with stage_id, a value of 12 means stage
// 12. The numbers skip 5, so they do not form an unbroken range to loop over or to index with.
NAMED_ENUM(MissionConditionType, ranking = 1, rarity = 2, equipment_level = 3, shop_article_id = 4, avatar_id = 6,
           stage_id = 7, lesson_stage_id = 8, memoria_id = 9, raid_challenge_level = 10, regular_raid_id = 11,
           event_raid_id = 12, ranking_event_raid_id = 13, costume_theme_id = 14, consumable_item_id = 15,
           medal_id = 16, campaign_mission_schedule_id = 17, sub_unit_id = 18, consumable_item_effect_type = 19,
           sub_unit_memoria_id = 20);

/// For whom a day-by-day campaign runs.
NAMED_ENUM(CampaignMissionType, beginner = 1, campaign = 2, comeback = 3);

/// The one button of a pickup campaign's screen.
NAMED_ENUM(PickupMissionTransitionType, none = 1, exchange = 2, shop = 3);

/// One item of a reward group. Missions of every category and the produce stages share these.
struct MissionRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#ミッション報酬";
    int Id = 0;
    // What a mission's GetRewardGroupId returns, as opposed to Id. A reward of two items is two
    // rows with the same GroupId.
    int GroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, GroupId, ItemType, ItemId, Quantity)
};

/// Restricts what a main mission counts. Only the server applies it.
struct MissionConditionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#ミッション条件";
    int Id = 0;
    // Matched by the CountGroupId of a main mission. As the link is a group id, several missions
    // can use the same conditions.
    int CountGroupId = 0;
    MissionConditionType ConditionType{};
    // Has no meaning without ConditionType, which decides whether it is an id, a level or another
    // kind of number.
    int ConditionValue = 0;
    FIELDS(Id, CountGroupId, ConditionType, ConditionValue)
};

// Stands alone, with no schedule or chain. Every value that the interface asks for is a column of
// this table.
struct DailyMissionData : MasterRow, IMission {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#デイリーミッション";
    int Id = 0;
    int RewardGroupId = 0;
    std::string Title;
    int AchievedCount = 0;
    int Point = 0;
    int SortOrder = 0;
    MissionTransitionType TransitionType{};
    int TransitionOptionId = 0;
    FIELDS(Id, RewardGroupId, Title, AchievedCount, Point, SortOrder, TransitionType, TransitionOptionId)

    int GetId() const override { return Id; }
    std::string GetTitle() const override { return Title; }
    int GetRewardGroupId() const override { return RewardGroupId; }
    int GetAchievedCount() const override { return AchievedCount; }
    int GetPoint() const override { return Point; }
    MissionTransitionType GetTransitionType() const override { return TransitionType; }
    int GetTransitionOptionId() const override { return TransitionOptionId; }
    int GetSortOrder() const override { return SortOrder; }
};

/// A chain of main missions.
struct MainMissionGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#メインミッショングループ";
    int Id = 0;
    // Orders the chains among themselves, not the stages within one.
    int SortOrder = 0;
    FIELDS(Id, SortOrder)
};

/// One stage of a chain.
struct MainMissionData : MasterRow, IMission {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#メインミッション";
    int Id = 0;
    int MissionGroupId = 0;
    // The place within the chain. It is needed for ordering, because GetSortOrder is equal for all
    // stages of a chain.
    int Stage = 0;
    int RewardGroupId = 0;
    /// Of its `MissionConditionData` rows.
    int CountGroupId = 0;
    std::string Title;
    int AchievedCount = 0;
    MissionTransitionType TransitionType{};
    int TransitionOptionId = 0;
    FIELDS(Id, MissionGroupId, Stage, RewardGroupId, CountGroupId, Title, AchievedCount, TransitionType,
           TransitionOptionId)

    int GetId() const override { return Id; }
    std::string GetTitle() const override { return Title; }
    int GetRewardGroupId() const override { return RewardGroupId; }
    int GetAchievedCount() const override { return AchievedCount; }
    // The main mission table has no points column.
    int GetPoint() const override { return 0; }
    MissionTransitionType GetTransitionType() const override { return TransitionType; }
    int GetTransitionOptionId() const override { return TransitionOptionId; }
    // Looked up in the group, so it returns 0 when MissionGroupId finds no row.
    int GetSortOrder() const override;

private:
    CachedRow<MainMissionGroupData> group;
};

// The period of limited missions. A mission does not name it: go by MissionGroupId to the group,
// then by the group's ScheduleId to this row.
struct LimitedMissionScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#期間限定ミッションスケジュール";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, StartAt, EndAt)
};

/// A chain of missions that runs for a limited time.
struct LimitedMissionGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#期間限定ミッショングループ";
    int Id = 0;
    int ScheduleId = 0;
    int SortOrder = 0;
    FIELDS(Id, ScheduleId, SortOrder)
};

// One stage of a limited chain. Unlike a main mission it can carry points, and it has no group of
// conditions.
struct LimitedMissionData : MasterRow, IMission {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#期間限定ミッション";
    int Id = 0;
    int MissionGroupId = 0;
    int Stage = 0;
    int RewardGroupId = 0;
    std::string Title;
    int AchievedCount = 0;
    int Point = 0;
    MissionTransitionType TransitionType{};
    int TransitionOptionId = 0;
    FIELDS(Id, MissionGroupId, Stage, RewardGroupId, Title, AchievedCount, Point, TransitionType, TransitionOptionId)

    int GetId() const override { return Id; }
    std::string GetTitle() const override { return Title; }
    int GetRewardGroupId() const override { return RewardGroupId; }
    int GetAchievedCount() const override { return AchievedCount; }
    int GetPoint() const override { return Point; }
    MissionTransitionType GetTransitionType() const override { return TransitionType; }
    int GetTransitionOptionId() const override { return TransitionOptionId; }
    // The table has no order column of its own; the value is that of the chain.
    int GetSortOrder() const override;

private:
    CachedRow<LimitedMissionGroupData> group;
};

/// A campaign whose missions open day by day.
struct CampaignMissionScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#キャンペーンミッションスケジュール";
    int Id = 0;
    CampaignMissionType CampaignType{};
    DateTime StartAt;
    DateTime EndAt;
    /// The banner.
    int ResourceId = 0;
    int ResourceHomeButtonId = 0;
    FIELDS(Id, CampaignType, StartAt, EndAt, ResourceId, ResourceHomeButtonId)
};

// Holds only a name. The groups decide what a tab shows, so one tab can serve several days and
// campaigns.
struct CampaignMissionTabData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#キャンペーンミッションタブ";
    int Id = 0;
    std::string Name;
    FIELDS(Id, Name)
};

/// The missions of one tab on one day of a campaign.
struct CampaignMissionGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#キャンペーンミッショングループ";
    int Id = 0;
    int ScheduleId = 0;
    int TabId = 0;
    // With ScheduleId and TabId, this places the group: schedule 5, tab 2 and day 3 together stand
    // for what tab 2 offers on day 3 of campaign 5.
    int Day = 0;
    FIELDS(Id, ScheduleId, TabId, Day)
};

// A mission of a day-by-day campaign. Its day and tab are in the group that MissionGroupId names,
// and its period is one step further, in the schedule.
struct CampaignMissionData : MasterRow, IMission {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#キャンペーンミッション";
    int Id = 0;
    int MissionGroupId = 0;
    std::string Title;
    int RewardGroupId = 0;
    int AchievedCount = 0;
    int Point = 0;
    // The mission's own column, not the group's as with main and limited missions, so missions of
    // one group can be ordered by it.
    int SortOrder = 0;
    MissionTransitionType TransitionType{};
    int TransitionOptionId = 0;
    FIELDS(Id, MissionGroupId, Title, RewardGroupId, AchievedCount, Point, SortOrder, TransitionType,
           TransitionOptionId)

    int GetId() const override { return Id; }
    std::string GetTitle() const override { return Title; }
    int GetRewardGroupId() const override { return RewardGroupId; }
    int GetAchievedCount() const override { return AchievedCount; }
    int GetPoint() const override { return Point; }
    MissionTransitionType GetTransitionType() const override { return TransitionType; }
    int GetTransitionOptionId() const override { return TransitionOptionId; }
    int GetSortOrder() const override { return SortOrder; }
};

// A titled set of pages for one campaign. The pages are not listed here; they point back to this
// row by TipsId.
struct CampaignMissionTipsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#Tips";
    int Id = 0;
    int CampaignScheduleId = 0;
    std::string Title;
    FIELDS(Id, CampaignScheduleId, Title)

    /// By page number.
    Rows<ITipsPage> Pages() const;
};

struct CampaignMissionTipsPageData : MasterRow, ITipsPage {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#Tipsページ";
    int Id = 0;
    int TipsId = 0;
    // Serves both as the sort key of the pages and as a part of the picture's path. Renumbering a
    // page therefore also changes which picture it asks for.
    int Page = 0;
    int ResourceId = 0;
    FIELDS(Id, TipsId, Page, ResourceId)

    std::string GetResourcePath() const override;
    bool GetIsRawAssets() const override { return true; }
};

/// A growth campaign for a few featured avatars.
struct UnitCampaignMissionScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#育成キャンペーンスケジュール";
    // The row has no start or end, unlike the other schedules here, so it cannot tell by itself
    // whether the campaign is running.
    int Id = 0;
    int SortOrder = 0;
    int BannerResourceId = 0;
    FIELDS(Id, SortOrder, BannerResourceId)
};

// Links one featured avatar to a campaign. A campaign with three avatars has three rows with the
// same ScheduleId.
struct UnitCampaignMissionMemberData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#育成キャンペーンメンバー";
    int Id = 0;
    int ScheduleId = 0;
    int AvatarId = 0;
    FIELDS(Id, ScheduleId, AvatarId)
};

/// A task that every featured avatar of the campaign has.
struct UnitCampaignMissionGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#育成キャンペーンミッショングループ";
    int Id = 0;
    int ScheduleId = 0;
    // Kept once for all avatars. With 4 tasks and 3 avatars there are 4 of these rows and 12
    // missions, and a change of the text here reaches the 3 missions of that task.
    std::string Title;
    int AchievedCount = 0;
    int SortOrder = 0;
    MissionTransitionType TransitionType{};
    int TransitionOptionId = 0;
    FIELDS(Id, ScheduleId, Title, AchievedCount, SortOrder, TransitionType, TransitionOptionId)
};

/// One task for one avatar, with that avatar's own reward.
struct UnitCampaignMissionData : MasterRow, IMission {
    static constexpr std::string_view TableName = "xls:///mission/*mission.xlsx#育成キャンペーンミッション";
    int Id = 0;
    int MissionGroupId = 0;
    int RewardGroupId = 0;
    // Tells apart the missions that share a MissionGroupId.
    int AvatarId = 0;
    FIELDS(Id, MissionGroupId, RewardGroupId, AvatarId)

    Row<UnitCampaignMissionGroupData> MissionGroup() const;

    int GetId() const override { return Id; }
    int GetRewardGroupId() const override { return RewardGroupId; }
    // Neither this table nor the task's has a points column.
    int GetPoint() const override { return 0; }
    // This getter and the four after it read the shared task through MissionGroup. Missions of one
    // task therefore look alike apart from their avatar and reward.
    std::string GetTitle() const override;
    int GetAchievedCount() const override;
    MissionTransitionType GetTransitionType() const override;
    int GetTransitionOptionId() const override;
    int GetSortOrder() const override;

private:
    // Backs MissionGroup, and through it the getters that read the task.
    CachedRow<UnitCampaignMissionGroupData> group;
};

/// A short campaign of missions, with one button to an exchange or a shop.
struct PickupMissionScheduleData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///mission/*mission_pickup.xlsx#ピックアップミッションスケジュール";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    int BannerResourceId = 0;
    int HomeButtonResourceId = 0;
    // The button belongs to the campaign as a whole, so the missions themselves lead nowhere. Here
    // none is 1, while in MissionTransitionType it is 99, so a value of one enum must not be cast
    // to the other.
    PickupMissionTransitionType TransitionType{};
    /// The menu that the shop opens on.
    int TransitionId = 0;
    FIELDS(Id, StartAt, EndAt, BannerResourceId, HomeButtonResourceId, TransitionType, TransitionId)
};

// Names its schedule directly, without a group between them, so the period is one lookup away. All
// missions of a schedule form one list, ordered by SortOrder.
struct PickupMissionData : MasterRow, IMission {
    static constexpr std::string_view TableName = "xls:///mission/*mission_pickup.xlsx#ピックアップミッション";
    int Id = 0;
    int ScheduleId = 0;
    int SortOrder = 0;
    int RewardGroupId = 0;
    std::string Title;
    int AchievedCount = 0;
    FIELDS(Id, ScheduleId, SortOrder, RewardGroupId, Title, AchievedCount)

    int GetId() const override { return Id; }
    std::string GetTitle() const override { return Title; }
    int GetRewardGroupId() const override { return RewardGroupId; }
    int GetAchievedCount() const override { return AchievedCount; }
    int GetPoint() const override { return 0; }
    // Fixed, as the table has no transition columns. The option id below is 0 for the same reason.
    MissionTransitionType GetTransitionType() const override { return MissionTransitionType::none; }
    int GetTransitionOptionId() const override { return 0; }
    int GetSortOrder() const override { return SortOrder; }
};

} // namespace Orvel
