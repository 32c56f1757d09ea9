/*
 * Narrows a list of member models by the stored filter, orders it by the stored sort, then moves
 * the dead behind the living. The full pass chains the filter and the sort, and each can also be
 * called alone. Nothing is kept between calls: every pass returns a new list whose entries refer
 * to the same models.
 */
#include "town/event/encore/encore_event_member_sort_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "town/event/encore/encore_event_deck.h"
#include "town/party/party_sort_filter.h"

#include <map>

namespace Orvel {
namespace {

using Model = EncoreEventMemberSelectCellModel;
using SortType = EncoreEventMemberSortFilterManager::SortType;

// Three-way result without subtracting, since a 64-bit difference cut down to int could lose its
// sign. Compare(2500, 3000) gives -1 and equal values give 0.
int Compare(int64_t a, int64_t b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

EncoreEventMemberSortFilterManager::Models
EncoreEventMemberSortFilterManager::ExecuteSortFilter(const Models& models, const FilterData& filterData,
                                                      const SortData& sortData)
{
    // Filtering first means that characters are looked up only for members that stay in the list.
    const Models sorted = ExecuteSort(ExecuteFilter(models, filterData), sortData);
    // Both groups are taken from the sorted list in order, so each stays sorted. By HP ascending,
    // a dead member at 0 and living ones at 10 and 30 come out as 10, 30, 0.
    Models shown = Where(sorted, [](const auto& model) { return !model->IsDead(); });
    for (const Ref<Model>& model : sorted)
        if (model->IsDead())
            shown.push_back(model);
    return shown;
}

EncoreEventMemberSortFilterManager::Models
EncoreEventMemberSortFilterManager::ExecuteFilter(const Models& models, const FilterData& filterData)
{
    return Where(models,
                 [&](const Ref<Model>& model) { return PassesAvatarFilter(filterData, model->Avatar().Get()); });
}

EncoreEventMemberSortFilterManager::Models EncoreEventMemberSortFilterManager::ExecuteSort(const Models& models,
                                                                                           const SortData& sortData)
{
    const auto chosen = static_cast<SortType>(sortData.SortType());
    // The cast accepts any stored number, so the value is checked before it is used as a key. An
    // undefined one ends in an empty list, not an unsorted one.
    if (!IsDefined(chosen)) {
        LogError("[TownMemberPartySelectLayer] unsupported sort: {0}", sortData.SortType());
        return {};
    }
    // Each member's character once, before sorting. A member without one sorts as generation 0 and an empty reading.
    std::map<const Model*, Row<CharacterData>> characters;
    // Keyed by the model's address, which is how the two lambdas below find the row again. Every
    // model needs an entry, as at() throws for a missing key.
    for (const Ref<Model>& model : models)
        characters.emplace(model.Get(), Table<CharacterData>().FirstOrDefault(model->Unit()->CharacterId()));
    const auto generation = [&](const Model& model) {
        const Row<CharacterData>& row = characters.at(&model);
        return row ? row->Generation : 0;
    };
    const auto phonetic = [&](const Model& model) {
        const Row<CharacterData>& row = characters.at(&model);
        return row ? row->Phonetic : std::string();
    };
    // Compares by one key only. A result of 0 is a tie, which SortByKeys settles with the next
    // key.
    const auto compare = [&](SortType key, const Model& a, const Model& b) {
        const GameEventEncoreEventUnit& ua = *a.Unit();
        const GameEventEncoreEventUnit& ub = *b.Unit();
        switch (key) {
        case SortType::Hp: return Compare(ua.hp, ub.hp);
        case SortType::Sp: return Compare(ua.sp, ub.sp);
        case SortType::TotalPower: return Compare(ua.total_battle_point, ub.total_battle_point);
        case SortType::Get: return Compare(ua.InsertedAt().Ticks(), ub.InsertedAt().Ticks());
        case SortType::Period: return Compare(generation(a), generation(b));
        case SortType::Syllabary: return CompareCollated(phonetic(a), phonetic(b));
        }
        return 0;
    };
    return SortByKeys(models, chosen, sortData.IsAscending(), compare);
}

std::string EncoreEventMemberSortFilterManager::GetSortLabel(SortType sortType)
{
    switch (sortType) {
    case SortType::Hp: return LocalizationText::Get("EncoreEventMemberSortLabel-Hp");
    case SortType::Sp: return LocalizationText::Get("EncoreEventMemberSortLabel-Sp");
    case SortType::TotalPower: return LocalizationText::Get("TownMemberPartySortDialogLayer-04");
    case SortType::Get: return LocalizationText::Get("TownMemberPartySortDialogLayer-05");
    case SortType::Period: return LocalizationText::Get("TownMemberPartySortDialogLayer-06");
    case SortType::Syllabary: return LocalizationText::Get("TownMemberPartySortDialogLayer-07");
    }
    // Reached only by a number cast to the enum without being one of its values.
    LogError("[PartySortFilterManager.SortType] unsupported sort: {0}", ToInt(sortType));
    return "";
}

} // namespace Orvel
