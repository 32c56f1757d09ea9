#pragma once

#include "engine/reactive/event.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/cards/equipment_types.h"
#include "network/apis/cards/equipment_records.h"

namespace Orvel {
class CommonPushButton;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Inventory {

/// A grade's check box, labelled with how many spare pieces of that grade may be sold or remade.
class GradeFilterCheckBox final : public Component {
public:
    void OnWake() override;
    void Setup(bool displayEquipmentCount, bool isOn);

    EquipmentGradeType GradeType() const { return gradeType; }
    bool IsOn() const;
    void SetIsOn(bool value);
    bool ExistsEquipments() const { return gradeEquipmentCount > 0; }
    bool Executable() const { return IsOn() && ExistsEquipments(); }
    /// In the inventory, of this grade, without aura and not of a set.
    EquipmentList GetSelectionEquipments() const;
    /// Each tap, once the box has flipped.
    Stream<> OnToggled() const { return toggled; }

private:
    EquipmentGradeType gradeType = EquipmentGradeType::d_grade;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> label;
    std::string localizationKey;
    FIELDS(gradeType, button, label, localizationKey)

    int gradeEquipmentCount = 0;
    Subject<> toggled;
};

/// A row of grade check boxes with the buttons that tick or clear them all.
class GradeFilterCheckBoxGroup final : public Component {
public:
    using States = std::vector<std::pair<EquipmentGradeType, bool>>;

    void OnWake() override;
    void Setup(bool displayEquipmentCount);
    void Setup(bool displayEquipmentCount, const States& states);
    void UpdateStatus();

    std::vector<Handle<GradeFilterCheckBox>> GetCheckedCheckBoxes() const;
    std::vector<int> GetCheckedGradeTypes() const;
    States GetStates() const;
    /// Some ticked grade has a piece to act on.
    bool Executable() const { return executable; }
    bool NotExistsExecutableEquipments() const;
    /// After every update of the ticks.
    Event<>& OnUpdateStatus() { return onUpdateStatus; }
    /// Now, and whenever `Executable` changes.
    void SubscribeExecutable(Owner owner, std::function<void(bool)> onChange);

private:
    std::vector<Handle<GradeFilterCheckBox>> checkBoxes;
    Handle<CommonPushButton> clearButton;
    Handle<CommonPushButton> checkAllButton;
    FIELDS(checkBoxes, clearButton, checkAllButton)

    bool executable = false;
    Event<> onUpdateStatus;
    Event<bool> onExecutableChanged;
};

} // namespace Orvel::Inventory
