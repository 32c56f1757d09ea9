/*
 * Builds the card models for the two rainbow fragment lists from the master tables, then narrows
 * and orders them by the player's sort and filter data. A builder makes one model per table row,
 * drops the invalid ones and keeps the table's order. ExecuteSortFilter passes the models through
 * ExecuteFilter and then ExecuteSort, and each step returns a new vector, so the caller's full
 * list stays as it was. Both card families share FilterBy for the ticks and Directed for the sort
 * direction. The models hold values read when they were built, except the fragment count of a
 * member's card, which is looked up at each call.
 */
#include "town/inventory/rainbow/rainbow_sort_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_parameters.h"
#include "masterdata/cards/rainbow_fragment.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entity_repository.h"
#include "town/inventory/rainbow/rainbow_fragment_lists.h"

#include <tuple>

namespace Orvel::Inventory {
namespace {

using Filters = FilterInfo::Filters;

// Dereferences the set without a test. FilterBy calls its predicate only for a category whose set
// exists and has ticks, and a new caller must check the same.
bool Ticked(const Filters& enabled, int value)
{
    return Contains(*enabled, value);
}

// One ticked member is enough. Null rows are skipped, and a card with no members fails as soon as
// this category has a tick.
bool AnyCharacterTicked(const Filters& enabled, const Rows<CharacterData>& characters)
{
    return Any(characters, [&](const Row<CharacterData>& member) { return member && Ticked(enabled, member->Id); });
}

/// Each category that has ticks narrows the models; `valueOf` answers whether a model passes one, or nothing for a
/// category that the engine does not know.
template <class Model, class Passes>
std::vector<Model> FilterBy(const std::vector<Model>& models, const FilterData& filter, Passes passes)
{
    std::vector<Model> kept = models;
    for (const Ref<FilterInfo>& info : filter.Infos()) {
        const Filters& enabled = info->EnableFilters();
        // A category without ticks must not narrow. If it went on to the erase below, no value
        // would be found in the empty set and every card would be dropped.
        if (!enabled || enabled->empty())
            continue;
        // Each pass works on what the earlier ones left, which is how the categories combine with
        // and. With rarity 4 and member 7 ticked, a rarity 4 card without member 7 survives the
        // first and falls in the second. The relative order of the rest does not change.
        std::erase_if(kept, [&](const Model& model) { return !passes(model, info->CategoryIndex(), enabled); });
    }
    return kept;
}

/// The first key follows the direction; the others are fixed.
float Directed(float key, bool isAscending)
{
    // Negating the key lets one ascending sort serve both directions. Descending turns keys 3 and
    // 5 into -3 and -5, so 5 comes first.
    return isAscending ? key : -key;
}

// A missing photo gives an empty list, so callers need not test for it.
Rows<CharacterData> PhotoCharacters(const Row<PhotoData>& photo)
{
    return photo ? photo->Characters() : Rows<CharacterData>();
}

} // namespace

Ref<SubUnitMemoriaSubUnitMemoria> PlayerSubUnitMemoria(int subUnitMemoriaId)
{
    // Both the entity and the record in it may be absent. Callers read null as no fragments held
    // and not opened.
    const auto cards = EntityRepository::GetOrNull<SubUnitMemoriaEntity>();
    return cards ? cards->GetOrNull(subUnitMemoriaId) : nullptr;
}

bool MemoriaCellModel::IsValid() const
{
    // The null test comes first because the second test reads through the row.
    return MemoriaData && MemoriaData->IsValid();
}

std::vector<MemoriaCellModel> BuildMemoriaCellModels()
{
    std::vector<MemoriaCellModel> models;
    for (const Orvel::MemoriaData& row : Table<Orvel::MemoriaData>()) {
        // Excluded cards are left out before their photo and score are looked up.
        if (Table<ExclusionMemoriaData>().FirstWhere(&ExclusionMemoriaData::MemoriaId, row.Id))
            continue;
        MemoriaCellModel model;
        model.MemoriaData = Table<Orvel::MemoriaData>().FirstOrDefault(row.Id);
        const auto group = row.PhotoGroup();
        // The group is tested here and its photo in PhotoCharacters, so a gap at either step
        // leaves the card without members but still in the list.
        model.Characters = group ? PhotoCharacters(group->Photo()) : Rows<CharacterData>();
        const auto score = row.GetScoreOrNull();
        // A card with no score counts as 0, which puts it behind all positive scores in descending
        // order.
        model.Score = score ? score->GetValue(1) : 0;
        if (model.IsValid())
            models.push_back(std::move(model));
    }
    return models;
}

// The row must not be null, as the body reads through it at once. The parameter has been moved
// into the base by then, so the body uses SubUnitMemoria instead.
SubUnitMemoriaCellModel::SubUnitMemoriaCellModel(Row<SubUnitMemoriaData> card)
    : BaseSubUnitMemoriaThumbnailModel(std::move(card))
{
    isExclusion = static_cast<bool>(Table<ExclusionSubUnitMemoriaData>().FirstWhere(
        &ExclusionSubUnitMemoriaData::SubUnitMemoriaId, SubUnitMemoria->Id));
    RequiredFragmentCount = SubUnitMemoria->RequiredFragmentCountToOpen();
    const auto record = PlayerSubUnitMemoria(SubUnitMemoria->Id);
    // Fixed at construction. A model built before the card was opened goes on saying false, so the
    // list has to be rebuilt after an opening.
    IsOpened = record && record->IsOpen();
    BonusEffectType = SubUnitMemoria->GetLevelUpBonusType();
    const auto groups = SubUnitMemoria->PhotoGroups();
    // Only the first group's photo supplies the members. The test above is needed because front()
    // on an empty container is undefined.
    if (!groups.empty())
        Characters = PhotoCharacters(groups.front()->Photo());
}

int SubUnitMemoriaCellModel::PossessionFragmentCount() const
{
    const auto record = PlayerSubUnitMemoria(SubUnitMemoria->Id);
    return record ? record->fragment_quantity : 0;
}

bool SubUnitMemoriaCellModel::IsValid() const
{
    return !isExclusion && SubUnitMemoria->IsValid();
}

bool SubUnitMemoriaCellModel::IsOpenable() const
{
    // Weighs the live holding against the requirement stored at construction. The two kinds passed
    // are the ones the use dialog splits by, and they must stay the same in both places or the
    // verdict and the split would disagree. Whether the card is already open is not considered
    // here.
    return IsRainbowOpenable(PossessionFragmentCount(), RequiredFragmentCount,
                             ToRainbowFragmentRarity(SubUnitMemoria->RarityType), TargetRarity::sub_unit_memoria_all);
}

std::vector<SubUnitMemoriaCellModel> BuildSubUnitMemoriaCellModels()
{
    std::vector<SubUnitMemoriaCellModel> models;
    for (const SubUnitMemoriaData& row : Table<SubUnitMemoriaData>()) {
        SubUnitMemoriaCellModel model(Table<SubUnitMemoriaData>().FirstOrDefault(row.Id));
        // Cards already opened stay in the result, and IsOpened tells them apart.
        if (model.IsValid())
            models.push_back(std::move(model));
    }
    return models;
}

Ref<SortData> InventoryCenterMemoriaSortFilter::StoredSort()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(std::string(SortViewName), false,
                                                                       ToInt(SortType::Rarity));
}

