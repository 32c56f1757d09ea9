/*
 * Draws the backstage's slots, food gauge and box lunches, and turns taps into stream events for
 * whoever subscribes. The slot and the strip's box lunch split their work: `Setup` binds a model,
 * and `Refresh` redraws what changes with time or rates, doing nothing while there is no model.
 * The gauge keeps no model and asks the repository for its entity on every call. The management
 * box lunch also listens on the town's broker, and plays its effect when its own lunch has been
 * used.
 */
#include "town/backstage/backstage_widgets.h"

#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/backstage.h"
#include "masterdata/tables/items/items.h"
#include "messages/town_broker.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/backstage_entity.h"
#include "sound/se_playback.h"
#include "town/backstage/backstage_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Backstage {

// Subscribed once; the handlers read `model` at the time of the tap, so `Setup` may swap it
// freely.
void BackstageTopSlot::OnWake()
{
    baseButton->OnClickUp().Subscribe(this, [this] { OnClickBase(); });
    changeButton->OnClickUp().Subscribe(this, [this] { OnClickChange(); });
    avatar->OnTapped().Subscribe(this, [this](const AvatarThumbnailTap& tap) { OnClickAvatar(tap.UnitId); });
}

// Draws all that does not depend on the status-up rates; `Refresh` has to follow for the parameter
// value and the balloon.
void BackstageTopSlot::Setup(Ref<BackstageTopSlotModel> slotModel)
{
    model = std::move(slotModel);
    const bool isAssigned = model->IsAssigned();
    // A closed slot keeps its base button as well, but `OnClickBase` ignores the tap.
    baseButton->SetActive(!isAssigned);
    overlayObject->SetActive(model->IsLocked());
    commonLock->SetActive(model->IsLocked());
    if (model->IsLocked())
        commonLock->Setup(
            LocalizationText::Format(lockLocalization, model->FlowerStandName(), model->UnlockFlowerStandLevel()));
    changeButton->SetActive(isAssigned && !model->IsUpdatedUnit());
    avatar->SetActive(isAssigned);
    if (isAssigned)
        avatar->Setup(*model->Avatar());
    labelObject->SetActive(model->IsEmpty());
    // Hidden until `Refresh` knows the hourly gain; for an unassigned slot `Refresh` returns
    // early, so it stays hidden.
    balloonObject->SetActive(false);

    // An open slot without a member shows the locked text too.
    if (isAssigned)
        parameterTypeText->SetLocalizationKey(parameterTypeLocalization + ToString(model->ParameterType()));
    else
        parameterTypeText->SetLocalizationKey(lockedParameterTypeLocalization);

    statusUpObject->SetActive(model->IsUpdatedUnit());
    statusUpText->Set(model->UppedParameterValue());
}

void BackstageTopSlot::Refresh(float flowerStandStatusUpRate, float backstageStatusUpRate)
{
    if (!model)
        return;
    const bool isAssigned = model->IsAssigned();
    parameterValueText->SetColor(isAssigned && model->IsMax() ? maxParameterColor : parameterColor);
    if (!isAssigned) {
        parameterValueText->SetLocalizationKey(lockedParameterValueLocalization);
        return;
    }
    parameterValueText->SetLocalizationKey(model->IsMax() ? maxParameterValueLocalization : parameterValueLocalization);
    parameterValueText->Set(model->ParameterValue());

    const float perHour = model->ParameterPerHour(flowerStandStatusUpRate, backstageStatusUpRate);
    // No balloon on a report's slot, nor where nothing is gained per hour.
    const bool isBalloon = !model->IsUpdatedUnit() && perHour > 0;
    balloonObject->SetActive(isBalloon);
    if (isBalloon) {
        balloonText->SetLocalizationKey(balloonValueLocalization);
        balloonText->Set(perHour);
    }
}

void BackstageTopSlot::OnClickBase()
{
    // The empty unit id tells the subscriber that there is no present member.
    if (model && !model->IsLocked())
        memberTapped.Publish(SlotMemberTap{model->SlotIndex(), UnitConstants::EmptyUnitId});
}

// The report shows its slots to be looked at, not changed.
void BackstageTopSlot::OnClickAvatar(int unitId)
{
    // The tapped unit must still be the slot's own, so a tap that carries another id is dropped.
    if (!model || !model->IsAssigned() || model->IsUpdatedUnit() || unitId != model->Slot().sub_unit_id)
        return;
    memberTapped.Publish(SlotMemberTap{model->SlotIndex(), unitId});
}

void BackstageTopSlot::OnClickChange()
{
    if (model)
        parameterTapped.Publish(SlotParameterTap{model->SlotIndex(), model->ParameterType()});
}

void BackstageFoodGauge::OnWake()
{
    // The pop-up stays invisible until `PlayAnimation` fades it in.
    canvasGroup->SetAlpha(0);
}

