#include "base/containers/collections.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/units/character.h"
#include "town/profile/pickers/thumbnail_sort_filter.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

/// The order of the icons, on the first panel, or of the frames, on the second.
REGISTER_SORT_DIALOG(
    TownSelectProfileThumbnailSortDialogLayer,
    {.storedUnder =
         [](const Ref<Properties>& arguments) {
             return PropertiesAs<TownSelectProfileThumbnailSortDialogEnterProperties>(arguments)->ViewName();
         },
     .panel =
         [](const Ref<Properties>& arguments) {
             return PropertiesAs<TownSelectProfileThumbnailSortDialogEnterProperties>(arguments)->IsFrame() ? 1 : 0;
         }});

/// The unit types, rarities and members of the icons that the picker shows.
REGISTER_FILTER_DIALOG(
    TownSelectProfileThumbnailFilterDialogLayer,
    {.storedUnder = Always(ViewNames::TownSelectProfileThumbnailFilterDialog),
     .groups = [](const Ref<Properties>& arguments) -> std::vector<FilterGroup> {
         std::vector<int> memberIds;
         for (const Row<ProfileIconData>& icon :
              PropertiesAs<TownSelectProfileThumbnailFilterDialogProperties>(arguments)->Icons()) {
             if (icon->IconType == ProfileIconType::other)
                 continue;
             if (const auto member = icon->CharacterData())
                 memberIds.push_back(member->Id);
         }
         return {{MemberOptionsJoinedOr(memberIds), ToInt(ProfileThumbnailSortFilter::FilterType::Member)}};
     },
     .count =
         [](const Ref<Properties>& arguments, const FilterData& filter) {
             const auto icons = PropertiesAs<TownSelectProfileThumbnailFilterDialogProperties>(arguments)->Icons();
             return std::pair(Count(ProfileThumbnailSortFilter::ExecuteFilter(icons, filter)), Count(icons));
         }});

} // namespace
} // namespace Orvel::Profile
