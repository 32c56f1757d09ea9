#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include <string>
#include <vector>

#include "masterdata/table.h"
#include "masterdata/tables/player/profile.h"
#include "network/apis/player/profile_records.h"
#include "view/properties.h"

namespace Orvel {
class FilterData;
class SortData;
} // namespace Orvel

namespace Orvel::Profile {

/// The orders and filters of the profile icon picker's two tabs.
namespace ProfileThumbnailSortFilter {

enum class ThumbnailSortType { Get = 0, Member = 1, Rarity = 2 };
enum class FrameSortType { Get = 0, Id = 1 };
enum class FilterType { Type = 0, AvatarRarity = 1, Member = 2 };

/// The icons that pass every filter group, in their order.
Rows<ProfileIconData> ExecuteFilter(const Rows<ProfileIconData>& icons, const FilterData& filterData);
/// `insertedAt` gives when each icon was earned, the default for one not owned. An unknown sort type logs and gives
/// nothing.
Rows<ProfileIconData> ExecuteThumbnailSort(const Rows<ProfileIconData>& icons, const SortData& sortData,
                                           const std::function<DateTimeOffset(int iconId)>& insertedAt);
std::vector<Ref<PlayerProfileIconFrame>> ExecuteFrameSort(const std::vector<Ref<PlayerProfileIconFrame>>& frames,
                                                          const SortData& sortData);

} // namespace ProfileThumbnailSortFilter

class TownSelectProfileThumbnailFilterDialogProperties : public Properties {
public:
    static constexpr std::string_view ProfileIcons = "KeyProfileIcons";
    BAG_ENTRY(Rows<ProfileIconData>, Icons, ProfileIcons)
};

class TownSelectProfileThumbnailSortDialogEnterProperties : public Properties {
public:
    static constexpr std::string_view KeyIsFrame = "KeyIsFrame";
    static constexpr std::string_view KeyViewName = "KeyViewName";
    BAG_ENTRY(bool, IsFrame, KeyIsFrame)
    BAG_ENTRY(std::string, ViewName, KeyViewName)
};

} // namespace Orvel::Profile
