/*
 * Turns a campaign into the step models that the track is drawn and claimed from. BuildStepModels
 * fixes the order and the flags once; after that, Update changes single rewards while the query
 * methods read the current flags, so a claim needs no rebuild.
 */
#include "town/mission/mission_pass_models.h"

#include "base/containers/collections.h"

namespace Orvel::MissionPass {

std::vector<int> MissionPassStepModel::RewardIds() const
{
    return Select(MissionPassRewardModels, &MissionPassRewardModel::RewardId);
}

bool MissionPassStepModel::CanReceive() const
{
    return Any(MissionPassRewardModels, &MissionPassRewardModel::CanReceive);
}

std::vector<int> MissionPassStepModel::ReceivableRewardIds() const
{
    return Select(Where(MissionPassRewardModels, &MissionPassRewardModel::CanReceive),
                  &MissionPassRewardModel::RewardId);
}

// Clears CanReceive and sets IsReceived together, so the reward leaves the claimable ids and is
// drawn as taken. An unknown id changes nothing.
void MissionPassStepModel::Update(int receivedRewardId)
{
    for (MissionPassRewardModel& reward : MissionPassRewardModels) {
        if (reward.RewardId == receivedRewardId) {
            reward.CanReceive = false;
            reward.IsReceived = true;
        }
    }
}

std::vector<MissionPassStepModel> BuildStepModels(const MissionPassCampaign& campaign)
{
    const auto steps = OrderBy(campaign.steps, &MissionPassStep::total_point);
    std::vector<MissionPassStepModel> models;
    for (size_t i = 0; i < steps.size(); ++i) {
        const MissionPassStep& step = *steps[i];
        MissionPassStepModel model;
        model.StepId = step.step_id;
        model.AchievePoint = step.total_point;
        model.IsFirst = i == 0;
        model.IsLast = i + 1 == steps.size();
        // With 200 points and steps at 100, 200 and 300, the first two are achieved and only the
        // second is just achieved.
        model.IsAchieved = campaign.total_point >= model.AchievePoint;
        model.IsJustAchieved = campaign.total_point == model.AchievePoint;
        model.IsPurchased = campaign.is_purchased;
        for (const Ref<MissionPassReward>& reward : step.rewards) {
            const bool received = Contains(campaign.received_reward_ids, reward->reward_id);
            // A normal reward is open to everyone, a premium one only after purchase. Claimable
            // then means achieved, open and not yet received.
            const bool open = !reward->is_premium_reward || campaign.is_purchased;
            model.MissionPassRewardModels.push_back({reward->reward_id, reward->step_id, reward->ItemType(),
                                                     reward->item_id, reward->item_quantity, reward->is_premium_reward,
                                                     model.IsAchieved && open && !received, received});
        }
        models.push_back(std::move(model));
    }
    return models;
}

std::vector<int> ReceivableRewardIds(const std::vector<MissionPassStepModel>& steps)
{
    std::vector<int> ids;
    for (const MissionPassStepModel& step : steps)
        Append(ids, step.ReceivableRewardIds());
    return ids;
}

float StepCellWidth(float minimumWidth, float spacing, float slotWidth, int premiumRewards)
{
    // The clamp keeps a step without premium rewards at the minimum width; otherwise -1 would make
    // it narrower.
    return minimumWidth + (spacing + slotWidth) * static_cast<float>(std::max(premiumRewards - 1, 0));
}

} // namespace Orvel::MissionPass
