/*
 * Fills the cell for one step of a point reward list. The done state picks the overlay and one
 * stamp, the point text comes from the model unless the caller gives its own, and the rewards go
 * to the slots in order.
 */
#include "common/widgets/items/point_reward_cell.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/events/reward.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void CommonPointRewardItemThumbnail::Setup(const IReward& reward)
{
    quantityText->Set(reward.GetItemQuantity());
    thumbnail->Setup(reward.GetItemType(), reward.GetItemId(), reward.GetItemQuantity());
}

void CommonPointRewardCell::Setup(const IPointRewardCellModel& model, PointRewardIconDisplayType displayType,
                                  std::string_view overrideRequiredPointText)
{
    const bool isDone = model.IsClearOrGet();
    clearOrGetOverlay->SetActive(isDone);
    clearIcon->SetActive(isDone && displayType == PointRewardIconDisplayType::Clear);
    getIcon->SetActive(isDone && displayType == PointRewardIconDisplayType::Get);

    if (overrideRequiredPointText.empty())
        requiredPointText->Set(model.Point());
    else
        requiredPointText->SetDirectText(overrideRequiredPointText);

    const std::vector<Ref<const IReward>> rewards = model.Rewards();
    // Slots are switched both ways, so a cell that is set up again shows no old reward. With 3
    // slots, 2 rewards hide the last slot, and 5 rewards show only the first 3.
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        thumbnails[i]->SetActive(i < rewards.size());
        if (i < rewards.size())
            thumbnails[i]->Setup(*rewards[i]);
    }
}

REGISTER_COMPONENT(CommonPointRewardItemThumbnail);
REGISTER_COMPONENT(CommonPointRewardCell);

} // namespace Orvel
