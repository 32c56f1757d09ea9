#pragma once

#include "base/time/date_time.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "masterdata/cards/sub_unit_memoria_parameters.h"

#include <vector>

namespace Orvel {

class FilterData;
class FilterInfo;
class SortData;

namespace SubUnitMemoria {

/// A card of the member-card list: one that the player owns, or one of which she has only fragments.
struct SubUnitMemoriaListModel : BaseSubUnitMemoriaThumbnailModel {
    explicit SubUnitMemoriaListModel(const SubUnitMemoriaSubUnitMemoria& record);

    int Level = 0;
    int FragmentQuantity = 0;
    /// What it takes to own the card.
    int RequiredFragmentQuantityForOpen = 0;
    /// The card can be awakened now.
    bool IsBadge = false;
    DateTimeOffset OpenAt;
    /// The members in the card's photo.
    std::vector<int> CharacterIds;
    SubUnitMemoriaLevelUpBonusEffectType EffectType{};
};

/// A card of the fragment catalogue, and how many of its fragments the player holds.
struct SubUnitMemoriaFragmentDialogModel : BaseSubUnitMemoriaThumbnailModel {
    SubUnitMemoriaFragmentDialogModel(Row<SubUnitMemoriaData> row, int fragmentQuantity);

    int FragmentQuantity = 0;
};

/// The rules by which the member-card list narrows and orders its cards. Owned cards come before those held only as
/// fragments, whatever the order chosen.
namespace SubUnitMemoriaSortFilter {

/// A value is the stored sort type and the place of its button in the sort dialog.
NAMED_ENUM(SortType, AcquisitionAt, Rarity, Level, AwakeningCount);
/// A value is the stored category index.
NAMED_ENUM(FilterType, Release, Rarity, Awake, Bonus, Member);

inline constexpr std::string_view SortViewName = "TownSubUnitMemoriaSortDialog";
inline constexpr std::string_view FilterViewName = "TownSubUnitMemoriaFilterDialog";
inline constexpr SortType DefaultSortType = SortType::Rarity;

using Models = std::vector<Ref<SubUnitMemoriaListModel>>;

/// Every card that the player has a record of, in the cache's order. None before the records have come.
Models BuildModels();

/// In input order. While a dialog edits the filter, its working copy counts.
Models ExecuteFilter(const Models& models, const FilterData& filterData);
/// Stable. An unknown sort type is logged and gives nothing.
Models ExecuteSort(const Models& models, const SortData& sortData);
Models ExecuteSortFilter(const Models& models, const FilterData& filterData, const SortData& sortData);
/// Absent for a category that is not known, or one with nothing ticked: neither filters anything.
std::optional<bool> Passes(const SubUnitMemoriaListModel& model, const FilterInfo& filterInfo);

/// Empty, and logged, for an unknown sort type.
std::string GetSortLabel(SortType sortType);

/// The stored choices, made on first use: rarity, highest first.
Ref<SortData> StoredSort();
Ref<FilterData> StoredFilter();

} // namespace SubUnitMemoriaSortFilter
} // namespace SubUnitMemoria
} // namespace Orvel
