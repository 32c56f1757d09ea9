#pragma once

#include "base/enum.h"
#include "base/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvel {

class BattleStateFilter;
class FilterData;
class SortData;
class UnitDialogModel;
enum class FilterCategory : int32_t;

/// Orders and narrows the units of the unit dialog by the player's stored choices. The deck's members always come
/// first, in deck order, and no filter drops them; only the waiting units are filtered and sorted.
class MemberSortFilter {
public:
    /// A value is the stored sort type and the place of its button in the sort dialog.
    NESTED_ENUM(SortType, TotalPower, Rarity, Get, Period, Syllabary);
    /// A value is the stored category index and the place of its category in the filter dialog.
    NESTED_ENUM(FilterType, Type, AvatarRarityMember, Member, Buff, ConditionUp, Special, DeBuff, ConditionDown,
                SpecialPassive);

    using Models = std::vector<Ref<UnitDialogModel>>;
    /// One level of an ordering: negative when the first comes first, 0 when they tie.
    using Ordering = std::vector<std::function<int(const UnitDialogModel&, const UnitDialogModel&)>>;
    using IntKey = std::function<int64_t(const UnitDialogModel&)>;
    using TextKey = std::function<std::string(const UnitDialogModel&)>;

    /// Without a battle-state filter the skill categories filter nothing.
    static Models ExecuteSortFilter(const Models& elements, const FilterData& filter, const SortData& sort,
                                    const BattleStateFilter* battleStateFilter);
    static Models ExecuteFilter(const Models& elements, const FilterData& filter,
                                const BattleStateFilter* battleStateFilter);
    /// Stable, and ends on the avatar id. A sort type that it does not know gives nothing.
    static Models ExecuteSort(const Models& elements, const SortData& sort);

    /// The category of the battle-state settings that a skill category of the filter offers.
    static FilterCategory GetFilterCategory(FilterType filterType);

    static Ordering OrderBySortOrder(bool isAscending, IntKey key);
    /// Texts compare as a dictionary orders them.
    static Ordering OrderBySortOrder(bool isAscending, TextKey key);
    static Ordering ThenBySortOrder(Ordering ordered, bool isAscending, IntKey key);
    static Ordering ThenBySortOrder(Ordering ordered, bool isAscending, TextKey key);
    static Models Sorted(const Models& elements, const Ordering& ordering);
};

} // namespace Orvel
