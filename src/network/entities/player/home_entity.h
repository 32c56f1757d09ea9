/*
 * Holds the state of the last home answer as public fields, with small queries that are worked out
 * from those fields at each call. Update fills them from an answer, and the OnUpdate and
 * CachedOverride methods adjust single parts between answers. Those methods also publish the
 * messages that refresh the badges, so writing to a field directly changes what the queries say
 * but tells nobody.
 */
#pragma once

#include "network/apis/player/home_records.h"
#include "network/entity_repository.h"

namespace Orvel {

class PlayerInstantMissionEntity;
struct DailyChargeBonusExOpenedCampaign;
struct DailyChargeBonusOpenedCampaign;
struct FriendNotification;
struct HomeResponse;
struct LotteryCampaignCampaign;
struct MissionListOpenedCampaign;
struct MissionListPickup;
struct MissionPassCampaignBadge;
struct StageAwardsNotification;

/// What wants the player's attention, behind the badges of the home screen and the global menu.
class HomeEntity : public Entity<HomeEntity> {
public:
    explicit HomeEntity(const HomeResponse& response);
    ~HomeEntity() override;

    void Update(const HomeResponse& response);
    void OnUpdateCampaignMissionBadge(int scheduleId, bool isEnabled);
    void OnUpdatePickUpMissionBadge(Ref<MissionListPickup> pickup);

    // A screen calls these once the player has dealt with something, which spares another request.
    void CachedOverrideBadgeForPresent(bool isEnabled);
    void CachedOverrideBadgeForMission(bool isEnabled);
    void CachedOverrideBadgeForMissionPass(int campaignId, bool isEnabled);
    void CachedOverrideBadgeForDailyChargeBonus(int campaignId, bool isEnabled);
    void CachedOverrideBadgeForDailyChargeBonusEx(int campaignId, bool isEnabled);
    void CachedOverrideBadgeForStageUpPass(bool isEnabled);
    // Takes the full list of achieved schedules, not one more to add: {3, 5} followed by {5}
    // leaves only 5, and an empty list makes HasReceiveUnitCampaignMission false.
    void CachedOverrideBadgeForUnitCampaignMission(std::vector<int> scheduleIds);
    void CachedOverrideBadgeForStageAwardsBoss(bool isEnabled);
    void CachedOverrideBadgeForStageAwardsLesson(bool isEnabled);

    /// Each marks the newest of its kind as seen, in the stored settings.
    void OpenInformationTimestamp();
    void OpenAlertDialogTimestamp();
    bool HasNewInformation() const;
    bool HasNewAlertMessages() const;

    bool HasAlertMessages() const { return !PlayerAlertMessages.empty(); }
    bool HasFriendNotification() const;
    bool HasOpenedCampaignMissions() const { return !OpenedCampaignMissions.empty(); }
    bool HasOpenedMissionPassCampaigns() const { return !MissionPassCampaignBadgeList.empty(); }
    bool HasOpenedDailyChargeBonus() const { return !DailyChargeBonusList.empty(); }
    bool HasOpenedDailyChargeBonusEx() const { return !DailyChargeBonusExList.empty(); }
    bool HasListPickups() const { return !MissionListPickups.empty(); }
    // Does not look at the end time, so a caller that cares whether the campaign is still running
    // must ask IsOpenUnitCampaignMission as well.
    bool HasReceiveUnitCampaignMission() const { return !UnitCampaignBadgeInfo->achieved_schedule_ids.empty(); }
    bool IsOpenUnitCampaignMission() const;
    Ref<Orvel::PlayerInstantMissionEntity> PlayerInstantMissionEntity() const;

    /// Newest first.
    std::vector<Ref<PlayerWarningMessage>> PlayerAlertMessages;
    /// An answer can set these two, but only an override clears them.
    bool HasPresent = false;
    bool IsClearedMission = false;
    // The member bears the name of its type, which it hides inside the class, hence the namespace
    // in front.
    Ref<Orvel::FriendNotification> FriendNotification;
    Ref<HomeResponseGameEvent> GameEvent;
    std::vector<Ref<MissionListOpenedCampaign>> OpenedCampaignMissions;
    std::vector<Ref<MissionPassCampaignBadge>> MissionPassCampaignBadgeList;
    // Each answer overwrites this one, so an override lasts only until the next Update.
    bool HasStageUpPassReward = false;
    std::vector<Ref<DailyChargeBonusOpenedCampaign>> DailyChargeBonusList;
    std::vector<Ref<DailyChargeBonusExOpenedCampaign>> DailyChargeBonusExList;
    std::vector<Ref<LotteryCampaignCampaign>> LotteryCampaigns;
    // The two unit campaign queries and the override use this without a null test, so an answer
    // has to carry it.
    Ref<HomeResponseUnitCampaignBadgeInfo> UnitCampaignBadgeInfo;
    std::vector<Ref<MissionListPickup>> MissionListPickups;
    bool IsGuildEventRecruiting = false;
    // Has to be present in each answer, since Update reads both of its flags for a message
    // straight after taking it over.
    Ref<Orvel::StageAwardsNotification> StageAwardsNotification;

private:
    void OnResponseUpdateStageUpPassEntity(const HomeResponse& response);
    void OnResponseUpdateCampaignMissions(const HomeResponse& response);
    void OnResponseUpdatePickupMissions(const HomeResponse& response);
    void PublishStageAwardsBadge() const;

    // The last announcement time that could be parsed. It stays at its default until an answer
    // brings one.
    DateTimeOffset informationUpdatedAt;
};

} // namespace Orvel
