#pragma once

#include "base/json/fields.h"
#include "engine/scene/component.h"
#include "masterdata/cards/equipment_types.h"

namespace Orvel::Inventory {

/// Whether a grade is ticked for the remake by grade.
struct GradeTypeSetting {
    int gradeType = 0;
    bool isOn = false;
    FIELDS(gradeType, isOn)

    EquipmentGradeType GradeType() const { return static_cast<EquipmentGradeType>(gradeType); }
    bool IsOn() const { return isOn; }
    std::pair<EquipmentGradeType, bool> ToValueTupple() const { return {GradeType(), isOn}; }
};

/// The ticks of the remake by grade, as the device keeps them.
struct GradeTypeSettingList {
    std::vector<GradeTypeSetting> settings;
    FIELDS(settings)

    const std::vector<GradeTypeSetting>& Settings() const { return settings; }
    void Add(GradeTypeSetting setting) { settings.push_back(setting); }
    /// A grade that the list lacks joins it, so that its tick is kept too.
    void Update(EquipmentGradeType gradeType, bool isOn);
};

/// The stored ticks of the remake by grade, read when the service is made and written on every change.
class RemakeBundleSettings final : public Component {
public:
    using States = std::vector<std::pair<EquipmentGradeType, bool>>;

    void OnWake() override { Load(); }
    /// Absent or damaged text reads as no settings.
    void Load();
    void Save() const;
    void InitializeIfNeeded(const States& states);
    void UpdateSettings(const States& changedStates);
    const GradeTypeSettingList& SettingList() const { return settingList; }
    States ToStates() const;

private:
    GradeTypeSettingList settingList;
};

} // namespace Orvel::Inventory
