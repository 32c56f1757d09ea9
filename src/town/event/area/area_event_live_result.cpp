/*
 * Fills two widgets after an area battle from the quick start's response and the cached event.
 * Setup hands them their data, and the waiting and skipping that follow concern the toast alone.
 */
#include "town/event/area/area_event_live_result.h"

#include "engine/scene/component_registry.h"
#include "network/apis/events/quests.h"
#include "network/apis/events/raid_info.h"
#include "town/event/area/area_event_point_reward_cell_model.h"
#include "town/event/results/game_event_live_result.h"
#include "town/event/results/game_event_result_rewards.h"

namespace Orvel {

REGISTER_COMPONENT(AreaEventLiveResult);

void AreaEventLiveResult::Setup(const Ref<GameEventRaidInfo>& gameEvent,
                                const Ref<GameEventAreaEventQuickStartResponse>& response)
{
    pointRewardToast->Setup(response ? response->total_point_rewards : std::vector<Ref<ItemUpdatedItem>>{});
    // An event the cache has lost has no ladder to read.
    if (!gameEvent) {
        nextReward->SetActive(false);
        return;
    }
    // The response's total comes first, then the one in the cached event, then 0. The same figure
    // judges the rungs and goes to the widget, so the two agree.
    const int64_t totalPoint = response                ? response->total_point
                               : gameEvent->area_event ? gameEvent->area_event->total_point
                                                       : 0;
    nextReward->Setup(AreaEventPointRewardLadder(gameEvent->raid_id, totalPoint), totalPoint);
}

// The next reward does not hold up the result.
bool AreaEventLiveResult::IsDone() const
{
    return pointRewardToast->IsDone();
}

void AreaEventLiveResult::SkipAnimation()
{
    pointRewardToast->SkipAnimation();
}

} // namespace Orvel
