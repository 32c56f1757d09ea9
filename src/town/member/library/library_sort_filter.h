#pragma once

// The library's four tabs turn their whole lists into what they show through these. None keeps state: each result is
// a new list over the caller's models. Filters keep the input order; a category that a manager does not know, or one
// with nothing ticked, filters nothing. The stored order flips only the main key of a sort type.

#include "base/enum.h"
#include "base/ref.h"
#include "masterdata/table.h"

#include <string>
#include <vector>

namespace Orvel {

class BattleStateFilter;
class FilterData;
class SortData;
struct ArcanumData;
struct MemoriaMemoria;
struct UnitPlayerAvatar;
enum class FilterCategory : int32_t;

namespace LibraryDialog {

struct AvatarThumbnailModel;
class MemoriaThumbnailModel;
class SubUnitMemoriaThumbnailModel;

/// The members tab: the main unit and every sub-unit avatar.
class MemberSortFilter {
public:
    NESTED_ENUM(SortType, Rarity, Generation, Phonetic);
    NESTED_ENUM(FilterType, Release, Type, Rarity, Member, Buff, ConditionUp, Special, DeBuff, ConditionDown,
                SpecialPassive);
    using Models = std::vector<Ref<AvatarThumbnailModel>>;

    /// Without a battle-state filter the skill categories filter nothing.
    static Models ExecuteSortFilter(const Models& models, const FilterData& filter, const SortData& sort,
                                    const BattleStateFilter* battleStateFilter);
    static Models ExecuteFilter(const Models& models, const FilterData& filter,
                                const BattleStateFilter* battleStateFilter);
    /// Members still to browse first, graduates after the current members; ends on the avatar id. A sort type that
    /// it does not know gives nothing.
    static Models ExecuteSort(const Models& models, const SortData& sort);
    /// The battle-state category that a skill category of the filter compares.
    static FilterCategory GetFilterCategory(FilterType filterType);
    static std::string GetSortLabel(int sortType);
};

/// The memoria tab.
class CenterMemoriaSortFilter {
public:
    NESTED_ENUM(SortType, Score, Type, Rarity);
    NESTED_ENUM(FilterType, Release, Type, Rarity, Member);
    using Models = std::vector<Ref<MemoriaThumbnailModel>>;

    static Models ExecuteSortFilter(const Models& models, const FilterData& filter, const SortData& sort);
    static Models ExecuteFilter(const Models& models, const FilterData& filter);
    static Models ExecuteSort(const Models& models, const SortData& sort);
    static std::string GetSortLabel(int sortType);
};

/// The sub-unit memoria tab. Its one order is by rarity, whatever the stored sort type.
class SubUnitMemoriaSortFilter {
public:
    NESTED_ENUM(SortType, Rarity);
    NESTED_ENUM(FilterType, Release, Rarity, Bonus, Member);
    using Models = std::vector<Ref<SubUnitMemoriaThumbnailModel>>;

    static Models ExecuteSortFilter(const Models& models, const FilterData& filter, const SortData& sort);
    static Models ExecuteFilter(const Models& models, const FilterData& filter);
    static Models ExecuteSort(const Models& models, const SortData& sort);
    static std::string GetSortLabel(int sortType);
};

/// What the arcanum tab asks about the player whose library it shows. The arrays are read only for another player.
struct ArcanumViewer {
    bool IsOtherPlayer = false;
    std::vector<int> OtherOpenArcanumIds;
    std::vector<Ref<UnitPlayerAvatar>> OtherPlayerAvatars;
    std::vector<Ref<MemoriaMemoria>> OtherPlayerMemoria;
};

/// The arcanum tab.
class ArcanumSortFilter {
public:
    NESTED_ENUM(SortType, Id, Completeness, Members);
    NESTED_ENUM(FilterType, Condition, Status, Member);
    using Models = Rows<ArcanumData>;

    static Models ExecuteSortFilter(const Models& models, const FilterData& filter, const SortData& sort,
                                    const ArcanumViewer& viewer);
    static Models ExecuteFilter(const Models& models, const FilterData& filter, const ArcanumViewer& viewer);
    /// Arcana still to resonate first, then those that can resonate or have nothing locked, then those whose
    /// missing conditions held items can meet. A sort type that it does not know gives nothing.
    static Models ExecuteSort(const Models& models, const SortData& sort, const ArcanumViewer& viewer);
    static std::string GetSortLabel(int sortType);

    /// The status that an effect of an arcanum's passive skill counts as in the `Status` filter: 0 for a state
    /// resistance, the critical damage rate for either kind of critical damage, else the parameter type.
    static int GetStatusId(bool isStateResistance, int unitParameterType);
    /// Conditions still locked, counting none once items have met any of them for the player.
    static int LockConditionCountByItem(const ArcanumData& arcanum, const ArcanumViewer& viewer);
    /// Whether the player holds the items that meet every missing condition; false when items meet none.
    static bool SearchEnoughNeedQuantity(const ArcanumData& arcanum);
    /// How many times `SearchEnoughNeedQuantity` has run, so that a test can see it run once per arcanum and sort.
    static int64_t SearchCount();
};

} // namespace LibraryDialog
} // namespace Orvel
