#pragma once

#include "network/apis/rewards/mission_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct CampaignMissionGroupData;
struct MissionCampaignListResponse;
struct MissionListResponse;
struct MissionPickupListResponse;
struct MissionRewardData;
struct UnitCampaignMissionData;

/// The mission lists, and which of their missions can be claimed. Ask of a category only once its list has arrived.
class PlayerMissionListEntity : public Entity<PlayerMissionListEntity> {
public:
    using Missions = std::vector<Ref<MissionListEntity>>;

    void Update(const MissionListResponse& response);
    void Update(const MissionCampaignListResponse& response);
    void Update(const MissionPickupListResponse& response);
    void Update(Ref<MissionListUnitCampaign> campaign) { UnitCampaign = std::move(campaign); }

    /// Finds locked missions too, but not those that reward points. Empty when there is none.
    Ref<MissionListEntity> GetMissionListEntity(MissionCategory category, int id) const;

    /// Whether the mission, or any of these, is achieved and not yet claimed.
    static bool IsReceiveReward(const Ref<MissionListEntity>& mission);
    /// The same, with the mission's row at hand.
    static bool IsReceiveReward(const MissionListEntity& mission, const IMission& row);
    static bool IsReceiveReward(const Missions& missions);
    static bool IsReceiveReward(const std::vector<Ref<MissionListGroup>>& groups);
    bool IsReceiveReward(MissionCategory category) const;
    bool IsReceiveReward(int day) const;
    bool IsReceiveReward(int day, int tab) const;

    static std::vector<int> GetCanReceiveMissionIds(const Missions& missions);
    static std::vector<int> GetCanReceiveMissionIds(const std::vector<Ref<MissionListGroup>>& groups);
    /// Those that reward points come last.
    std::vector<int> GetCanReceiveMissionIds(MissionCategory category) const;
    std::vector<int> GetCanReceiveMissionIds(int campaignMissionGroupId) const;

    static Row<IMission> GetMissionData(const MissionListEntity& mission);
    static Rows<IMission> GetMissionData(MissionCategory category);
    static Rows<IMission> GetMissionData(MissionCategory category, const std::vector<int>& ids);
    /// The whole chain that the mission is part of.
    static Rows<IMission> GetMissionDataByMissionGroup(const MissionListEntity& mission);
    static Rows<MissionRewardData> GetRewards(int rewardGroupId);

    std::vector<int> GetCampaignMissionGroupIds() const;
    Rows<CampaignMissionGroupData> GetCampaignMissionGroups(int day) const;
    /// That tab's group or, when the day has no such tab, the one most worth showing. None for a day without groups.
    std::optional<int> GetCampaignMissionGroupId(int day, int tab) const;
    /// Zeros for a group that has no row.
    static std::pair<int, int> GetCampaignMissionDayAndTab(int missionGroupId);
    std::vector<int> GetCampaignMissionDays() const;
    std::vector<int> GetCampaignMissionTabIds(int day) const;
    /// None while the group's day is locked.
    Missions GetCampaignMissionsForMissionGroupId(int missionGroupId) const;
    /// Nothing of that day is left to claim, which is also so while it is locked.
    bool IsClear(int day) const;

    /// Only of the avatars that are not locked.
    Missions GetUnitCampaignMissionListEntity(int groupId) const;
    int GetUnitCampaignMissionAchievedCount(int missionId) const;
    Rows<UnitCampaignMissionData> GetUnitCampaignMissionDataByGroupId(int groupId) const;

    Ref<MissionListDaily> Daily;
    Ref<MissionListLimited> Limited;
    Ref<MissionListMain> Main;
    Ref<MissionListCampaign> Campaign;
    Ref<MissionListUnitCampaign> UnitCampaign;
    Ref<MissionListPickup> Pickup;

private:
    Missions ListedMissions(MissionCategory category) const;
    Missions OpenMissions(MissionCategory category) const;
};

} // namespace Orvel
