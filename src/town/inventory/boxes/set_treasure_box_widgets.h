#pragma once

#include "masterdata/table.h"
#include "ui/scroll/toggle_cell.h"

namespace Orvel {
class CommonItemThumbnail;
class CommonItemTypeThumbnail;
class CommonPushButton;
class UILocalizationText;
struct EquipmentFragmentData;
struct EquipmentLevelData;
struct MemoriaFragmentData;
struct SubUnitAvatarData;
struct TreasureBoxSelectData;
} // namespace Orvel

namespace Orvel::Inventory {

/// One content that a set box offers, with the rows that its kind is shown from.
struct SetTreasureBoxCellModel {
    explicit SetTreasureBoxCellModel(Row<TreasureBoxSelectData> selectData);

    int Quantity() const;

    Row<TreasureBoxSelectData> SelectData;
    Row<Orvel::MemoriaFragmentData> MemoriaFragmentData;
    Row<SubUnitAvatarData> SubUnitData;
    Row<Orvel::EquipmentFragmentData> EquipmentFragmentData;
    Row<Orvel::EquipmentLevelData> EquipmentLevelData;
    std::string ItemName;
};

/// A content of a set box in the list: a tap chooses it, and a chosen one takes no more taps.
class SetTreasureBoxCell final : public ToggleCell {
public:
    struct Model : ToggleCellModel {
        explicit Model(SetTreasureBoxCellModel model) : Content(std::move(model)) {}
        SetTreasureBoxCellModel Content;
    };

    void OnWake() override;
    void Setup(const Ref<Model>& model);
    bool IsOn() const override { return model && model->IsOn; }
    void SetIsOn(bool value) override;
    void OnUpdateToggle(bool isOn);

    const Ref<Model>& CellModel() const { return model; }

private:
    void SetTexts(std::string name, std::string left, std::string right, std::optional<std::string> bottom);

    Handle<CommonPushButton> button;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> bodyRightText;
    Handle<UILocalizationText> bodyLeftText;
    Handle<UILocalizationText> bottomText;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<EngineObject> disableCover;
    FIELDS(button, nameText, bodyRightText, bodyLeftText, bottomText, itemThumbnail, disableCover)

    Ref<Model> model;
    bool shownOn = false;
};

/// The set box with how many the player holds.
class SetTreasureBoxThumbnail final : public Component {
public:
    void Setup(int id, int64_t possession);

private:
    Handle<CommonItemThumbnail> itemThumbnail;
    Handle<UILocalizationText> nameText;
    FIELDS(itemThumbnail, nameText)
};

} // namespace Orvel::Inventory