Ref<BackstageEntity> BackstageFoodGauge::Entity()
{
    return EntityRepository::Get<BackstageEntity>();
}

Ref<BackstageGauge> BackstageFoodGauge::Gauge()
{
    return Entity()->Gauge();
}

// The time text has three forms: a fixed one while paused or when the gauge has no definite end,
// the max text from `maxDisplayHours` on, and otherwise the countdown.
void BackstageFoodGauge::Refresh(bool isPaused)
{
    const Ref<BackstageGauge> gauge = Gauge();
    slider->SetFillAmount(gauge->GetGaugeRate(isPaused));
    itemCountText->SetLocalizationKey(itemCountLocalization);
    itemCountText->Format(gauge->GetRemainingPoint(isPaused), gauge->max_gauge_point);
    if (isPaused || gauge->IsIndefiniteTime()) {
        remainingTimeText->SetLocalizationKey(indefiniteTimeLocalization);
        return;
    }
    ShowRemainingTime(*remainingTimeText, gauge->GetRemainingTime(isPaused), maxDisplayHours, maxTimeLocalization,
                      remainingTimeLocalization);
}

// Writes to the same count text as `Refresh` under another key, so whichever ran last decides what
// it shows. The remaining time is left alone.
void BackstageFoodGauge::Setup(bool isPaused, int64_t recoveredGaugePoint)
{
    const Ref<BackstageGauge> gauge = Gauge();
    slider->SetFillAmount(gauge->GetGaugeRate(isPaused));
    itemCountText->SetLocalizationKey(bulkUseTimeLocalization);
    itemCountText->Format(recoveredGaugePoint, gauge->max_gauge_point);
}

void BackstageFoodGauge::PlayAnimation(int64_t recoveryGaugePoint, bool isStay)
{
    recoveryGaugePointText->Set(recoveryGaugePoint);
    // The running pop-up is stopped before the arrow is put back; otherwise its tween would go on
    // moving the arrow.
    popUp.Kill();
    arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, arrowStartPosition});
    popUp = Sequence(this);
    // The fade-in and the arrow's rise run together; the fade-out is appended, so it waits for the
    // longer of the two.
    popUp.Append(Tweens::Fade(this, canvasGroup, 1, fadeDuration))
        .Join(Tweens::AnchoredMove(this, arrow, Axis::Vertical, arrowEndPosition, arrowMoveDuration)
                  .SetEase(Ease::OutQuad));
    if (!isStay)
        popUp.Append(Tweens::Fade(this, canvasGroup, 0, fadeDuration));
}

void BackstageFoodGauge::PlayIncreasedAnimation(int64_t increasedValue)
{
    const int max = Gauge()->max_gauge_point;
    // The fill is a level on the whole gauge, not an addition to the present one: 150 points of
    // 600 fill 0.25. An empty maximum gives 0, and anything above it stops at 1.
    const float rate = max > 0 ? static_cast<float>(increasedValue) / static_cast<float>(max) : 0;
    increasedSlider->SetFillAmount(std::clamp(rate, 0.0f, 1.0f));
    // The pulse loops endlessly, so the old one must be killed or two would fade the same bar.
    pulse.Kill();
    pulse = Tweens::Fade(this, increasedGauge, increasedGaugeFadeMin, increasedGaugeFadeDuration)
                .SetEase(Ease::Linear)
                .SetLoops(Tween::Endless, LoopType::Yoyo);
}

void BackstageTopBoxLunch::Setup(const BackstageBoxLunchData& row)
{
    // May be null, in which case `Refresh` leaves the widget as it is.
    model = EntityRepository::Get<BackstageEntity>()->GetBoxLunchOrNull(row.Id);
    thumbnail->Setup(ItemType::consumable_item, row.ConsumableItemId);
}

void BackstageTopBoxLunch::Refresh(DateTimeOffset gaugeAt)
{
    if (!model)
        return;
    // `gaugeAt` is the moment to judge by, given by the caller; the overlay and the time text are
    // never shown together.
    const bool isOver = model->IsOutOfTime(gaugeAt);
    overlayObject->SetActive(isOver);
    remainingTimeText->SetActive(!isOver);
    if (!isOver)
        ShowRemainingTime(*remainingTimeText, model->GetRemainingTime(gaugeAt), maxDisplayHours, maxTimeLocalization,
                          remainingTimeLocalization);
}

void BackstageManagementBoxLunchEffect::OnStart()
{
    Build();
}

