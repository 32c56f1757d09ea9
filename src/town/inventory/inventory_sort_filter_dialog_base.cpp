/*
 * Turns the member master data into a filter's tick options: it picks the rows, sorts them and
 * keeps only id and name.
 */
#include "town/inventory/inventory_sort_filter_dialog_base.h"

#include "base/containers/collections.h"
#include "masterdata/units/character.h"
#include "network/entities/player/player_standing.h"

#include <tuple>

namespace Orvel::Inventory {

std::vector<FilterOption> InventoryMemberOptions(const std::vector<int>& characterIds)
{
    // An id in `characterIds` lets in a member whose `IsJoin` is false, but not one whose row
    // fails `IsValid`.
    const auto offered = Table<CharacterData>().Where([&](const CharacterData& member) {
        return member.IsValid() && (member.IsJoin() || Contains(characterIds, member.Id));
    });
    // False sorts before true, so rows with `IsOgValid` false come first, and joined members lead
    // within each group.
    const auto sorted = OrderBy(
        offered, [](const Row<CharacterData>& member) { return IsOgValid(*member); },
        [](const Row<CharacterData>& member) { return !member->IsJoin(); },
        [](const Row<CharacterData>& member) { return member->GraduateAtForSort().UtcTicks(); },
        [](const Row<CharacterData>& member) { return member->Generation; },
        [](const Row<CharacterData>& member) { return member->Phonetic; });
    return Select(sorted, [](const Row<CharacterData>& member) { return FilterOption(member->Id, member->Name); });
}

} // namespace Orvel::Inventory