Ref<FilterData> InventoryCenterMemoriaSortFilter::StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(std::string(FilterViewName));
}

std::vector<MemoriaCellModel>
InventoryCenterMemoriaSortFilter::ExecuteSortFilter(const std::vector<MemoriaCellModel>& models, const SortData& sort,
                                                    const FilterData& filter)
{
    // Filtering keeps the order, so sorting afterwards gives the same result with fewer cards to
    // compare.
    return ExecuteSort(ExecuteFilter(models, filter), sort);
}

std::vector<MemoriaCellModel>
InventoryCenterMemoriaSortFilter::ExecuteFilter(const std::vector<MemoriaCellModel>& models, const FilterData& filter)
{
    return FilterBy(models, filter, [](const MemoriaCellModel& model, int category, const Filters& enabled) {
        switch (category) {
        case ToInt(FilterType::Type): return Ticked(enabled, ToInt(model.MemoriaData->MemoriaSlotType));
        case ToInt(FilterType::Rarity): return Ticked(enabled, ToInt(model.MemoriaData->MemoriaRarity));
        case ToInt(FilterType::Member): return AnyCharacterTicked(enabled, model.Characters);
        // A category number outside the enum lets the card through instead of emptying the list.
        default: return true;
        }
    });
}

std::vector<MemoriaCellModel> InventoryCenterMemoriaSortFilter::ExecuteSort(const std::vector<MemoriaCellModel>& models,
                                                                            const SortData& sort)
{
    const bool ascending = sort.IsAscending();
    const auto slot = [](const MemoriaCellModel& model) { return ToInt(model.MemoriaData->MemoriaSlotType); };
    const auto rarity = [](const MemoriaCellModel& model) { return ToInt(model.MemoriaData->MemoriaRarity); };
    // The id is the last key of each order below, so cards equal in all else come out the same way
    // whatever order they arrived in.
    const auto id = [](const MemoriaCellModel& model) { return model.MemoriaData->Id; };
    switch (sort.SortType()) {
    // Only the score turns with the direction. Among equal scores the higher rarity comes first,
    // then the lower id, ascending or not.
    case ToInt(SortType::Score):
        return OrderBy(
            models, [&](const MemoriaCellModel& model) { return Directed(model.Score, ascending); }, Descending(rarity),
            id);
    case ToInt(SortType::Type):
        return OrderBy(
            models, [&](const MemoriaCellModel& model) { return Directed(static_cast<float>(slot(model)), ascending); },
            Descending(rarity), id);
    // Equal rarities are grouped by slot type in ascending order, then by id.
    case ToInt(SortType::Rarity):
        return OrderBy(
            models,
            [&](const MemoriaCellModel& model) { return Directed(static_cast<float>(rarity(model)), ascending); }, slot,
            id);
    default: LogError("[InventoryCenterMemoriaSortFilter] unsupported sort: {0}", sort.SortType()); return {};
    }
}

