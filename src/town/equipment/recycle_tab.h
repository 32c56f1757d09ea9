#pragma once

#include "base/colour.h"
#include "common/arguments/equipment_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/equipment/equipment_tab_base.h"
#include "engine/reactive/stream.h"
#include "town/equipment/recycle_selection.h"

namespace Orvel {
class CommonEquipmentThumbnail;
class CommonItemThumbnail;
class Image;
} // namespace Orvel

namespace Orvel {
class AuraLevel;
} // namespace Orvel

namespace Orvel::Equipment {

/// One aura of the piece being recycled: its level now, and the gauge and points that the chosen materials lead to.
class RecycleAuraLevel final : public Component {
public:
    static constexpr float GaugeAmountMin = 0.0f;
    static constexpr float GaugeAmountMax = 1.0f;

    struct Parameters {
        int PlayerEquipmentId = 0;
        std::string ParameterLabelText;
        int FromAuraLevel = 0;
        /// The highest level when the aura is there already.
        int ToAuraLevel = 0;
        int FromAuraPoint = 0;
        int ToAuraPoint = 0;
        /// At `ToAuraLevel`, for the ace aura.
        int ToAuraValue = 0;
        /// In percent, for the legend aura.
        float auraFloatValue = 0;
        bool UseAuraFloatValue = false;
        /// Beyond `FromAuraLevel`, for the level after it.
        int NextAuraLevelNeedPoint = 0;
        int FromAuraLevelNeedTotal = 0;
        int AddAuraPoint = 0;
        bool ShowAddAuraLevel = false;
        bool IsMaxLevel = false;

        void ToAuraFloatValue(float value)
        {
            auraFloatValue = value;
            UseAuraFloatValue = true;
        }
        int AddAuraLevel() const { return ToAuraLevel - FromAuraLevel; }
        bool IsLevelUp() const { return AddAuraLevel() > 0; }
        int NowNumerator() const { return FromAuraPoint - FromAuraLevelNeedTotal; }
        int AfterNumerator() const { return ToAuraPoint - FromAuraLevelNeedTotal; }
        /// How full the gauge is now, and once the materials are in.
        float GaugeNow() const;
        float GaugeAfter() const;
    };

    void Setup(const Parameters& parameters);

private:
    Handle<AuraLevel> auraLevel;
    Handle<Image> gaugeDefault;
    Handle<Image> gaugeSelect;
    Handle<UILocalizationText> addAuraLevelText;
    Handle<UILocalizationText> toAuraPointText;
    Handle<UILocalizationText> addAuraPointText;
    Handle<UILocalizationText> nextAuraLevelNeedPointText;
    FIELDS(auraLevel, gaugeDefault, gaugeSelect, addAuraLevelText, toAuraPointText, addAuraPointText,
           nextAuraLevelNeedPointText)
};

/// A slot of the recycle page: the first of a group of chosen materials and how many the group holds, or empty.
class RecycleSelectionThumbnail final : public Component {
public:
    void OnWake() override;
    void Setup(int index);
    void Setup(const Ref<ConsumableItem>& item, int count);
    void Setup(const Ref<EquipmentEquipment>& equipment, int count);

    int Index() const { return index; }
    int Id() const;
    bool IsSetEquipment() const { return equipment != nullptr; }
    bool IsSetItem() const { return item != nullptr; }
    bool IsEmpty() const { return !IsSetEquipment() && !IsSetItem(); }
    int GetAceAuraPoint() const;
    int GetLegendAuraPoint() const;
    /// The slot's index at each tap.
    Stream<int> OnTapped() const { return tapped; }

private:
    void Show(int count);

    Subject<int> tapped;

    Handle<CommonEquipmentThumbnail> equipmentThumbnail;
    Handle<CommonItemThumbnail> itemThumbnail;
    Handle<UILocalizationText> itemCountValue;
    Handle<CommonPushButton> button;
    Handle<EngineObject> empty;
    Handle<EngineObject> itemCount;
    FIELDS(equipmentThumbnail, itemThumbnail, itemCountValue, button, empty, itemCount)

    Ref<EquipmentEquipment> equipment;
    Ref<ConsumableItem> item;
    int index = 0;
};

/// The page of the equipment dialog that feeds other aura pieces and aura items into the shown piece's auras.
class RecycleTab final : public EquipmentTabBase {
public:
    void OnWake() override;
    void Setup(const EquipmentPanel::Parameter& parameter);
    /// Money and the recycle button again; the dialog calls it whenever it comes back to the top.
    void OnSelectionChange();

    const Ref<EquipmentAbsorptionSelectionModel>& SelectionModel() const { return selectionModel; }

    bool IsExistLegend() const;
    bool IsExistAce() const;
    int NeedMoney() const;
    bool IsShortenMoney() const;
    bool IsAllEmptyThumbnails() const { return selectionModel->SelectionCount() == 0; }
    bool IsDisabledColorRecycleButton() const;

private:
    void UpdateButtonStatus();
    void UpdateNeedMoney();
    void InitializeThumbnails();
    void SetupThumbnails(const std::vector<int>& itemIds, const std::vector<int>& playerEquipmentIds);
    void SetAuraLevels();
    void SetAceAuraLevel(int addAceAuraPoint);
    void SetLegendAuraLevel(int addLegendAuraPoint);
    void RefreshSelection();
    void OnAutoSelect(int effectType);
    void OnClear();
    void OnSelected(const PopCommonEquipmentDialogRecycleSelectProperties& result);
    void OpenSelection();
    void OnRecycle();
    void SendAbsorption();

    Handle<EngineObject> auraRoot;
    Handle<EngineObject> notAura;
    Handle<EngineObject> maxLevelRoot;
    Handle<EngineObject> thumbnailsRoot;
    Handle<RecycleAuraLevel> aceAuraLevel;
    Handle<RecycleAuraLevel> legendAuraLevel;
    Handle<CommonPushButton> recycleButton;
    Handle<CommonPushButton> autoLegendSelectButton;
    Handle<CommonPushButton> autoAceSelectButton;
    Handle<CommonPushButton> clearButton;
    Handle<UILocalizationText> needMoneyText;
    Handle<UILocalizationText> selectNumber;
    std::vector<Handle<RecycleSelectionThumbnail>> thumbnails;
    Color defaultMoneyTextColor;
    Color shortenMoneyTextColor;
    std::string recycleWasteConfirmOkButtonKey = "RecycleTab-WasteConfirmOk";
    std::string recycleWasteConfirmCloseButtonKey = "dialog_button_cancel";
    FIELDS_WITH_BASE(EquipmentTabBase, auraRoot, notAura, maxLevelRoot, thumbnailsRoot, aceAuraLevel, legendAuraLevel,
                     recycleButton, autoLegendSelectButton, autoAceSelectButton, clearButton, needMoneyText,
                     selectNumber, thumbnails, defaultMoneyTextColor, shortenMoneyTextColor,
                     recycleWasteConfirmOkButtonKey, recycleWasteConfirmCloseButtonKey)

    Ref<EquipmentEquipment> equipment;
    Ref<EquipmentAbsorptionSelectionModel> selectionModel;
    int thumbnailsIndex = 0;
};

} // namespace Orvel::Equipment
