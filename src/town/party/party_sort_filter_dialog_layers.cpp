#include "base/containers/collections.h"
#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "common/widgets/lists/filter_dialog.h"
#include "town/party/party_sort_filter.h"
#include "town/party/party_sort_filter_properties.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// By what the party's member grid sorts, and in which order.
REGISTER_SORT_DIALOG(TownMemberPartySortDialogLayer, {.storedUnder = Always(ViewNames::TownMemberPartySortDialog)});

/// The same for the encore event's member list, under the name its caller gives.
REGISTER_SORT_DIALOG(TownGameEventEncoreEventMemberSortDialogLayer,
                     {.storedUnder = [](const Ref<Properties>& arguments) {
                         return PropertiesAs<EncoreEventMemberSortDialogProperties>(arguments)->FilterViewName();
                     }});

/// The unit types and rarities by which a member list is narrowed, with the count that passes.
REGISTER_FILTER_DIALOG(TownMemberPartyFilterDialogLayer,
                       {.storedUnder =
                            [](const Ref<Properties>& arguments) {
                                return PropertiesAs<TownMemberPartyFilterDialogProperties>(arguments)->FilterViewName();
                            },
                        .count =
                            [](const Ref<Properties>& arguments, const FilterData& filter) {
                                const auto list = PropertiesAs<TownMemberPartyFilterDialogProperties>(arguments);
                                const auto& members = list->Model();
                                const auto passes = [&](const Ref<IPlayerPartySelectBatchThumbnail>& member) {
                                    return PassesAvatarFilter(filter, member ? member->Avatar().Get() : nullptr);
                                };
                                return std::pair(static_cast<int>(std::ranges::count_if(members, passes)),
                                                 static_cast<int>(members.size()));
                            }});

} // namespace
} // namespace Orvel
