#pragma once

#include "base/colour.h"
#include "base/containers/collections.h"
#include "masterdata/table.h"
#include "network/apis/cards/equipment_records.h"
#include "town/inventory/inventory_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class CommonBadge;
class CommonEquipmentThumbnail;
class CommonItemThumbnail;
class CommonItemTypeThumbnail;
class CommonProduceExpCampaignTag;
class CommonPushButton;
class ConsumableItem;
class UILocalizationText;
struct EquipmentData;
struct EquipmentFragmentData;
struct EquipmentEquipmentFragment;

namespace Inventory {

/// One tab of the inventory. The screen sets every list up once, in its order, and tells each which tab is chosen.
class InventoryListBase : public Component {
public:
    int GetTabIndex() const { return ToInt(tabType) - 1; }
    InventoryTabType GetTabType() const { return tabType; }

    virtual void Setup();
    /// Builds the shown entries anew and redraws them.
    virtual void Refresh(bool isScrollToTop);
    virtual void OnUpdatePlayerConsumableItem() {}
    /// The filter dialog of the tab, where it has one.
    virtual void OpenFilter() {}

    /// Shows the list iff its tab is the chosen one; that one announces itself and fills anew from the top.
    void OnGroupValueChanged(int buttonIndex);

    void OnWake() override;

protected:
    /// The number of entries shown.
    virtual int ModelCount() const = 0;
    /// Receives only the taps of the list that is shown.
    virtual void OnClickCell(int index) = 0;
    /// Lays the grid out for the shown entries.
    virtual void BindCells() = 0;

    InventoryTabType tabType{};
    Handle<InfiniteGridScroll> gridScroll;
    std::string alertTitleKey;
    std::string alertMessageKey;
    FIELDS(tabType, gridScroll, alertTitleKey, alertMessageKey)
};

/// One of the player's consumable items.
class InventoryItemCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<ConsumableItem>& model);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<CommonItemThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<CommonBadge> commonBadge;
    Handle<CommonProduceExpCampaignTag> expCampaignTag;
    FIELDS(button, thumbnail, nameText, commonBadge, expCampaignTag)
};

/// One piece that nobody wears.
class InventoryEquipmentCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<EquipmentEquipment>& model);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<UILocalizationText> lvText;
    FIELDS(button, thumbnail, lvText)
};

/// A stock of fragments, with what they make.
struct InventoryEquipmentFragmentCellModel {
    Ref<EquipmentEquipmentFragment> Entity;
    Row<Orvel::EquipmentFragmentData> FragmentData;
    Row<Orvel::EquipmentData> EquipmentData;
    EquipmentGradeType GradeType{};
    /// It makes a piece that is exclusive to a member's own unit.
    bool IsExclusiveUnit = false;
};

class InventoryEquipmentFragmentCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<InventoryEquipmentFragmentCellModel>& model);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    FIELDS(button, thumbnail, nameText)
};

/// The player's consumable items that are in stock, by the filter of its tab.
class InventoryListItem final : public InventoryListBase {
public:
    void Setup() override;
    void Refresh(bool isScrollToTop) override;
    void OnUpdatePlayerConsumableItem() override;
    void OnWake() override;

    /// In stock, in the master data's order; those of one order in the cache's.
    static std::vector<Ref<ConsumableItem>> GetSortItems();
    const std::vector<Ref<ConsumableItem>>& DisplayModels() const { return displayModels; }

private:
    int ModelCount() const override { return Count(displayModels); }
    void OnClickCell(int index) override;
    void BindCells() override;
    void UpdateFilter();
    void OpenFilter() override;

    std::vector<Ref<ConsumableItem>> models;
    std::vector<Ref<ConsumableItem>> displayModels;
};

/// The pieces that nobody wears, with the room for them.
class InventoryListEquipment final : public InventoryListBase {
public:
    void Setup() override;
    void Refresh(bool isScrollToTop) override;
    void OnWake() override;
    void OnLateUpdate() override;

    /// Those that nobody wears, in the list's order.
    static EquipmentList SortedModels(const EquipmentList& held);
    /// Refreshes scrolled to the top.
    void OnModifyEquipment() { Refresh(true); }
    void OnUpdatePlayerEquipmentMaxCount() { SetPossessionCount(); }
    /// What the list shows, filtered.
    const EquipmentList& DisplayModels() const { return displayModels; }

private:
    int ModelCount() const override { return Count(displayModels); }
    void OnClickCell(int index) override;
    void BindCells() override;
    void UpdateFilter();
    void SetPossessionCount();
    void OpenFilter() override;
    void OnClickCapacity();

    Handle<UILocalizationText> possessionCount;
    Handle<CommonPushButton> extendMaxPossessionButton;
    std::string equipmentSlotLimitLocalizationKey = "TownInventoryLayer-EquipmentSlotLimit";
    Color possessionDefaultColor;
    Color possessionCapacityOverColor;
    FIELDS_WITH_BASE(InventoryListBase, possessionCount, extendMaxPossessionButton, equipmentSlotLimitLocalizationKey,
                     possessionDefaultColor, possessionCapacityOverColor)

    EquipmentList models;
    EquipmentList displayModels;
    /// Updates of one frame make one refresh.
    bool isRefreshQueued = false;
};

/// The player's equipment fragments, with no filter.
class InventoryListEquipmentFragment final : public InventoryListBase {
public:
    void Setup() override;
    void Refresh(bool isScrollToTop) override;
    void OnWake() override;

    /// The fragments in stock whose rows are all there, the exclusive ones first.
    static std::vector<Ref<InventoryEquipmentFragmentCellModel>> BuildModels();

private:
    int ModelCount() const override { return Count(models); }
    void OnClickCell(int index) override;
    void BindCells() override;

    std::vector<Ref<InventoryEquipmentFragmentCellModel>> models;
};

} // namespace Inventory
} // namespace Orvel
