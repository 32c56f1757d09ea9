#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include <string>
#include <vector>

#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "masterdata/tables/player/profile.h"
#include "view/properties.h"

namespace Orvel {
class FilterData;
class SortData;
} // namespace Orvel

namespace Orvel::Profile {

/// One emblem of the picker: its row, when the player earned it, and whether it is one of the two chosen.
class ProfileEmblemModel {
public:
    /// `insertedAt` stays the default for an emblem the player lacks.
    ProfileEmblemModel(Row<ProfileEmblemData> emblem, DateTimeOffset insertedAt)
        : Emblem(std::move(emblem)), InsertedAt(insertedAt)
    {
    }

    Row<ProfileEmblemData> Emblem;
    DateTimeOffset InsertedAt;
    bool IsSelectedMain = false;
    bool IsSelectedSub = false;

    bool HasEmblem() const { return InsertedAt != DateTimeOffset{}; }
};

using ProfileEmblemModels = std::vector<Ref<ProfileEmblemModel>>;

/// The orders and filters of the emblem picker.
namespace EmblemSortFilterManager {

enum class SortType { Get = 0, Syllabary = 1 };
enum class FilterType { Get = 0, Member = 1 };

/// What the picker lists, in the table's order: every emblem that has been released and is not of a member whom the
/// player may not see, with when she earned it. None is chosen yet.
ProfileEmblemModels ListedEmblems();
/// The emblems that pass every filter group, in their order.
ProfileEmblemModels ExecuteFilter(const ProfileEmblemModels& emblems, const FilterData& filterData);
/// The chosen ones first, then the earned ones, then by the stored key and direction, then by id. An unknown sort
/// type logs and gives nothing.
ProfileEmblemModels ExecuteSort(const ProfileEmblemModels& emblems, const std::vector<int>& selectedIds,
                                const SortData& sortData);
ProfileEmblemModels ExecuteSortFilter(const ProfileEmblemModels& defaultModels, const std::vector<int>& selectedIds,
                                      const FilterData& filterData, const SortData& sortData);
std::string GetSortLabel(SortType sortType);

} // namespace EmblemSortFilterManager

/// The arguments of "TownSelectProfileEmblemFilterDialog": the picker's own list, which the counts are taken from.
class TownSelectProfileEmblemFilterDialogProperties : public Properties {
public:
    ProfileEmblemModels Emblems;
};

} // namespace Orvel::Profile
