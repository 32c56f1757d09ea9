/*
 * Fills one prize cell of the result grid and reveals it, either at once or when its index comes
 * up on the town broker. Setup stores the model and the reward item that the later steps read, so
 * it has to come before a reveal. The message with an index plays the timeline of the matching
 * cell, while the icon message adds the pickup mark and the conversion. OnSkip does both in one
 * go, with the timeline moved to its end.
 */
#include "town/lottery/box/limited_gacha_result_cell.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "messages/town_broker.h"
#include "town/lottery/box/limited_gacha_messages.h"

namespace Orvel::LimitedGacha {

REGISTER_COMPONENT(LimitedGachaResultCell);

void LimitedGachaResultCell::OnWake()
{
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<EnableIconInfoMessage>().Subscribe(this, [this] { EnableIconInfo(); });
        town->Receive<PlayResultIconEffectMessage>().Subscribe(this, [this](const PlayResultIconEffectMessage& play) {
            // The message reaches each subscribed cell, so a cell compares its own index and
            // ignores the call while it has no model.
            if (model && model->Index == play.Index)
                PlayIconEffect();
        });
    }
}

void LimitedGachaResultCell::Setup(const LimitedGachaResultCellModel& cellModel, bool isEffectEnd)
{
    model = cellModel;
    rewardItem = model->Reward->Item();
    itemTypeThumbnail->Setup(rewardItem->Type(), rewardItem->Id(), rewardItem->Quantity());
    // With a quantity of 0 the tooltip is off here, and EnableIconInfo gives it to the conversion
    // picture instead.
    itemTypeThumbnail->SetEnableTooltip(rewardItem->Quantity() > 0);
    pickupObject->SetActive(isEffectEnd && model->Reward->IsSpecial());
    root->SetActive(isEffectEnd);
    if (isEffectEnd)
        OnSkip();
}

void LimitedGachaResultCell::OnSkip()
{
    root->SetActive(true);
    iconEffect->SetTime(iconEffect->Duration());
    iconEffect->Play();
    EnableIconInfo();
}

void LimitedGachaResultCell::PlayIconEffect()
{
    // The conversion stays hidden during the reveal; EnableIconInfo brings it back if the reward
    // has one.
    conversionItemTypeThumbnail->SetActive(false);
    PauseThumbnailAnimation();
    root->SetActive(true);
    iconEffect->SetTime(0);
    iconEffect->Play();
}

void LimitedGachaResultCell::EnableIconInfo()
{
    // Without a model there is no rewardItem either, so the return comes before both are read.
    if (!model) {
        pickupObject->SetActive(false);
        return;
    }
    pickupObject->SetActive(model->Reward->IsSpecial());
    EnableConversionThumbnail(model->Reward->ConversionItem(), rewardItem->Quantity() < 1);
}

void LimitedGachaResultCell::EnableConversionThumbnail(const Ref<GachaRewardItem>& conversionItem, bool isEnableTooltip)
{
    conversionItemTypeThumbnail->SetActive(conversionItem != nullptr);
    if (!conversionItem)
        return PauseThumbnailAnimation();
    conversionItemTypeThumbnail->Setup(conversionItem->Type(), conversionItem->Id(), conversionItem->Quantity());
    conversionItemTypeThumbnailCanvasGroup->SetBlocksRaycasts(true);
    conversionItemTypeThumbnail->SetEnableTooltip(isEnableTooltip);
    itemTypeThumbnailAnimation->Restart();
    conversionItemTypeThumbnailAnimation->Restart();
}

void LimitedGachaResultCell::PauseThumbnailAnimation()
{
    // Restart before Pause puts each tween back at its start, so that no picture is left halfway
    // through its animation.
    for (const Handle<TweenAnimation>& tween : {itemTypeThumbnailAnimation, conversionItemTypeThumbnailAnimation}) {
        tween->Restart();
        tween->Pause();
    }
}

} // namespace Orvel::LimitedGacha
