/*
 * Runs the auto, quick and skip toggles of the training screen and the slider that sets a skip's
 * count. A toggle's release passes its type up to TrainingMemberAutoButtons, which keeps one
 * selected type, switches the other toggles off and publishes `changed`. The slider's OK first
 * hands over the count through a callback and then publishes `confirmed`, which selects skip.
 * OnWake wires these streams, while Setup fills in the texts, locks and callbacks.
 */
#include "town/member/training/training_auto_buttons.h"

#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/tables/shop/vip.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/member/training/training_constants.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Training {

namespace {

// A type other than bulk is looked up as skip, so the caller filters the type first. Without a
// matching row the requirement is 0, which a VIP level of 0 or more meets.
int RequiredVipLevel(UnitTrainingType type)
{
    const VipBonusType bonus = type == UnitTrainingType::bulk ? VipBonusType::unlock_bulk_auto_training
                                                              : VipBonusType::unlock_skip_auto_training;
    const Row<VipBonusData> row = Table<VipBonusData>().FirstWhere(&VipBonusData::VipBonusType, bonus);
    return row ? row->VipLevel : 0;
}

} // namespace

void TrainingAutoButton::OnWake()
{
    selectButton->OnClickUp().Subscribe(this, [this] { selected.Publish(trainingType); });
    if (consumptionChangeButton)
        consumptionChangeButton->OnClickUp().Subscribe(this, [this] { consumptionChangeTapped.Publish(); });
}

void TrainingAutoButton::Setup(int64_t count, UnitTrainingType type)
{
    trainingType = type;
    // Only a skip has its own text for an empty count: Setup(0, skip) uses defaultExecutedKey,
    // while Setup(10, bulk) uses executedCountKey with 10.
    const bool isEmpty = count < 1 && type == UnitTrainingType::skip;
    executedCountText->SetLocalizationKey(isEmpty ? defaultExecutedKey : executedCountKey);
    executedCountText->Set(count);
    // The auto type has no VIP requirement, so it leaves before the lock, the grayout and the
    // interactable state are touched.
    if (type != UnitTrainingType::bulk && type != UnitTrainingType::skip)
        return;
    const int required = RequiredVipLevel(type);
    isLocked = EntityRepository::Get<PlayerEntity>()->Player->VipLevel() < required;
    SetGrayout(isLocked);
    commonLockButton->Setup(required);
    lockButtonObject->SetActive(isLocked);
    selectButton->SetInteractable(!isLocked);
    if (consumptionChangeButton)
        consumptionChangeButton->SetInteractable(!isLocked);
}

void TrainingAutoButton::SetGrayout(bool isGrayout)
{
    if (isGrayout)
        colorAmount->SetAmount();
    else
        colorAmount->SetAmount(1);
    SetGrayoutConsumptionChangeButton(isGrayout);
}

void TrainingAutoButton::SetGrayoutConsumptionChangeButton(bool isGrayout)
{
    if (consumptionChangeButtonColorAmount)
        consumptionChangeButtonColorAmount->SetAmount(isGrayout ? colorAmount->DefaultAmount() : 1);
}

bool TrainingAutoButton::IsOn() const
{
    return selectButton->IsOn();
}

void TrainingAutoButton::SetIsOn(bool value)
{
    selectButton->SetStateOn(value, false);
}

void TrainingMiniDialogSlider::OnWake()
{
    okButton->OnClickUp().Subscribe(this, [this] { OnClickOk(); });
    miniDialogCloseButton->OnClickUp().Subscribe(this, [this] { Close(); });
}

void TrainingMiniDialogSlider::Setup(std::function<void(int)> ok, std::function<void()> close)
{
    onOk = std::move(ok);
    onClose = std::move(close);
}

void TrainingMiniDialogSlider::Open(int64_t max)
{
    miniDialogCloseButton->SetActive(true);
    // A max of 1200 is cut to 500. With no count confirmed yet, the slider then starts at 1, not
    // at 0.
    maxExecutedCount = std::min<int64_t>(max, Constants::SkipAutoMaxExecutedCount);
    slider->Initialize(SliderMinValue, maxExecutedCount, std::max(executedCount, SliderMinValue),
                       [this] { OnValueChanged(); });
    OnValueChanged();
}

bool TrainingMiniDialogSlider::IsOpen() const
{
    return miniDialogCloseButton->IsActiveSelf();
}

void TrainingMiniDialogSlider::OnValueChanged()
{
    executedCountText->Set(slider->Value());
    maxExecutedCountText->Set(maxExecutedCount);
}

