#pragma once

#include "engine/reactive/stream.h"
#include "town/memoria/detail/memoria_component.h"

#include <optional>

namespace Orvel {

class CommonPushButton;
class MemoriaAwakeningItemsModel;
class Price;

namespace Memoria {

class MemoriaAwakeningItem;
class MemoriaScrollInformation;

namespace DetailDialog {

/// The awakening page: what the next awakening costs and gives. The awakening itself is the awakening dialog's.
class MemoriaAwakening final : public MemoriaComponent {
public:
    MemoriaAwakening();
    ~MemoriaAwakening() override;

    bool IsBadge() const override;
    void Setup(const Ref<MemoriaMemoria>& model, bool isFragment, bool isBonus, int equipmentTargetUnitId) override;
    void UpdateUI() override;
    void UpdateItemsByUpdatedWallet() override;
    void ActivateContent() override;
    bool CanAwakening() const;
    /// The card whose awakening is to be opened, when the awakening button is pressed.
    Stream<int> OnAwakeningTapped() const { return awakeningTapped; }

    void OnWake() override;

private:
    std::string sufficientLocalization;
    std::string insufficientLocalization;
    Handle<EngineObject> informationObject;
    Handle<EngineObject> materialsObject;
    Handle<EngineObject> awakeningButtonObject;
    Handle<EngineObject> emptyMessageObject;
    Handle<CommonPushButton> awakeningButton;
    Handle<MemoriaScrollInformation> memoriaInformation;
    Handle<MemoriaAwakeningItem> awakeningItem;
    Handle<Price> price;
    Handle<UILocalizationText> remainingText;
    FIELDS(sufficientLocalization, insufficientLocalization, informationObject, materialsObject, awakeningButtonObject,
           emptyMessageObject, awakeningButton, memoriaInformation, awakeningItem, price, remainingText)

    std::unique_ptr<MemoriaAwakeningItemsModel> itemsModel;
    Ref<MemoriaMemoria> model;
    bool isFragment = false;
    int equipmentTargetUnitId = 0;
    Subject<int> awakeningTapped;
};

} // namespace DetailDialog
} // namespace Memoria
} // namespace Orvel
