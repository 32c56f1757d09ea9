/*
 * Fills a treasure chest gauge from a single reward, giving it the next item's thumbnail and a
 * pair of point numbers, or hides it when there is no reward.
 */
#include "town/lottery/widgets/gacha_point.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "network/apis/lottery/gacha_types.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Lottery {

void GachaPoint::Setup(const IGachaPointReward* pointReward, bool isExistTreasureChest)
{
    // Runs before the early return, so a null reward hides the gauge and a later call with one
    // brings it back. The unavailable mark is likewise set on either path.
    SetActive(pointReward != nullptr);
    ActiveUnavailablePointIcon(!isExistTreasureChest);
    if (!pointReward)
        return;
    commonItemTypeThumbnail->Setup(pointReward->NextItemType(), pointReward->NextItemId());
    commonItemTypeThumbnail->HideOuterBottom();
    // A chest opened to its end shows its last step's points twice.
    if (pointReward->IsComplete())
        currentAndMaxPoint->Format(pointReward->LastPoint(), pointReward->LastPoint());
    else
        currentAndMaxPoint->Format(pointReward->CurrentPoint(), pointReward->NextPoint());
}

void GachaPoint::ActiveUnavailablePointIcon(bool isEnable)
{
    unavailablePointIcon->SetActive(isEnable);
}

REGISTER_COMPONENT(GachaPoint);

} // namespace Orvel::Lottery
