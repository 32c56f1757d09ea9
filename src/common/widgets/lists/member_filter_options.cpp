/*
 * Builds the option lists for filters by member from the character master table. The three public
 * functions differ only in the condition they hand to one shared query, which drops invalid rows,
 * sorts the rest and turns them into pairs of id and name. The order is therefore the same
 * whichever rule picks the members.
 */
#include "common/widgets/lists/member_filter_options.h"

#include "base/containers/collections.h"
#include "engine/text/collation.h"
#include "masterdata/units/character.h"
#include "network/entities/player/player_standing.h"

#include <functional>
#include <tuple>

namespace Orvel {

namespace {

std::vector<FilterOption> MemberOptionsWhere(const std::function<bool(const CharacterData&)>& isOffered)
{
    const auto members = Table<CharacterData>().Where(
        [&](const CharacterData& member) { return member.IsValid() && isOffered(member); });
    // The reading is the last key, and compares as a dictionary orders it.
    const auto sorted = Sorted(members, [](const Row<CharacterData>& a, const Row<CharacterData>& b) {
        // False sorts before true, so a member who has joined comes ahead of one who has not,
        // within the same first key. Ties then go to the earlier graduation time, then to the
        // lower generation.
        const auto keyOf = [](const CharacterData& member) {
            return std::tuple(IsOgValid(member), !member.IsJoin(), member.GraduateAtForSort().UtcTicks(),
                              member.Generation);
        };
        return keyOf(*a) != keyOf(*b) ? keyOf(*a) < keyOf(*b) : CompareCollated(a->Phonetic, b->Phonetic) < 0;
    });
    return Select(sorted, [](const Row<CharacterData>& member) { return FilterOption(member->Id, member->Name); });
}

} // namespace

std::vector<FilterOption> MemberOptions()
{
    return MemberOptionsWhere([](const CharacterData& member) { return IsBrowseForSelfPlayer(member); });
}

std::vector<FilterOption> MemberOptions(DateTimeOffset playerStartAt)
{
    return MemberOptionsWhere([&](const CharacterData& member) { return member.IsBrowse(playerStartAt); });
}

std::vector<FilterOption> MemberOptionsJoinedOr(const std::vector<int>& formerIds)
{
    // An empty `formerIds` leaves just the joined members.
    return MemberOptionsWhere(
        [&](const CharacterData& member) { return member.IsJoin() || Contains(formerIds, member.Id); });
}

} // namespace Orvel