std::string InventoryCenterMemoriaSortFilter::GetSortName(int sortType)
{
    // The text keys count from 01 while the enum counts from 0, so Score, which is 0, takes the
    // key ending in 01.
    switch (sortType) {
    case ToInt(SortType::Score): return LocalizationText::Get("TownInventoryCenterMemoriaSortDialogLayer-01");
    case ToInt(SortType::Type): return LocalizationText::Get("TownInventoryCenterMemoriaSortDialogLayer-02");
    case ToInt(SortType::Rarity): return LocalizationText::Get("TownInventoryCenterMemoriaSortDialogLayer-03");
    default: return {};
    }
}

Ref<SortData> InventorySubUnitMemoriaSortFilter::StoredSort()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(std::string(SortViewName), false,
                                                                       ToInt(SortType::Rarity));
}

Ref<FilterData> InventorySubUnitMemoriaSortFilter::StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(std::string(FilterViewName));
}

std::vector<SubUnitMemoriaCellModel>
InventorySubUnitMemoriaSortFilter::ExecuteSortFilter(const std::vector<SubUnitMemoriaCellModel>& models,
                                                     const SortData& sort, const FilterData& filter)
{
    return ExecuteSort(ExecuteFilter(models, filter), sort);
}

std::vector<SubUnitMemoriaCellModel>
InventorySubUnitMemoriaSortFilter::ExecuteFilter(const std::vector<SubUnitMemoriaCellModel>& models,
                                                 const FilterData& filter)
{
    return FilterBy(models, filter, [](const SubUnitMemoriaCellModel& model, int category, const Filters& enabled) {
        // The category numbers differ from the centre list's: 0 is rarity here but type there, and
        // 1 is bonus here but rarity there. Filter data of one list would narrow the other by the
        // wrong property.
        switch (category) {
        case ToInt(FilterType::Rarity): return Ticked(enabled, ToInt(model.SubUnitMemoria->RarityType));
        case ToInt(FilterType::Bonus): return Ticked(enabled, ToInt(model.BonusEffectType));
        case ToInt(FilterType::Member): return AnyCharacterTicked(enabled, model.Characters);
        default: return true;
        }
    });
}

std::vector<SubUnitMemoriaCellModel>
InventorySubUnitMemoriaSortFilter::ExecuteSort(const std::vector<SubUnitMemoriaCellModel>& models, const SortData& sort)
{
    const bool ascending = sort.IsAscending();
    // Cards 12 and 10 of equal rarity come out as 10, 12 in both directions, because the id key is
    // not turned.
    return OrderBy(
        models,
        [&](const SubUnitMemoriaCellModel& model) {
            return Directed(static_cast<float>(ToInt(model.SubUnitMemoria->RarityType)), ascending);
        },
        [](const SubUnitMemoriaCellModel& model) { return model.SubUnitMemoria->Id; });
}

std::string InventorySubUnitMemoriaSortFilter::GetSortName(int sortType)
{
    return sortType == ToInt(SortType::Rarity) ? LocalizationText::Get("TownInventorySubUnitMemoriaSortDialogLayer-01")
                                               : std::string();
}

template <class Model>
std::vector<int> CharacterIdsOf(const std::vector<Model>& models)
{
    std::vector<int> ids;
    // Photos with members 3, 1 and then 1, 2 give 3, 1, 2. Null rows are skipped.
    for (const Model& model : models)
        for (const Row<CharacterData>& member : model.Characters)
            if (member && !Contains(ids, member->Id))
                ids.push_back(member->Id);
    return ids;
}

// The header only declares the template, so other files link against these two instantiations. A
// further model type needs its own line here.
template std::vector<int> CharacterIdsOf(const std::vector<MemoriaCellModel>&);
template std::vector<int> CharacterIdsOf(const std::vector<SubUnitMemoriaCellModel>&);

} // namespace Orvel::Inventory
