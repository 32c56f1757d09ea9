/*
 * Builds, filters and orders the cells of the memoria list. BuildCells turns the player's cards
 * and fragments into cells, ExecuteFilter keeps those that pass each category in the filter, and
 * ExecuteSort gives a cell a set of keys that starts from its group. Filtering and sorting take
 * the cells and the choices as arguments and return new vectors, so the same models can be
 * narrowed again after the choices change. Cells take badge, equipped state and characters when
 * they are built, so later changes to the player's data need another BuildCells to show.
 */
#include "town/memoria/list/memoria_sort_filter.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/tables/media/photos.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/memoria/memoria_sort_keys.h"

#include <algorithm>

namespace Orvel::Memoria {

// Fields are initialised in declaration order, so Memoria already holds the moved pointer when the
// later fields read through it. Moving Memoria below them in the struct would break this.
MemoriaCellData::MemoriaCellData(Ref<MemoriaMemoria> memoria, Orvel::LimitedType limitedType)
    : Memoria(std::move(memoria)),
      LimitedType(limitedType),
      IsBadge(Memoria->IsBadge()),
      IsEquipped(Memoria->IsEquipped()),
      memoriaData(Memoria->Memoria())
{
    CharacterIds = GetCharacterIds(memoriaData->PhotoGroupId);
}

// Needs a fragment whose table row and card both exist, since it reads through them unchecked;
// BuildCells drops the others beforehand.
MemoriaCellData::MemoriaCellData(Ref<MemoriaMemoriaFragment> fragment)
    : Fragment(std::move(fragment)), IsBadge(Fragment->IsBadge()), memoriaData(Fragment->Fragment()->Memoria())
{
    CharacterIds = GetCharacterIds(memoriaData->PhotoGroupId);
}

std::vector<int> MemoriaCellData::GetCharacterIds(int photoGroupId)
{
    // A group without a photo gives no characters, and such a cell fails a member filter that has
    // choices.
    const auto group = Table<MemoriaPhotoGroupData>().FirstWhere(&MemoriaPhotoGroupData::PhotoGroupId, photoGroupId);
    if (!group)
        return {};
    return Select(Table<PhotoRelatedCharacterData>().Where(&PhotoRelatedCharacterData::PhotoId, group->PhotoId),
                  &PhotoRelatedCharacterData::CharacterId);
}

int MemoriaCellData::Id() const
{
    return IsFragment() ? Fragment->id : Memoria->id;
}

namespace MemoriaSortFilter {
namespace {

using SortKey = MemoriaSortKeys::SortTypeKeys;

// Indexed by the value of SortType, so the two must keep the same order.
constexpr std::string_view SortLabelKeys[] = {
    "TownMemoriaSortDialogLayer-04", "TownMemoriaSortDialogLayer-05", "TownMemoriaSortDialogLayer-06",
    "TownMemoriaSortDialogLayer-07", "TownMemoriaSortDialogLayer-08", "TownMemoriaSortDialogLayer-09",
};

struct Values {
    int64_t score = 0;
    int64_t acquisitionAt = 0;
    int64_t slotType = 0;
    int64_t rarity = 0;
    int64_t level = 0;
    int64_t awakeningCount = 0;
};

/// A fragment counts as nothing but its card's rarity and slot type.
Values ValuesOf(const MemoriaCellData& cell)
{
    Values values{.slotType = ToInt(cell.MemoriaData()->MemoriaSlotType),
                  .rarity = ToInt(cell.MemoriaData()->MemoriaRarity)};
    if (cell.IsFragment())
        return values;
    const MemoriaMemoria& memoria = *cell.Memoria;
    // Drops the fraction: 1234.9 and 1234.2 both become 1234, tie, and are then ordered by rarity.
    values.score = TruncateToLong(memoria.Score());
    values.acquisitionAt = memoria.OpenAt.ToUnixTimeSeconds();
    values.level = memoria.level;
    values.awakeningCount = memoria.awakening_count;
    return values;
}

/// The keys after the group, or nothing for a sort type that is not known.
std::optional<SortKey> KeysOf(const Values& v, SortType sortType, bool isAscending)
{
    using MemoriaSortKeys::Ascending, MemoriaSortKeys::Descending;
    // The chosen direction applies to the first key alone; the tie-breaks keep theirs. With Level
    // ascending, a level 10 card comes before a level 20 one, but of two level 10 cards the one of
    // higher rarity still leads.
    int64_t (*const chosen)(int64_t) = isAscending ? Ascending : Descending;
    switch (sortType) {
    case SortType::Score:
        return SortKey{chosen(v.score), Descending(v.rarity), Descending(v.awakeningCount), Descending(v.level)};
    case SortType::AcquisitionAt: return SortKey{chosen(v.acquisitionAt)};
    case SortType::Type:
        return SortKey{chosen(v.slotType), Descending(v.rarity), Descending(v.awakeningCount), Descending(v.level)};
    case SortType::Rarity:
        return SortKey{chosen(v.rarity), Descending(v.awakeningCount), Ascending(v.slotType), Descending(v.level)};
    case SortType::Level:
        return SortKey{chosen(v.level), Descending(v.rarity), Descending(v.awakeningCount), Ascending(v.slotType)};
    case SortType::AwakeningCount:
        return SortKey{chosen(v.awakeningCount), Descending(v.rarity), Ascending(v.slotType), Descending(v.level)};
    }
    // Reached when the stored number, cast to SortType unchecked, matches no case.
    return std::nullopt;
}

} // namespace

std::optional<bool> Passes(const MemoriaCellData& cell, const FilterInfo& filterInfo)
{
    const auto& enabled = filterInfo.EnableFilters();
    // No choice in a category means no restriction, which ExecuteFilter reads as a pass.
    if (!enabled || enabled->empty())
        return std::nullopt;
    const auto has = [&](int64_t value) { return Contains(*enabled, static_cast<int>(value)); };
    switch (static_cast<FilterType>(filterInfo.CategoryIndex())) {
    case FilterType::Release: return has(cell.IsFragment() ? 0 : 1);
    case FilterType::Type: return has(ToInt(cell.MemoriaData()->MemoriaSlotType));
    case FilterType::Rarity: return has(ToInt(cell.MemoriaData()->MemoriaRarity));
    // Fragments count as awakening 0, so choosing 0 keeps them along with cards not yet awakened.
    case FilterType::Awake: return has(cell.IsFragment() ? 0 : cell.Memoria->awakening_count);
    // One shared character is enough, so a card showing characters 2 and 7 passes when 7 is
    // chosen.
    case FilterType::Member: return std::ranges::any_of(cell.CharacterIds, has);
    }
    return std::nullopt;
}

Cells BuildCells()
{
    // Sorted, to be searched without a node for each id.
    const auto idsOf = [](std::vector<int> ids) {
        std::ranges::sort(ids);
        return ids;
    };
    const auto eventIds = idsOf(MemoriaLimitedBonusUtility::GetGameEventMemoriaIds());
    const auto guildRaidIds = idsOf(MemoriaLimitedBonusUtility::GetGuildRaidMemoriaIds());
    const auto limitedTypeOf = [&](int id) {
        // The two values are combined as bits, so an id found in both lists carries both and one
        // found in neither gets 0.
        return static_cast<LimitedType>(
            (std::ranges::binary_search(eventIds, id) ? ToInt(LimitedType::GameEvent) : 0) |
            (std::ranges::binary_search(guildRaidIds, id) ? ToInt(LimitedType::GuildRaid) : 0));
    };

    // Before the player's cards have come there are none to list.
    const auto fragmentEntity = EntityRepository::GetOrNull<MemoriaFragmentEntity>();
    const auto memoriaEntity = EntityRepository::GetOrNull<MemoriaEntity>();
    if (!fragmentEntity || !memoriaEntity)
        return {};
    // Pieces of a card that the tables lack cannot be shown.
    const auto fragments = Where(fragmentEntity->MemoriaFragments(), [](const auto& fragment) {
        return fragment->Fragment() && fragment->Fragment()->Memoria();
    });
    Cells cells;
    for (const auto& fragment : fragments) {
        if (fragment->IsOpenable())
            cells.push_back(New<MemoriaCellData>(fragment));
    }
    for (const auto& memoria : memoriaEntity->Memorias())
        cells.push_back(New<MemoriaCellData>(memoria, limitedTypeOf(memoria->id)));
    for (const auto& fragment : fragments) {
        // Skips fragments already added by the first loop and those whose card is owned, which the
        // middle loop lists.
        if (!fragment->IsOpenable() && !fragment->IsOpen())
            cells.push_back(New<MemoriaCellData>(fragment));
    }
    return cells;
}

Cells ExecuteFilter(const Cells& models, const FilterData& filterData)
{
    return Where(models, [&](const Ref<MemoriaCellData>& cell) {
        // Categories are joined by "and", the choices within one by "or": rarities 4 and 5 with
        // member 2 keep a rarity 4 card of member 2 but drop a rarity 3 one.
        return std::ranges::all_of(filterData.Infos(),
                                   [&](const Ref<FilterInfo>& info) { return Passes(*cell, *info).value_or(true); });
    });
}

int FragmentSortFunc(const MemoriaCellData& cell)
{
    if (!cell.IsFragment())
        return 2;
    // The badge was read when the cell was built, so the group is as old as the cell.
    return cell.IsBadge ? 1 : 3;
}

Cells ExecuteSort(const Cells& cells, const SortData& sortData)
{
    const auto sortType = static_cast<SortType>(sortData.SortType());
    const auto keysOf = [&](const MemoriaCellData& cell) -> std::optional<MemoriaSortKeys::Keys> {
        const std::optional<SortKey> keys = KeysOf(ValuesOf(cell), sortType, sortData.IsAscending());
        if (!keys)
            return std::nullopt;
        // The group is passed apart from the chosen keys, so reversing the direction does not move
        // fragments in among the cards.
        return MemoriaSortKeys::CardKeys(FragmentSortFunc(cell), *keys, cell.Id());
    };
    return MemoriaSortKeys::Sorted(cells, keysOf, "MemoriaSortFilter", sortData.SortType());
}

Cells ExecuteSortFilter(const Cells& models, const FilterData& filterData, const SortData& sortData)
{
    return ExecuteSort(ExecuteFilter(models, filterData), sortData);
}

std::string GetSortLabel(SortType sortType)
{
    return MemoriaSortKeys::Label(SortLabelKeys, "MemoriaSortFilter", ToInt(sortType));
}

Ref<SortData> StoredSort()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(std::string(SortViewName), false,
                                                                       ToInt(DefaultSortType));
}

Ref<FilterData> StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(std::string(FilterViewName));
}

} // namespace MemoriaSortFilter
} // namespace Orvel::Memoria
