#pragma once

#include "engine/scene/component.h"
#include "masterdata/cards/equipment_types.h"

namespace Orvel {
class CommonPushButton;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Equipment {

/// One tab of the automatic disposal settings: a toggle for each grade, and a button that ticks or clears them all.
class EquipmentAutoRemakeConfigContent final : public Component {
public:
    struct ButtonInfo {
        EquipmentGradeType gradeType{};
        Handle<CommonPushButton> button;
        FIELDS(gradeType, button)
    };

    void OnWake() override;
    /// A grade that the list lacks starts off.
    void Setup(const std::vector<std::pair<EquipmentGradeType, bool>>& parameters);
    /// Of the toggles that are on, in their order.
    std::vector<int> ValidGradeTypes() const;
    void OnClickChange();
    void SetChangeButton();

private:
    std::vector<ButtonInfo> buttonInfoList;
    Handle<CommonPushButton> changeButton;
    Handle<UILocalizationText> changeButtonText;
    std::string clearButtonLocalizationKey;
    std::string allSelectLocalizationKey;
    FIELDS(buttonInfoList, changeButton, changeButtonText, clearButtonLocalizationKey, allSelectLocalizationKey)

    bool isAllSelectMode = false;
};

} // namespace Orvel::Equipment
