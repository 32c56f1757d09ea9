#pragma once

#include "network/apis/rewards/mission_records.h"

namespace Orvel::MissionPass {

/// A reward of a step, and whether it can be claimed now.
struct MissionPassRewardModel {
    int RewardId = 0;
    int StepId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    bool IsPremiumReward = false;
    bool CanReceive = false;
    bool IsReceived = false;
};

/// A step of the track, drawn by its cell from this alone.
struct MissionPassStepModel {
    int StepId = 0;
    int AchievePoint = 0;
    std::vector<MissionPassRewardModel> MissionPassRewardModels;
    bool IsFirst = false;
    bool IsLast = false;
    bool IsAchieved = false;
    /// The points stand exactly at this step.
    bool IsJustAchieved = false;
    bool IsPurchased = false;

    std::vector<int> RewardIds() const;
    bool CanReceive() const;
    /// The ids of its rewards that can be claimed, in their order.
    std::vector<int> ReceivableRewardIds() const;
    /// That reward has been claimed.
    void Update(int receivedRewardId);
};

/// The steps in ascending order of their points.
std::vector<MissionPassStepModel> BuildStepModels(const MissionPassCampaign& campaign);

/// What claim all sends: each step's claimable rewards, step by step.
std::vector<int> ReceivableRewardIds(const std::vector<MissionPassStepModel>& steps);

/// The width of a step's cell: one premium slot is in the minimum, each further one adds its width and the spacing.
float StepCellWidth(float minimumWidth, float spacing, float slotWidth, int premiumRewards);

} // namespace Orvel::MissionPass
