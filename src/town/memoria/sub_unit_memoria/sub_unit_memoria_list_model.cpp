/*
 * Turns the player's card records into list models and narrows and orders them for the member-card
 * list. BuildModels makes one model per record, copying out the values that filtering and sorting
 * need, so later passes read the models and not the records. ExecuteFilter asks Passes about each
 * category of the filter; ExecuteSort derives keys with KeysOf and leaves comparison to the shared
 * MemoriaSortKeys helpers. The fragment catalogue's model is built here as well, but takes no part
 * in the sorting and filtering.
 */
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_list_model.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/tables/media/photos.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "town/memoria/memoria_sort_keys.h"

namespace Orvel::SubUnitMemoria {
namespace {

// Takes the characters of the card's first photo group only; further groups are not looked at.
std::vector<int> CharacterIdsOf(const SubUnitMemoriaData& card)
{
    const auto groups = card.PhotoGroups();
    // The check must precede front(), which is undefined on an empty container. Such a card has no
    // members and so fails any member filter that has something ticked.
    if (groups.empty())
        return {};
    return Select(
        Table<PhotoRelatedCharacterData>().Where(&PhotoRelatedCharacterData::PhotoId, groups.front()->PhotoId),
        &PhotoRelatedCharacterData::CharacterId);
}

} // namespace

// Several initialisers dereference SubUnitMemoria, so the record's card must exist in the tables.
// BuildModels checks this before it constructs a model.
SubUnitMemoriaListModel::SubUnitMemoriaListModel(const SubUnitMemoriaSubUnitMemoria& record)
    : BaseSubUnitMemoriaThumbnailModel(record),
      Level(record.level),
      FragmentQuantity(record.fragment_quantity),
      RequiredFragmentQuantityForOpen(SubUnitMemoria->RequiredFragmentCountToOpen()),
      IsBadge(record.CanAwakening()),
      OpenAt(record.OpenAt),
      CharacterIds(CharacterIdsOf(*SubUnitMemoria)),
      EffectType(SubUnitMemoria->GetLevelUpBonusType())
{
}

SubUnitMemoriaFragmentDialogModel::SubUnitMemoriaFragmentDialogModel(Row<SubUnitMemoriaData> row, int fragmentQuantity)
    : BaseSubUnitMemoriaThumbnailModel(std::move(row)), FragmentQuantity(fragmentQuantity)
{
    // Assigned in the body because these members belong to the base class and cannot be named in
    // the initialiser list. One fragment is enough for IsOpen, while IsFragment holds whatever the
    // count.
    IsOpen = fragmentQuantity > 0;
    IsFragment = true;
}

namespace SubUnitMemoriaSortFilter {
namespace {

// The position is the value of SortType, so entries must be kept in that enum's order.
constexpr std::string_view SortLabelKeys[] = {
    "TownSubUnitMemoriaSortDialogLayer-04",
    "TownSubUnitMemoriaSortDialogLayer-05",
    "TownSubUnitMemoriaSortDialogLayer-06",
    "TownSubUnitMemoriaSortDialogLayer-07",
};

using SortKey = MemoriaSortKeys::SortTypeKeys;

/// The chosen key and its tie-breaks, or nothing for a sort type that is not known. A card held only as fragments
/// counts as level 0, awakening 0, obtained at 0.
std::optional<SortKey> KeysOf(const SubUnitMemoriaListModel& model, SortType sortType, bool isAscending)
{
    using MemoriaSortKeys::Ascending, MemoriaSortKeys::Descending;
    // Only the chosen key follows the requested direction; the tie-breaks stay descending. Sorting
    // by level ascending puts level 10 before level 50, yet among cards of level 10 a rarity of 4
    // still comes before a rarity of 3.
    int64_t (*const chosen)(int64_t) = isAscending ? Ascending : Descending;
    const int64_t rarity = ToInt(model.SubUnitMemoria->RarityType);
    const int64_t level = model.IsFragment ? 0 : model.Level;
    const int64_t awakening = model.IsFragment ? 0 : model.AwakeningCount;
    switch (sortType) {
    // There is no tie-break of its own here: cards obtained in the same second are left to the
    // card id passed to CardKeys.
    case SortType::AcquisitionAt: return SortKey{chosen(model.IsFragment ? 0 : model.OpenAt.ToUnixTimeSeconds())};
    case SortType::Rarity: return SortKey{chosen(rarity), Descending(awakening), Descending(level)};
    case SortType::Level: return SortKey{chosen(level), Descending(rarity), Descending(awakening)};
    case SortType::AwakeningCount: return SortKey{chosen(awakening), Descending(rarity), Descending(level)};
    }
    return std::nullopt;
}

} // namespace

Models BuildModels()
{
    const auto entity = EntityRepository::GetOrNull<SubUnitMemoriaEntity>();
    if (!entity)
        return {};
    Models models;
    for (const auto& record : entity->SubUnitMemorias()) {
        // A card that the tables lack cannot be shown.
        if (record->SubUnitMemoria())
            models.push_back(New<SubUnitMemoriaListModel>(*record));
    }
    return models;
}

std::optional<bool> Passes(const SubUnitMemoriaListModel& model, const FilterInfo& filterInfo)
{
    const auto& enabled = filterInfo.EnableFilters();
    // No ticked value means no restriction, which is reported as absent so that a caller can tell
    // it from a real match.
    if (!enabled || enabled->empty())
        return std::nullopt;
    const auto has = [&](int value) { return Contains(*enabled, value); };
    switch (static_cast<FilterType>(filterInfo.CategoryIndex())) {
    // The options are stored as 1 for an owned card and 0 for one held as fragments.
    case FilterType::Release: return has(model.IsFragment ? 0 : 1);
    case FilterType::Rarity: return has(ToInt(model.SubUnitMemoria->RarityType));
    // Ticking 0 keeps owned cards that were never awakened and also those held as fragments.
    case FilterType::Awake: return has(model.IsFragment ? 0 : model.AwakeningCount);
    case FilterType::Bonus: return has(ToInt(model.EffectType));
    // One shared member is enough: a card with characters 3 and 8 passes when only 8 is ticked.
    case FilterType::Member: return std::ranges::any_of(model.CharacterIds, has);
    }
    return std::nullopt;
}

// Categories are joined by "and", the values within one by "or". An absent answer counts as a
// pass, so an untouched filter returns all models.
Models ExecuteFilter(const Models& models, const FilterData& filterData)
{
    return Where(models, [&](const Ref<SubUnitMemoriaListModel>& model) {
        return std::ranges::all_of(filterData.Infos(),
                                   [&](const Ref<FilterInfo>& info) { return Passes(*model, *info).value_or(true); });
    });
}

Models ExecuteSort(const Models& models, const SortData& sortData)
{
    const auto sortType = static_cast<SortType>(sortData.SortType());
    const auto keysOf = [&](const SubUnitMemoriaListModel& model) -> std::optional<MemoriaSortKeys::Keys> {
        const std::optional<SortKey> keys = KeysOf(model, sortType, sortData.IsAscending());
        if (!keys)
            return std::nullopt;
        // The leading 0 or 1 keeps owned cards ahead of fragments and is not affected by the
        // direction of the sort.
        return MemoriaSortKeys::CardKeys(model.IsFragment ? 1 : 0, *keys, model.SubUnitMemoria->Id);
    };
    return MemoriaSortKeys::Sorted(models, keysOf, "SubUnitMemoriaSortFilter", sortData.SortType());
}

Models ExecuteSortFilter(const Models& models, const FilterData& filterData, const SortData& sortData)
{
    // Filtering first means that keys are made only for the cards that remain.
    return ExecuteSort(ExecuteFilter(models, filterData), sortData);
}

std::string GetSortLabel(SortType sortType)
{
    return MemoriaSortKeys::Label(SortLabelKeys, "SubUnitMemoriaSortFilter", ToInt(sortType));
}

Ref<SortData> StoredSort()
{
    // The default type matters only until a choice has been stored under this name.
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(std::string(SortViewName), false,
                                                                       ToInt(DefaultSortType));
}

Ref<FilterData> StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(std::string(FilterViewName));
}

} // namespace SubUnitMemoriaSortFilter
} // namespace Orvel::SubUnitMemoria
