#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "masterdata/table.h"
#include "network/apis/cards/limited_type.h"

#include <string>
#include <vector>

namespace Orvel {

class FilterData;
class FilterInfo;
class SortData;
struct MemoriaData;
struct MemoriaMemoria;
struct MemoriaMemoriaFragment;

namespace Memoria {

/// One cell of the memoria list: a card that the player owns, or the fragments of one.
struct MemoriaCellData {
    /// Its badge and whether a deck holds it are read now.
    MemoriaCellData(Ref<MemoriaMemoria> memoria, Orvel::LimitedType limitedType);
    /// Its badge says whether the card can be made from it now.
    explicit MemoriaCellData(Ref<MemoriaMemoriaFragment> fragment);

    /// Of the first photo of that group.
    static std::vector<int> GetCharacterIds(int photoGroupId);

    bool IsFragment() const { return Fragment != nullptr; }
    /// For fragments, the card that they make.
    const Row<Orvel::MemoriaData>& MemoriaData() const { return memoriaData; }
    int Id() const;

    Ref<MemoriaMemoria> Memoria;
    Ref<MemoriaMemoriaFragment> Fragment;
    Orvel::LimitedType LimitedType = Orvel::LimitedType::None;
    bool IsBadge = false;
    bool IsEquipped = false;
    std::vector<int> CharacterIds;

private:
    Row<Orvel::MemoriaData> memoriaData;
};

/// The rules by which the memoria list narrows and orders its cells. Fragments that can make their card lead, owned
/// cards follow, and the other fragments close the list, whatever the order chosen.
namespace MemoriaSortFilter {

/// A value is the stored sort type and the place of its button in the sort dialog.
NAMED_ENUM(SortType, Score, AcquisitionAt, Type, Rarity, Level, AwakeningCount);
/// A value is the stored category index.
NAMED_ENUM(FilterType, Release, Type, Rarity, Awake, Member);

inline constexpr std::string_view SortViewName = "TownMemoriaSortDialog";
inline constexpr std::string_view FilterViewName = "TownMemoriaFilterDialog";
inline constexpr SortType DefaultSortType = SortType::Rarity;

using Cells = std::vector<Ref<MemoriaCellData>>;

/// Every cell of the list before it is narrowed: the fragments that can make their card now, the owned cards, then
/// the fragments of cards that are neither owned nor ready. The bonus lists are read once for all.
Cells BuildCells();

/// In input order. While a dialog edits the filter, its working copy counts.
Cells ExecuteFilter(const Cells& models, const FilterData& filterData);
/// Stable. An unknown sort type is logged and gives nothing.
Cells ExecuteSort(const Cells& cells, const SortData& sortData);
Cells ExecuteSortFilter(const Cells& models, const FilterData& filterData, const SortData& sortData);

/// Empty, and logged, for an unknown sort type.
std::string GetSortLabel(SortType sortType);
/// 1 for fragments that can make their card, 2 for a card, 3 for other fragments.
int FragmentSortFunc(const MemoriaCellData& cell);
/// Whether a cell passes one category. Absent for a category that is not known, which filters nothing.
std::optional<bool> Passes(const MemoriaCellData& cell, const FilterInfo& filterInfo);

/// The stored choices, made on first use: rarity, highest first.
Ref<SortData> StoredSort();
Ref<FilterData> StoredFilter();

} // namespace MemoriaSortFilter
} // namespace Memoria
} // namespace Orvel
