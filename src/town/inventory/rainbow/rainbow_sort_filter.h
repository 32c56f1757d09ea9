#pragma once

#include "base/enum.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "masterdata/cards/sub_unit_memoria_parameters.h"
#include "masterdata/table.h"

#include <string>
#include <vector>

namespace Orvel {

class FilterData;
class SortData;
struct CharacterData;
struct MemoriaData;
struct SubUnitMemoriaSubUnitMemoria;

namespace Inventory {

/// A card of the centre's that rainbow fragments may make. An excluded card has no `MemoriaData`.
struct MemoriaCellModel {
    Row<Orvel::MemoriaData> MemoriaData;
    /// The members on its photo.
    Rows<CharacterData> Characters;
    /// At level 1.
    float Score = 0;

    bool IsValid() const;
};

/// The centre's cards that rainbow fragments may make, those that take none left out, in the table's order.
std::vector<MemoriaCellModel> BuildMemoriaCellModels();

/// The player's record of a member's card; none before she has any of it.
Ref<SubUnitMemoriaSubUnitMemoria> PlayerSubUnitMemoria(int subUnitMemoriaId);

/// A member's card that rainbow fragments may open.
struct SubUnitMemoriaCellModel : BaseSubUnitMemoriaThumbnailModel {
    explicit SubUnitMemoriaCellModel(Row<SubUnitMemoriaData> card);

    bool isExclusion = false;
    int RequiredFragmentCount = 0;
    bool IsOpened = false;
    SubUnitMemoriaLevelUpBonusEffectType BonusEffectType{};
    Rows<CharacterData> Characters;

    /// Read live from the player's record.
    int PossessionFragmentCount() const;
    bool IsValid() const;
    bool IsOpenable() const;
};

std::vector<SubUnitMemoriaCellModel> BuildSubUnitMemoriaCellModels();

/// Sorts and filters the centre's cards of the rainbow fragments' tab.
struct InventoryCenterMemoriaSortFilter {
    NESTED_ENUM(FilterType, Type = 0, Rarity = 1, Member = 2);
    NESTED_ENUM(SortType, Score = 0, Type = 1, Rarity = 2);

    static constexpr std::string_view SortViewName = "TownInventoryCenterMemoriaSortDialog";
    static constexpr std::string_view FilterViewName = "TownInventoryCenterMemoriaFilterDialogLayer";

    /// The stored choice, made descending by rarity the first time.
    static Ref<SortData> StoredSort();
    static Ref<FilterData> StoredFilter();

    static std::vector<MemoriaCellModel> ExecuteSortFilter(const std::vector<MemoriaCellModel>& models,
                                                           const SortData& sort, const FilterData& filter);
    /// Categories combine with and, the ticks of one with or; order is kept.
    static std::vector<MemoriaCellModel> ExecuteFilter(const std::vector<MemoriaCellModel>& models,
                                                       const FilterData& filter);
    /// An unknown sort type logs and answers nothing.
    static std::vector<MemoriaCellModel> ExecuteSort(const std::vector<MemoriaCellModel>& models, const SortData& sort);
    static std::string GetSortName(int sortType);
};

/// Sorts and filters the members' cards of the rainbow fragments' tab.
struct InventorySubUnitMemoriaSortFilter {
    NESTED_ENUM(FilterType, Rarity = 0, Bonus = 1, Member = 2);
    NESTED_ENUM(SortType, Rarity = 0);

    static constexpr std::string_view SortViewName = "TownInventorySubUnitMemoriaSortDialog";
    static constexpr std::string_view FilterViewName = "TownInventorySubUnitMemoriaFilterDialog";

    static Ref<SortData> StoredSort();
    static Ref<FilterData> StoredFilter();

    static std::vector<SubUnitMemoriaCellModel> ExecuteSortFilter(const std::vector<SubUnitMemoriaCellModel>& models,
                                                                  const SortData& sort, const FilterData& filter);
    static std::vector<SubUnitMemoriaCellModel> ExecuteFilter(const std::vector<SubUnitMemoriaCellModel>& models,
                                                              const FilterData& filter);
    /// By rarity in the stored direction, then by id; the sort type is not read.
    static std::vector<SubUnitMemoriaCellModel> ExecuteSort(const std::vector<SubUnitMemoriaCellModel>& models,
                                                            const SortData& sort);
    static std::string GetSortName(int sortType);
};

/// The distinct members of the models' photos, in the order they first appear.
template <class Model>
std::vector<int> CharacterIdsOf(const std::vector<Model>& models);

} // namespace Inventory
} // namespace Orvel