// Runs once, from `OnStart` or from an earlier `Play`, whichever comes first. The arrow's target
// is taken from its position at that moment, so it must be measured before any animation has moved
// it.
void BackstageManagementBoxLunchEffect::Build()
{
    if (isBuilt)
        return;
    isBuilt = true;
    lightImage->SetAlpha(0);
    arrow->SetColor(Color::White().WithAlpha(0));
    // Light and arrow both last 0.8 seconds: 0.3 + 0.2 + 0.3 here, and 0.5 + 0.1 + 0.2 below,
    // where the arrow's fade-in runs within its rise.
    lightSeq = Sequence(this);
    lightSeq.Append(Tweens::Fade(this, lightImage, 1, 0.3f).SetEase(Ease::Linear))
        .AppendInterval(0.2f)
        .Append(Tweens::Fade(this, lightImage, 0, 0.3f).SetEase(Ease::OutQuad));
    const float rise = arrowTransform->AnchoredPosition().y + 20;
    arrowSeq = Sequence(this);
    arrowSeq.Append(Tweens::AnchoredMove(this, arrowTransform, Axis::Vertical, rise, 0.5f).SetEase(Ease::OutQuad))
        .Join(Tweens::Fade(this, arrow, 1, 0.2f))
        .AppendInterval(0.1f)
        .Append(Tweens::Fade(this, arrow, 0, 0.2f));
    // Kept after finishing so that `Play` can restart them, and paused so that building alone
    // shows nothing.
    for (const Sequence* sequence : {&lightSeq, &arrowSeq})
        sequence->SetAutoKill(false).Pause();
}

void BackstageManagementBoxLunchEffect::Play()
{
    Build();
    lightSeq.Restart();
    arrowSeq.Restart();
}

void BackstageManagementBoxLunch::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnClick(); });
    TownBroker::CurrentOrGlobal().Receive<BackstageManagementBoxLunchUsedMessage>().Subscribe(
        this, [this](const BackstageManagementBoxLunchUsedMessage& message) {
            // Every box lunch widget hears the message; only the one showing that id reacts.
            if (!model || message.BoxLunchId != model->Id)
                return;
            effect->Play();
            PlaySe(SeType::BackstagePresent);
        });
}

// Needs `model` to be set. `count` is the owned number in the dialog and the picked number in a
// bulk use.
void BackstageManagementBoxLunch::ShowCommon(int64_t count)
{
    const Row<ConsumableItemData> item = model->ConsumableItem();
    if (item)
        thumbnail->Set(item->ThumbnailId, count);
    rateText->SetActive(model->StatusUpRate > 0);
    // The rate is a fraction shown as a percentage: 0.25 reads as 25. A lunch without a rate hides
    // the text.
    rateText->Set(model->StatusUpRate * 100.0f);
    itemNameText->SetText(item ? item->Name : "");
    gaugePointText->Set(model->RecoveryGaugePoint);
}

void BackstageManagementBoxLunch::Setup(Row<BackstageBoxLunchData> row, TabMode mode)
{
    model = std::move(row);
    possession = ToPossession(ItemType::consumable_item, model->ConsumableItemId);
    ShowCommon(possession);
    // Undoes `SetupForBulkUse`, which turns the button off.
    button->SetInteractable(true);

    const bool isLocked = EntityRepository::Get<PlayerEntity>()->Player->VipLevel() < model->OpenVipLevel;
    commonLock->SetActive(isLocked);
    if (isLocked)
        commonLock->Setup(model->OpenVipLevel);
    // Owning none covers a lunch only on the use tab, since it can still be bought. The cover does
    // not disable the button: a covered lunch still publishes its tap, and the subscriber has to
    // decide what to do with it.
    for (const Handle<EngineObject>& cover : disabledObjects)
        cover->SetActive(isLocked || (mode == TabMode::Use && possession < 1));

    price->SetActive(mode == TabMode::Buy);
    if (mode == TabMode::Buy) {
        price->Setup(model->NeedsItemQuantity, model->NeedsItemType, model->NeedsItemId);
        // True when the player owns less than the price of one.
        price->SetPriceColor(ToPossession(model->NeedsItemType, model->NeedsItemId) < model->NeedsItemQuantity);
    }
}

// `SetModel` or `Setup` must have run first, as `ShowCommon` reads the row. `possession` is not
// updated here, so it does not hold the picked quantity.
void BackstageManagementBoxLunch::SetupForBulkUse(const ItemEntity& item)
{
    ShowCommon(item.quantity);
    commonLock->SetActive(false);
    for (const Handle<EngineObject>& cover : disabledObjects)
        cover->SetActive(false);
    price->SetActive(false);
    button->SetInteractable(false);
}

void BackstageManagementBoxLunch::OnClick()
{
    if (model)
        tapped.Publish(model);
}

REGISTER_COMPONENT(BackstageTopSlot);
REGISTER_COMPONENT(BackstageFoodGauge);
REGISTER_COMPONENT(BackstageTopBoxLunch);
REGISTER_COMPONENT(BackstageManagementBoxLunchEffect);
REGISTER_COMPONENT(BackstageManagementBoxLunch);

} // namespace Orvel::Backstage