void TrainingMiniDialogSlider::OnClickOk()
{
    executedCount = slider->Value();
    // Hidden before the callbacks run, so IsOpen is already false for whatever they reach. `onOk`
    // comes before `confirmed` so that the count is stored by the time OnChangedConsumption
    // selects skip.
    miniDialogCloseButton->SetActive(false);
    if (onOk)
        onOk(executedCount);
    if (onClose)
        onClose();
    confirmed.Publish();
}

// executedCount is written only by OK and by the reset, so closing drops the slider's position and
// the last confirmed count is kept for the next Open.
void TrainingMiniDialogSlider::Close()
{
    miniDialogCloseButton->SetActive(false);
    if (onClose)
        onClose();
}

void TrainingMemberAutoButtons::OnWake()
{
    AutoButtonListByType = {
        {UnitTrainingType::auto_, normalAuto}, {UnitTrainingType::bulk, quickAuto}, {UnitTrainingType::skip, skipAuto}};
    for (const auto& [type, button] : AutoButtonListByType) {
        button->OnSelected().Subscribe(this, [this](UnitTrainingType chosen) { OnSelectedAuto(chosen); });
        button->OnConsumptionChangeTapped().Subscribe(this, [this] { SetConsumptionChangesDialog(); });
    }
    consumptionChangesDialog->OnConfirmed().Subscribe(this, [this] { OnChangedConsumption(); });
}

void TrainingMemberAutoButtons::Setup()
{
    normalAuto->Setup(Constants::NormalAutoExecutedCount, UnitTrainingType::auto_);
    quickAuto->Setup(Constants::QuickAutoExecutedCount, UnitTrainingType::bulk);
    skipAuto->Setup(0, UnitTrainingType::skip);
    consumptionChangesDialog->Setup(
        [this](int count) {
            SetupSkipAuto(count);
            skipAuto->SetIsOn(true);
        },
        [] {});
}

void TrainingMemberAutoButtons::ResetExecutedCount()
{
    consumptionChangesDialog->ResetExecutedCount();
    ExecutedCount = 0;
    SetupSkipAuto(0);
}

void TrainingMemberAutoButtons::SetupSkipAuto(int64_t count)
{
    SetExecutedCount(count);
    changed.Publish();
}

void TrainingMemberAutoButtons::SetExecutedCount(int64_t count)
{
    // Setup also sets the shade of the count button again from the VIP lock. The `changed` that
    // SetupSkipAuto publishes lets the listener shade it anew from MaxExecutableCount.
    skipAuto->Setup(count, UnitTrainingType::skip);
    ExecutedCount = count;
}

void TrainingMemberAutoButtons::SetGrayoutExecutedCount(bool isGrayout)
{
    skipAuto->SetGrayoutConsumptionChangeButton(isGrayout);
}

void TrainingMemberAutoButtons::SetConsumptionChangesDialog()
{
    // The dialog layer writes MaxExecutableCount in UpdateDialogButton. Below 1 the slider would
    // have no range, since its minimum is 1.
    if (MaxExecutableCount < 1)
        return ShowLocalizedToast(this, consumptionEmptyMessageKey);
    consumptionChangesDialog->Open(MaxExecutableCount);
}

void TrainingMemberAutoButtons::CloseConsumptionChangesDialog()
{
    if (consumptionChangesDialog->IsOpen())
        consumptionChangesDialog->Close();
}

void TrainingMemberAutoButtons::OnSelectedAuto(UnitTrainingType chosen)
{
    // Tapping the selected type again turns it off: bulk then bulk gives normal, bulk then skip
    // gives skip. Only the other toggles are switched below; the chosen one's own state is not set
    // here.
    SelectedTrainingType = SelectedTrainingType == chosen ? UnitTrainingType::normal : chosen;
    for (const auto& [type, button] : AutoButtonListByType) {
        if (type != chosen)
            button->SetIsOn(false);
    }
    changed.Publish();
    if (SelectedTrainingType != UnitTrainingType::skip)
        CloseConsumptionChangesDialog();
}

void TrainingMemberAutoButtons::OnChangedConsumption()
{
    // Confirming a count selects skip even if another type was on. The slider needs no closing, as
    // OnClickOk has already hidden it.
    SelectedTrainingType = UnitTrainingType::skip;
    for (const auto& [type, button] : AutoButtonListByType)
        button->SetIsOn(type == UnitTrainingType::skip);
    changed.Publish();
}

REGISTER_COMPONENT(TrainingAutoButton);
REGISTER_COMPONENT(TrainingMiniDialogSlider);
REGISTER_COMPONENT(TrainingMemberAutoButtons);

} // namespace Orvel::Training
