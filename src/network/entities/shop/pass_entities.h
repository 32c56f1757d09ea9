#pragma once

#include "masterdata/tables/shop/passports.h"
#include "network/apis/rewards/mission_records.h"
#include "network/apis/shop/pass_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct MissionPassReceiveRewardResponse;

/// The mission pass that was last opened.
class MissionPassEntity : public Entity<MissionPassEntity> {
public:
    explicit MissionPassEntity(Ref<MissionPassCampaign> campaign) : Campaign(std::move(campaign)) {}

    void Update(Ref<MissionPassCampaign> campaign) { Campaign = std::move(campaign); }
    void UpdateReceivedRewardIds(const MissionPassReceiveRewardResponse& response);
    /// None for a step that the campaign lacks.
    std::vector<Ref<MissionPassReward>> GetRewards(int stepId) const;

    Ref<MissionPassCampaign> Campaign;
};

/// The passports that the player holds.
class PlayerPassportEntity : public Entity<PlayerPassportEntity> {
public:
    explicit PlayerPassportEntity(std::vector<Ref<PassportPlayerPassport>> passports) : passports(std::move(passports))
    {
    }

    const std::vector<Ref<PassportPlayerPassport>>& Passports() const { return passports; }
    /// The sum over all of them, expired or not.
    int GetBuffValue(PassportBuffType type) const;

    bool HasCanReceiveDailyBonus() const;
    void ReceivedPassportDailyBonus(int passportId);
    void PublishMessage() const;

private:
    std::vector<Ref<PassportPlayerPassport>> passports;
};

/// The groups of stage-up passes, and what their badges need.
class StageUpPassEntity : public Entity<StageUpPassEntity> {
public:
    StageUpPassEntity(std::string_view latestStageUpPassOpenAt, std::vector<int> stageUpPassPeriodPassGroupIds);

    /// From the home answer. A text that is not a date leaves the start as it is.
    void Update(std::string_view latestStageUpPassOpenAt, std::vector<int> stageUpPassPeriodPassGroupIds);
    void Update(std::vector<Ref<StageUpPassPassGroup>> groups);
    /// Passes over a group that is not listed.
    void Update(const Ref<StageUpPassPassGroup>& group);

    bool IsValidStartAt() const;
    bool HasStageUpPeriod() const { return !StageUpPassPeriodPassGroupIds.empty(); }
    /// A purchase ends the group's stage-up period, until the next home answer says how things stand.
    bool HasStageUpPassPeriodPassGroupId(int id) const;
    void PushPurchaseGroupId(int id);
    bool HasUnreceivedDailyReward() const;

    /// The screen has not been opened since the latest period began.
    bool IsNotViewStartStageUpPassPeriod() const;
    /// A group is in its stage-up period, and the screen has not been opened today.
    bool IsNotViewStageUpPassPeriodPassGroupIds() const;
    bool IsBadgeOnHomeButton() const;

    std::vector<Ref<StageUpPassPassGroup>> PassGroups;
    /// A group has sold out since the list was read.
    bool IsNeedUpdatePassGroupList = false;
    const bool IsExist = true;
    DateTimeOffset LatestPassStartAt;
    std::vector<int> StageUpPassPeriodPassGroupIds;

private:
    std::vector<int> purchaseGroupIds;
};

} // namespace Orvel
