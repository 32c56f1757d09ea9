/*
 * Filters and orders the thumbnail picker's icons and orders its frames, returning new lists and
 * leaving the input alone. Icons are first reduced to a few integer keys by KeysOf, which the
 * filter and the rarity comparisons share. Each sort rejects an unknown type with a log and an
 * empty list, then compares by a main key and falls back to others on a tie. The caller supplies
 * the time an icon was obtained, as the icon's own row is not asked for it.
 */
#include "town/profile/pickers/thumbnail_sort_filter.h"

#include <functional>

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel::Profile::ProfileThumbnailSortFilter {
namespace {

constexpr int NoRarity = ToInt(AvatarRarity::none);

/// What the filter and the orders read of an icon: its avatar's unit type, rarity and member.
struct IconKeys {
    int unitType = 0;
    int rarity = NoRarity;
    int memberId = 0;
};

// Finds the avatar in the table that matches the icon's type. An icon of another type, or one
// whose avatar is missing, gets the default keys: type 0, no rarity and member 0.
IconKeys KeysOf(const ProfileIconData& icon)
{
    Row<IBattleUnitAvatar> avatar;
    if (icon.IconType == ProfileIconType::main_unit_avatar)
        avatar = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(icon.ReferenceId).As<const IBattleUnitAvatar>();
    else if (icon.IconType == ProfileIconType::sub_unit_avatar)
        avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(icon.ReferenceId).As<const IBattleUnitAvatar>();
    if (!avatar)
        return {};
    const auto member = icon.CharacterData();
    // Rarity is asked of sub units alone; a main unit's icon gets NoRarity, so it sorts and
    // filters as that value.
    return {.unitType = ToInt(avatar->GetUnitType()),
            .rarity = icon.IconType == ProfileIconType::sub_unit_avatar ? ToInt(avatar->GetRarity()) : NoRarity,
            .memberId = member ? member->Id : 0};
}

// Turns the ordering into -1, 0 or 1, which can be multiplied by a direction; a
// std::strong_ordering cannot.
int SignOf(std::strong_ordering order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int SignOf(int order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

// An icon must pass every group, and passes a group by matching one of its values. With types 1
// and 2 and member 5 enabled, an icon of type 2 and member 6 passes the first group and fails the
// second.
Rows<ProfileIconData> ExecuteFilter(const Rows<ProfileIconData>& icons, const FilterData& filterData)
{
    return Where(icons, [&](const Row<ProfileIconData>& icon) {
        const IconKeys keys = KeysOf(*icon);
        for (const Ref<FilterInfo>& info : filterData.Infos()) {
            // A group with nothing enabled restricts nothing, rather than shutting out every icon.
            const auto& values = info->EnableFilters();
            if (!values || values->empty())
                continue;
            const int category = info->CategoryIndex();
            const int value = category == ToInt(FilterType::Type)           ? keys.unitType
                              : category == ToInt(FilterType::AvatarRarity) ? keys.rarity
                              : category == ToInt(FilterType::Member)       ? keys.memberId
                                                                            : -1;
            // A category that is not recognised yields -1 and is skipped.
            if (value != -1 && !Contains(*values, value))
                return false;
        }
        return true;
    });
}

Rows<ProfileIconData> ExecuteThumbnailSort(const Rows<ProfileIconData>& icons, const SortData& sortData,
                                           const std::function<DateTimeOffset(int iconId)>& insertedAt)
{
    const int sortType = sortData.SortType();
    // The range test relies on Get being the lowest sort type and Rarity the highest; a type added
    // outside them would be rejected.
    if (sortType < ToInt(ThumbnailSortType::Get) || sortType > ToInt(ThumbnailSortType::Rarity)) {
        LogError("[ThumbnailSortType] unsupported sort: {0}", sortType);
        return {};
    }
    const int direction = sortData.IsAscending() ? 1 : -1;
    const auto compare = [&](const ProfileIconData& a, const ProfileIconData& b) {
        const int rarityA = KeysOf(a).rarity;
        const int rarityB = KeysOf(b).rarity;
        switch (static_cast<ThumbnailSortType>(sortType)) {
        case ThumbnailSortType::Get:
            if (const int order = SignOf(insertedAt(a.Id) <=> insertedAt(b.Id)); order != 0)
                return order * direction;
            // Icons obtained at the same time go by higher rarity first, whatever the direction:
            // of rarities 2 and 3, the 3 leads both ways.
            if (rarityA != rarityB)
                return rarityA > rarityB ? -1 : 1;
            break;
        case ThumbnailSortType::Member:
            if (const int order = SignOf(CompareCollated(a.Phonetic, b.Phonetic)); order != 0)
                return order * direction;
            break;
        case ThumbnailSortType::Rarity:
            if (rarityA != rarityB)
                return SignOf(rarityA <=> rarityB) * direction;
            // The direction applies to rarity alone; within one rarity the readings stay
            // ascending.
            if (const int order = SignOf(CompareCollated(a.Phonetic, b.Phonetic)); order != 0)
                return order;
            break;
        }
        // The id settles remaining ties, ascending in both directions, so icons with different ids
        // have one fixed order.
        return SignOf(a.Id <=> b.Id);
    };
    return Sorted(icons,
                  [&](const Row<ProfileIconData>& a, const Row<ProfileIconData>& b) { return compare(*a, *b) < 0; });
}

std::vector<Ref<PlayerProfileIconFrame>> ExecuteFrameSort(const std::vector<Ref<PlayerProfileIconFrame>>& frames,
                                                          const SortData& sortData)
{
    const int sortType = sortData.SortType();
    if (sortType != ToInt(FrameSortType::Get) && sortType != ToInt(FrameSortType::Id)) {
        LogError("[FrameSortType] unsupported sort: {0}", sortType);
        return {};
    }
    const int direction = sortData.IsAscending() ? 1 : -1;
    const auto byTime = [](const PlayerProfileIconFrame& a, const PlayerProfileIconFrame& b) {
        return SignOf(a.InsertedAt <=> b.InsertedAt);
    };
    const auto byId = [](const PlayerProfileIconFrame& a, const PlayerProfileIconFrame& b) {
        return SignOf(a.profile_icon_frame_id <=> b.profile_icon_frame_id);
    };
    // Time and id swap roles: the one not chosen as the main key breaks ties.
    const bool timeFirst = sortType == ToInt(FrameSortType::Get);
    return Sorted(frames, [&](const Ref<PlayerProfileIconFrame>& a, const Ref<PlayerProfileIconFrame>& b) {
        int order = timeFirst ? byTime(*a, *b) : byId(*a, *b);
        if (order == 0)
            order = timeFirst ? byId(*a, *b) : byTime(*a, *b);
        // Here the direction covers the tie-break too: frames 3 and 8 obtained at the same time
        // read 3, 8 ascending and 8, 3 descending.
        return order * direction < 0;
    });
}

} // namespace Orvel::Profile::ProfileThumbnailSortFilter
