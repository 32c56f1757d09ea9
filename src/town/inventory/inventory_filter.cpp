/*
 * Decides which pieces and consumable items get past the ticked boxes. For each entry,
 * ExecuteFilter walks the filter's categories, lets through those with nothing ticked, and
 * otherwise reduces the entry to one number and looks for it among the ticked values. Wearables
 * open to every unit type have no single number in their category, so they are tested against
 * three boxes instead. Nothing is kept between calls.
 */
#include "town/inventory/inventory_filter.h"

#include <ranges>

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/tables/items/items.h"
#include "network/models/consumable_item.h"

namespace Orvel::Inventory::InventoryFilterManager {
namespace {

bool Enables(const FilterInfo& info, int value)
{
    // Needs a filled optional: ExecuteFilter asks IsOn first, without which the dereference would
    // be undefined.
    return std::ranges::find(*info.EnableFilters(), value) != info.EnableFilters()->end();
}

bool IsOn(const FilterInfo& info)
{
    return info.EnableFilters().has_value() && !info.EnableFilters()->empty();
}

int AuraIndex(const EquipmentEquipment& piece)
{
    // Star is asked first, then ace, then legend, so a piece that answers yes to more than one
    // counts under the earliest. 0 stands for no aura.
    if (piece.IsStarAura())
        return StarAuraIndex;
    if (piece.IsAceAura())
        return AceAuraIndex;
    return piece.IsLegendAura() ? LegendAuraIndex : 0;
}

bool IsWearable(const EquipmentData& data)
{
    return data.EquipmentType == EquipmentType::weapon || data.EquipmentType == EquipmentType::sub_weapon;
}

/// A microphone or prop that every unit type may wear is of all three boxes of its part.
bool FitsEveryUnitType(const EquipmentData& data)
{
    return IsWearable(data) && data.EquipableUnitType == EquipableUnitType::all;
}

bool EnablesAnyBoxOf(const FilterInfo& info, const EquipmentData& data)
{
    // A weapon tries 101, 102 and 103, a sub weapon 104, 105 and 106.
    const int first = data.EquipmentType == EquipmentType::weapon ? ToInt(CheckBoxWeaponType::Wear)
                                                                  : ToInt(CheckBoxWeaponType::Shoes);
    return std::ranges::any_of(std::views::iota(first, first + 3), [&](int box) { return Enables(info, box); });
}

/// What a piece shows a category; empty for a category that filters nothing.
std::optional<int> ValueOf(const EquipmentEquipment& piece, int categoryIndex)
{
    constexpr int FirstRarityGrade = 6;
    switch (static_cast<EquipmentFilterType>(categoryIndex)) {
    case EquipmentFilterType::Category: return GetEquipmentTypeIndex(*piece.EquipmentData());
    // One grade_type feeds two categories: 4 gives 4 for Grade and 0 for Rarity, while 7 gives 0
    // for Grade and 7 for Rarity.
    case EquipmentFilterType::Grade: return piece.grade_type < FirstRarityGrade ? piece.grade_type : 0;
    case EquipmentFilterType::Rarity: return piece.grade_type < FirstRarityGrade ? 0 : piece.grade_type;
    case EquipmentFilterType::Aura: return AuraIndex(piece);
    }
    // A category index outside the enum ends here, and ExecuteFilter then lets the piece pass.
    return std::nullopt;
}

ItemFilterKeyType KeyOf(const ConsumableItemData& item)
{
    if (item.IsMemberGrowItem())
        return ItemFilterKeyType::MemberGrow;
    if (item.IsCostumeGrowItem())
        return ItemFilterKeyType::CostumeGrow;
    return item.IsMemoriaGrowItem() ? ItemFilterKeyType::MemoriaGrow : ItemFilterKeyType::Other;
}

} // namespace

EquipmentList ExecuteFilter(const EquipmentList& models, const FilterData& filter)
{
    return Where(models, [&](const Ref<EquipmentEquipment>& piece) {
        return std::ranges::all_of(filter.Infos(), [&](const Ref<FilterInfo>& info) {
            if (!IsOn(*info))
                return true;
            // Has to come before ValueOf, which gives 0 for such a piece, a number that none of
            // the six boxes has.
            if (info->CategoryIndex() == ToInt(EquipmentFilterType::Category) &&
                FitsEveryUnitType(*piece->EquipmentData()))
                return EnablesAnyBoxOf(*info, *piece->EquipmentData());
            const auto value = ValueOf(*piece, info->CategoryIndex());
            return !value || Enables(*info, *value);
        });
    });
}

std::vector<Ref<ConsumableItem>> ExecuteFilter(const std::vector<Ref<ConsumableItem>>& models, const FilterData& filter)
{
    return Where(models, [&](const Ref<ConsumableItem>& item) {
        return std::ranges::all_of(filter.Infos(), [&](const Ref<FilterInfo>& info) {
            if (info->CategoryIndex() != ToInt(ItemFilterType::Category) || !IsOn(*info))
                return true;
            // An item without master data fails as soon as a category box is ticked, though it
            // passes while none is.
            return item->ItemData && Enables(*info, ToInt(KeyOf(*item->ItemData)));
        });
    });
}

int GetEquipmentTypeIndex(const EquipmentData& data)
{
    if (!IsWearable(data))
        return ToInt(data.EquipmentType);
    if (FitsEveryUnitType(data))
        return 0;
    const int unitType = ToInt(data.EquipableUnitType);
    if (unitType < 1 || unitType > 3) {
        LogError("{1} of {0} is not set.", data.EquipmentType, data.EquipableUnitType);
        return 0;
    }
    // Unit types 1 to 3 become 101 to 103 for a weapon and 104 to 106 for a sub weapon: a sub
    // weapon of unit type 2 gives 105.
    return unitType + (data.EquipmentType == EquipmentType::weapon ? 100 : 103);
}

} // namespace Orvel::Inventory::InventoryFilterManager
