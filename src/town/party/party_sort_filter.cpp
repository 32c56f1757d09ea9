/*
 * Narrows a list of party members by type and rarity and orders it by a chosen key with the other
 * keys as tie-breakers. Filtering and sorting both return new lists and leave the input as it was.
 * Sorting collects the master data rows first and hands a comparison by key to SortByKeys, which
 * settles key order and direction.
 */
#include "town/party/party_sort_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/units/unit_records.h"

#include <map>

namespace Orvel {

namespace {

using Model = PartySelectBatchThumbnailModel;
using SortType = PartySortFilterManager::SortType;
using FilterType = PartySortFilterManager::FilterType;

// Compares instead of subtracting, since a 64-bit difference could overflow or lose its sign when
// narrowed to int.
int Compare(int64_t a, int64_t b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

Ref<UnitCharacter> CharacterOf(const Model& model)
{
    return model.PlayerUnit() ? model.PlayerUnit()->Character() : nullptr;
}

} // namespace

// Values within one category are alternatives, while the categories must all agree. With types {1,
// 2} and rarities {3}, type 2 with rarity 3 passes and type 2 with rarity 4 does not. Categories
// of another index are ignored.
bool PassesAvatarFilter(const FilterData& filterData, const AvatarThumbnailCellAvatar* avatar)
{
    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        // A category with no value list, or an empty one, restricts nothing.
        const FilterInfo::Filters& values = info->EnableFilters();
        if (!values || values->empty())
            continue;
        if (info->CategoryIndex() == ToInt(FilterType::Type)) {
            if (!avatar || !Contains(*values, ToInt(avatar->GetUnitType())))
                return false;
        } else if (info->CategoryIndex() == ToInt(FilterType::AvatarRarityMember)) {
            if (!avatar || !Contains(*values, ToInt(avatar->GetRarity())))
                return false;
        }
    }
    return true;
}

PartySortFilterManager::Models PartySortFilterManager::ExecuteFilter(const Models& models, const FilterData& filterData)
{
    return Where(models,
                 [&](const Ref<Model>& model) { return PassesAvatarFilter(filterData, model->Avatar().Get()); });
}

PartySortFilterManager::Models PartySortFilterManager::ExecuteSort(const Models& models, const SortData& sortData)
{
    const auto chosen = static_cast<SortType>(sortData.SortType());
    // The stored number may lie outside the enumeration, so it is checked before it serves as a
    // key.
    if (!IsDefined(chosen)) {
        LogError("[TownMemberPartySelectLayer] unsupported sort: {0}", sortData.SortType());
        return {};
    }
    // Rows are fetched before sorting, so that comparisons, which run many times per model, only
    // search this map. It is not changed afterwards, which keeps the pointers from rowOf usable
    // throughout the sort.
    std::map<int, Row<CharacterData>> characters;
    for (const Ref<Model>& model : models)
        if (const Ref<UnitCharacter> character = CharacterOf(*model))
            characters.emplace(character->avatar_id, Table<CharacterData>().FirstOrDefault(character->character_id));
    const auto rowOf = [&](const Model& model) -> const CharacterData* {
        const Ref<UnitCharacter> character = CharacterOf(model);
        const auto found = character ? characters.find(character->avatar_id) : characters.end();
        return found == characters.end() || !found->second ? nullptr : &*found->second;
    };
    // A model without a character or row counts as 0 or as empty text, so it comes before positive
    // values when ascending and after them when descending. Chosen Period, the keys run Period,
    // TotalPower, Get, Syllabary: two members of generation 2 with 500 and 700 power come out as
    // 500, 700 ascending and 700, 500 descending.
    const auto compare = [&](SortType key, const Model& a, const Model& b) {
        const Ref<UnitCharacter> ca = CharacterOf(a);
        const Ref<UnitCharacter> cb = CharacterOf(b);
        switch (key) {
        case SortType::TotalPower: return Compare(ca ? ca->total_battle_point : 0, cb ? cb->total_battle_point : 0);
        case SortType::Get: return Compare(ca ? ca->InsertedAt().Ticks() : 0, cb ? cb->InsertedAt().Ticks() : 0);
        case SortType::Period: {
            const CharacterData* ra = rowOf(a);
            const CharacterData* rb = rowOf(b);
            return Compare(ra ? ra->Generation : 0, rb ? rb->Generation : 0);
        }
        case SortType::Syllabary: {
            const CharacterData* ra = rowOf(a);
            const CharacterData* rb = rowOf(b);
            return CompareCollated(ra ? ra->Phonetic : "", rb ? rb->Phonetic : "");
        }
        }
        return 0;
    };
    return SortByKeys(models, chosen, sortData.IsAscending(), compare);
}

// A value outside the enumeration is logged and gives an empty label.
std::string PartySortFilterManager::GetSortLabel(SortType sortType)
{
    switch (sortType) {
    case SortType::TotalPower: return LocalizationText::Get("TownMemberPartySortDialogLayer-04");
    case SortType::Get: return LocalizationText::Get("TownMemberPartySortDialogLayer-05");
    case SortType::Period: return LocalizationText::Get("TownMemberPartySortDialogLayer-06");
    case SortType::Syllabary: return LocalizationText::Get("TownMemberPartySortDialogLayer-07");
    }
    LogError("[PartySortFilterManager.SortType] unsupported sort: {0}", ToInt(sortType));
    return "";
}

} // namespace Orvel
