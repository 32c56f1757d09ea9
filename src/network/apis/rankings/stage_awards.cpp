/*
 * Registers the stage awards requests and completes what they bring back: the text time becomes a
 * date, and received items and completed missions are passed on. Converted items stay in the
 * response.
 */
#include "network/apis/rankings/stage_awards.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(StageAwardsRankingRequest);
REGISTER_ENDPOINT(StageAwardsDetailsRequest);
REGISTER_ENDPOINT(StageAwardsReceiveRewardRequest);

void StageAwardsPlayerRanking::OnAfterDeserialize()
{
    AchievementStageAt = ServerDateOrDefault(achievement_stage_at);
}

void StageAwardsReceiveRewardResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
