#include "town/inventory/rainbow/rainbow_sort_filter_dialogs.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "town/inventory/inventory_sort_filter_dialog_base.h"

namespace Orvel::Inventory {
namespace {

/// The ticks of the centre's cards that rainbow fragments can make.
class TownInventoryCenterMemoriaFilterDialogLayer final
    : public BaseInventoryFilterDialogLayer<InventoryCenterMemoriaFilterProperties> {
    std::vector<int> GetCharacterIds() override { return CharacterIdsOf(GetProperties()->Models()); }
    int GetMemberFilterIndex() override { return ToInt(InventoryCenterMemoriaSortFilter::FilterType::Member); }
    void UpdateFilter(const FilterData& filter) override
    {
        const auto models = GetProperties()->Models();
        SetPossessionText(Count(InventoryCenterMemoriaSortFilter::ExecuteFilter(models, filter)), Count(models));
    }
};

/// The ticks of the members' cards that rainbow fragments can open.
class TownInventorySubUnitMemoriaFilterDialogLayer final
    : public BaseInventoryFilterDialogLayer<InventorySubUnitMemoriaFilterProperties> {
    std::vector<int> GetCharacterIds() override { return CharacterIdsOf(GetProperties()->Models()); }
    int GetMemberFilterIndex() override { return ToInt(InventorySubUnitMemoriaSortFilter::FilterType::Member); }
    void UpdateFilter(const FilterData& filter) override
    {
        const auto models = GetProperties()->Models();
        SetPossessionText(Count(InventorySubUnitMemoriaSortFilter::ExecuteFilter(models, filter)), Count(models));
    }
};

/// The two sort dialogs offer their choices through their layouts alone.
class TownInventoryCenterMemoriaSortDialogLayer final : public BaseInventorySortDialogLayer {};
class TownInventorySubUnitMemoriaSortDialogLayer final : public BaseInventorySortDialogLayer {};

} // namespace

REGISTER_COMPONENT(TownInventoryCenterMemoriaFilterDialogLayer);
REGISTER_COMPONENT(TownInventorySubUnitMemoriaFilterDialogLayer);
REGISTER_COMPONENT(TownInventoryCenterMemoriaSortDialogLayer);
REGISTER_COMPONENT(TownInventorySubUnitMemoriaSortDialogLayer);

} // namespace Orvel::Inventory
