#pragma once

#include "network/apis/rewards/achieved_mission.h"
#include "network/entity_repository.h"

#include <map>
#include <set>

namespace Orvel {

struct SubUnitMissionListEntity;

/// The missions that answers have reported as just achieved, so that badges can show without asking the server.
class PlayerInstantMissionEntity : public Entity<PlayerInstantMissionEntity> {
public:
    using Achievements = std::vector<Ref<MissionAchievedEntity>>;

    explicit PlayerInstantMissionEntity(const Achievements& achievements);
    ~PlayerInstantMissionEntity() override;

    void Add(const Achievements& achievements);

    /// A main, daily or limited one.
    bool IsClearedNormalMission() const { return !unlockNormalAchievements.empty(); }
    bool IsClearedCampaignMission() const { return !unlockCampaignAchievements.empty(); }
    bool IsClearedUnitCampaignMission() const { return !unlockUnitCampaignAchievements.empty(); }
    bool IsClearedUnitCampaignByID(int id) const;
    void ClearCacheNormalAchievements();
    void ClearCacheUnitCampaignAchievements();

    bool IsCampaignScheduleBadge(int scheduleId) const;
    bool IsPickupScheduleBadge(int scheduleId) const;
    bool IsUnitCampaignScheduleBadge(int scheduleId) const;

    /// Only campaign and pickup schedules have a flag. It tells nobody.
    void UpdateBadgeActive(MissionCategory category, int scheduleId, bool isBadge);
    /// These two also forget the schedule's achievements, and announce the change.
    void UpdateCampaignScheduleBadge(int scheduleId, bool isBadge);
    void UpdatePickupScheduleBadge(int scheduleId, bool isBadge);

private:
    void AddCampaign(const Ref<MissionAchievedEntity>& achievement);
    void AddPickup(const Ref<MissionAchievedEntity>& achievement);

    Achievements unlockNormalAchievements;
    Achievements unlockCampaignAchievements;
    Achievements unlockUnitCampaignAchievements;
    Achievements unlockPickupAchievements;
    std::map<int, bool> campaignScheduleIdForBadge;
    std::map<int, bool> pickupScheduleIdForBadge;
};

/// The members' growth missions.
class PlayerSubUnitMissionEntity : public Entity<PlayerSubUnitMissionEntity> {
public:
    explicit PlayerSubUnitMissionEntity(const std::vector<Ref<SubUnitMissionListEntity>>& initialMissions);

    /// Passes over a record that has no id or no row.
    void Update(const Ref<SubUnitMissionListEntity>& mission);
    void UpdateReceivedMission(const std::vector<int>& missionIds);
    Ref<SubUnitMissionListEntity> GetMissionOrNull(int missionId) const;

    /// A reward waits for that sub unit, or for any that the player has.
    bool IsBadge(int subUnitId) const;
    bool IsBadge() const;

private:
    std::map<int, Ref<SubUnitMissionListEntity>> missions;
};

/// The memoria missions whose rewards were received.
class MemoriaMissionEntity : public Entity<MemoriaMissionEntity> {
public:
    explicit MemoriaMissionEntity(const std::vector<int>& missionIds);

    void Update(int receivedMissionId, bool isNotifyMessage);
    bool IsReceived(int missionId) const { return receivedMissionIds.contains(missionId); }

private:
    std::set<int> receivedMissionIds;
};

} // namespace Orvel
