#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "network/apis/units/unit_growth.h"

#include <functional>
#include <map>

namespace Orvel {
class ColorAmount;
class CommonLock;
class CommonPushButton;
class CommonSlider;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Training {

/// One of the toggles that choose the training type, locked below its VIP level.
class TrainingAutoButton final : public Component {
public:
    void Setup(int64_t count, UnitTrainingType type);
    void SetGrayout(bool isGrayout);
    void SetGrayoutConsumptionChangeButton(bool isGrayout);
    bool IsOn() const;
    /// Raises no release, so no message.
    void SetIsOn(bool value);
    UnitTrainingType TrainingType() const { return trainingType; }
    bool IsLocked() const { return isLocked; }
    /// The toggle was released, with the type that it stands for.
    Stream<UnitTrainingType> OnSelected() const { return selected; }
    /// Its button that changes the count of a skip was released.
    Stream<> OnConsumptionChangeTapped() const { return consumptionChangeTapped; }

    void OnWake() override;

private:
    Handle<UILocalizationText> executedCountText;
    Handle<CommonPushButton> selectButton;
    OptionalHandle<CommonPushButton> consumptionChangeButton;
    Handle<EngineObject> lockButtonObject;
    Handle<CommonLock> commonLockButton;
    Handle<ColorAmount> colorAmount;
    OptionalHandle<ColorAmount> consumptionChangeButtonColorAmount;
    std::string executedCountKey = "TownMemberTrainingDialogLayer-19";
    std::string defaultExecutedKey = "TownMemberTrainingDialogLayer-39";
    UnitTrainingType trainingType = UnitTrainingType::auto_;
    FIELDS(executedCountText, selectButton, consumptionChangeButton, lockButtonObject, commonLockButton, colorAmount,
           consumptionChangeButtonColorAmount, executedCountKey, defaultExecutedKey, trainingType)

    bool isLocked = false;
    Subject<UnitTrainingType> selected;
    Subject<> consumptionChangeTapped;
};

/// The slider on which the player sets how many steps a skip runs.
class TrainingMiniDialogSlider final : public Component {
public:
    static constexpr int SliderMinValue = 1;

    void Setup(std::function<void(int)> onOk, std::function<void()> onClose);
    void Open(int64_t max);
    void Close();
    void ResetExecutedCount() { executedCount = 0; }
    bool IsOpen() const;
    int64_t MaxExecutedCount() const { return maxExecutedCount; }
    /// Its OK was pressed, after the count was handed to `onOk`.
    Stream<> OnConfirmed() const { return confirmed; }

    void OnWake() override;

private:
    void OnValueChanged();
    void OnClickOk();

    Handle<CommonPushButton> okButton;
    /// Also stands for the dialog being shown.
    Handle<CommonPushButton> miniDialogCloseButton;
    Handle<UILocalizationText> executedCountText;
    Handle<UILocalizationText> maxExecutedCountText;
    Handle<CommonSlider> slider;
    FIELDS(okButton, miniDialogCloseButton, executedCountText, maxExecutedCountText, slider)

    std::function<void(int)> onOk;
    std::function<void()> onClose;
    int executedCount = 0;
    int64_t maxExecutedCount = 0;
    Subject<> confirmed;
};

/// The auto, quick and skip toggles; with none on, the training is normal.
class TrainingMemberAutoButtons final : public Component {
public:
    void Setup();
    void ResetExecutedCount();
    void SetupSkipAuto(int64_t count);
    void SetExecutedCount(int64_t count);
    void SetGrayoutExecutedCount(bool isGrayout);
    void SetConsumptionChangesDialog();
    void CloseConsumptionChangesDialog();

    UnitTrainingType SelectedTrainingType = UnitTrainingType::normal;
    int64_t MaxExecutableCount = 0;
    int64_t ExecutedCount = 0;
    /// The chosen training type or the skip count changed.
    Stream<> OnChanged() const { return changed; }

    void OnWake() override;

private:
    void OnSelectedAuto(UnitTrainingType chosen);
    void OnChangedConsumption();

    Handle<TrainingAutoButton> normalAuto;
    Handle<TrainingAutoButton> quickAuto;
    Handle<TrainingAutoButton> skipAuto;
    Handle<TrainingMiniDialogSlider> consumptionChangesDialog;
    std::string consumptionEmptyMessageKey = "TownMemberTrainingDialogLayer-38";
    FIELDS(normalAuto, quickAuto, skipAuto, consumptionChangesDialog, consumptionEmptyMessageKey)

    std::map<UnitTrainingType, Handle<TrainingAutoButton>> AutoButtonListByType;
    Subject<> changed;
};

} // namespace Orvel::Training
