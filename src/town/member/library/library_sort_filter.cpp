/*
 * Filters and sorts the lists of the member, memoria and sub-unit memoria tabs. A filter hands
 * `Filtered` a function that answers a category with the shortened list, or with an empty optional
 * when the category does not apply. A sort then adds integer keys to a `KeyedOrder`, the most
 * significant first, and ends on an id so that the result does not hang on the input order.
 * `KeyedOrder` can work out the positions in two ways, from one packed 64-bit number per element
 * or from rows of keys, and both give the same order.
 */
#include "town/member/library/library_sort_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/cards/sub_unit_memoria_parameters.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_state.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_standing.h"
#include "town/member/battle_state_filter.h"
#include "town/member/library/library_models.h"
#include "town/member/library/library_sort_support.h"
#include "town/memoria/list/memoria_sort_filter.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>

namespace Orvel::LibraryDialog {

// Packs the keys of an element into one 64-bit number, the first column highest, so that one
// integer comparison decides all levels. Columns are sorted ascending with no regard to direction,
// so a descending level has to be flipped before it gets here. An empty result for a non-empty
// list means that the keys do not fit.
std::vector<size_t> KeyedOrder::PackedOrder() const
{
    std::vector<int64_t> lows;
    std::vector<int> shifts;
    int bits = 0;
    for (const auto& column : columns) {
        // `minmax` must not be given an empty range. With no elements the empty order is also the
        // right answer.
        if (column.empty())
            return {};
        const auto [low, high] = std::ranges::minmax(column);
        // Subtracted as unsigned, because the distance between two `int64_t` values can overflow a
        // signed one. Only the distance from the lowest value is packed, so large values that lie
        // close together stay cheap: 1003 to 1010 has a span of 7 and takes 3 bits.
        const auto span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
        const int width = static_cast<int>(std::bit_width(span));
        bits += width;
        if (bits > 64)
            return {};
        lows.push_back(low);
        shifts.push_back(width);
    }
    // The position, in the lowest bits, breaks ties, which makes the quicker unstable sort a stable one.
    const int positionBits = static_cast<int>(std::bit_width(count));
    // One element or more needs at least one position bit, so a column 64 bits wide ends here at
    // the latest. That keeps the shifts below under 64, beyond which C++ leaves them undefined.
    if (bits + positionBits > 64)
        return {};
    std::vector<uint64_t> keyed(count);
    for (size_t i = 0; i < count; ++i) {
        uint64_t key = 0;
        for (size_t level = 0; level < columns.size(); ++level) {
            const auto value = static_cast<uint64_t>(columns[level][i]) - static_cast<uint64_t>(lows[level]);
            // A column with one value throughout has width 0 and adds nothing to the key.
            if (shifts[level] > 0)
                key = (key << shifts[level]) | value;
        }
        // For example, 5 elements need 3 position bits. With a 3-bit column holding 2 above its
        // lowest value, then a 1-bit column holding 1, the key is binary 0101; for position 4 the
        // number becomes 0101100, which is 44.
        keyed[i] = (key << positionBits) | i;
    }
    std::sort(keyed.begin(), keyed.end());
    // Drops the key bits and leaves the original position, so `order[0]` is the index of the
    // element that comes first.
    const uint64_t positionMask = (uint64_t{1} << positionBits) - 1;
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = static_cast<size_t>(keyed[i] & positionMask);
    return order;
}

// Gives the order that `PackedOrder` would, without its limit of 64 bits, at the price of
// comparing level by level.
std::vector<size_t> KeyedOrder::RowOrder() const
{
    // Each element's keys side by side, so that a comparison reads one place.
    const size_t levels = columns.size();
    // Element `i` owns the `levels` numbers from `i * levels` on: with 3 levels, element 2 has
    // places 6 to 8.
    std::vector<int64_t> rows(count * levels);
    for (size_t level = 0; level < levels; ++level) {
        for (size_t i = 0; i < count; ++i)
            rows[i * levels + level] = columns[level][i];
    }
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    // The position breaks ties, which makes the quicker unstable sort a stable one.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int64_t* left = rows.data() + a * levels;
        const int64_t* right = rows.data() + b * levels;
        // The first level that differs decides, so a later column matters only among elements
        // equal in the earlier ones.
        for (size_t level = 0; level < levels; ++level) {
            if (left[level] != right[level])
                return left[level] < right[level];
        }
        // Positions are distinct, so no two elements compare as equal.
        return a < b;
    });
    return order;
}

std::string SortLabel(std::string_view key)
{
    return LocalizationText::Get(key);
}

namespace {

/// The place of each text in collation order, equal texts sharing one, so that a sort compares numbers.
std::map<std::string, int> CollatedRanks(std::vector<std::string> texts)
{
    // Exact duplicates go first, by plain comparison, so that the collation has fewer texts to
    // compare. `unique` removes only neighbours and therefore needs the sort.
    std::ranges::sort(texts);
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    texts = Sorted(texts, [](const std::string& a, const std::string& b) { return CompareCollated(a, b) < 0; });
    std::map<std::string, int> ranks;
    int rank = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        // The rank rises only where the collation sees a difference. If B and b collate as equal,
        // the texts A, B, b, C get the ranks 0, 1, 1, 2.
        if (i > 0 && CompareCollated(texts[i - 1], texts[i]) != 0)
            ++rank;
        ranks.emplace(texts[i], rank);
    }
    return ranks;
}

// The predicate receives the model itself and not its `Ref`, so the list must hold no null
// entries.
template <class Models, class Predicate>
Models Keep(const Models& models, Predicate predicate)
{
    return Where(models, [&](const auto& model) { return predicate(*model); });
}

// The ids that the settings list for a category: effect types for the passive skill filter, states
// for the others. A category without settings gives an empty list.
std::vector<int> SettingIds(const BattleStateFilter& states, FilterCategory category, bool isEffectType)
{
    const auto& settings = states.FilterCategoryToBattleStateFilterSetting();
    const auto rows = settings.find(category);
    if (rows == settings.end())
        return {};
    return Select(rows->second, [&](const Row<BattleStateFilterSettingData>& row) {
        return isEffectType ? row->EffectTypeId : row->StateId;
    });
}

} // namespace

MemberSortFilter::Models MemberSortFilter::ExecuteSortFilter(const Models& models, const FilterData& filter,
                                                             const SortData& sort,
                                                             const BattleStateFilter* battleStateFilter)
{
    // Filtering comes first, so that sort keys are worked out only for the models that stay.
    return ExecuteSort(ExecuteFilter(models, filter, battleStateFilter), sort);
}

MemberSortFilter::Models MemberSortFilter::ExecuteFilter(const Models& models, const FilterData& filter,
                                                         const BattleStateFilter* battleStateFilter)
{
    return Filtered(models, filter, [&](const Models& kept, int category, const std::vector<int>& ticked) {
        const auto type = static_cast<FilterType>(category);
        switch (type) {
        case FilterType::Release:
            // Open counts as 0 and locked as 1 here, the reverse of both memoria tabs; the ids
            // that the filter stores for this tab have to match.
            return std::optional(
                Keep(kept, [&](const AvatarThumbnailModel& model) { return IsTicked(ticked, model.IsOpen ? 0 : 1); }));
        case FilterType::Type:
            return std::optional(
                Keep(kept, [&](const AvatarThumbnailModel& model) { return IsTicked(ticked, ToInt(model.UnitType)); }));
        case FilterType::Rarity:
            return std::optional(
                Keep(kept, [&](const AvatarThumbnailModel& model) { return IsTicked(ticked, ToInt(model.Rarity)); }));
        case FilterType::Member:
            return std::optional(Keep(kept, [&](const AvatarThumbnailModel& model) {
                // A model without a character matches no ticked member and drops out.
                return model.Character && IsTicked(ticked, model.Character->Id);
            }));
        case FilterType::Buff:
        case FilterType::ConditionUp:
        case FilterType::Special:
        case FilterType::DeBuff:
        case FilterType::ConditionDown: {
            if (!battleStateFilter)
                return std::optional<Models>();
            // Read once per category, ahead of the predicate, which runs for each model.
            const auto stateIds = SettingIds(*battleStateFilter, GetFilterCategory(type), false);
            return std::optional(Keep(kept, [&](const AvatarThumbnailModel& model) {
                // The main unit has avatar id 0, so the flag and the unit type are passed along
                // with the id.
                return battleStateFilter->EnableStateId(model.AvatarId, model.IsMainUnit, model.UnitType, stateIds,
                                                        ticked);
            }));
        }
        case FilterType::SpecialPassive: {
            if (!battleStateFilter)
                return std::optional<Models>();
            // Special passives are matched by the effect types of their settings, where the
            // categories above use state ids.
            const auto effectTypeIds = SettingIds(*battleStateFilter, FilterCategory::SpecialPassive, true);
            return std::optional(Keep(kept, [&](const AvatarThumbnailModel& model) {
                return battleStateFilter->EnableAddStateEffectPassiveSkill(model.AvatarId, model.IsMainUnit,
                                                                           effectTypeIds, ticked);
            }));
        }
        }
        return std::optional<Models>();
    });
}

MemberSortFilter::Models MemberSortFilter::ExecuteSort(const Models& models, const SortData& sort)
{
    const auto type = static_cast<SortType>(sort.SortType());
    // The stored number is cast without a check, so it is tested before a key is built from it.
    if (!IsDefined(type)) {
        LogError("[MemberSortFilter] unsupported sort: {0}", sort.SortType());
        return {};
    }
    // Null for a model without a character; the keys below each provide a value for that case.
    const auto character = [&](size_t i) -> const CharacterData* { return models[i]->Character.Get(); };
    // A model without a character enters the empty text here. `phonetic` relies on that, since
    // `at` throws for a text that was not ranked.
    const auto phonetics = CollatedRanks(Select(models, [](const Ref<AvatarThumbnailModel>& model) {
        return model->Character ? model->Character->Phonetic : std::string();
    }));
    const auto phonetic = [&](size_t i) {
        return character(i) ? phonetics.at(character(i)->Phonetic) : phonetics.at(std::string());
    };
    const auto rarity = [&](size_t i) { return ToInt(models[i]->Rarity); };
    const auto generation = [&](size_t i) { return character(i) ? character(i)->Generation : 0; };
    const bool isAscending = sort.IsAscending();

    KeyedOrder order(models.size());
    // These three levels stand ahead of the chosen sort type, so reversing the direction moves
    // members only within a group that is equal in all three. False sorts before true when
    // ascending: characters for whom `IsOgValid` holds go last, then joined ones go before the
    // rest, then earlier graduation dates before later ones.
    order.By(true, [&](size_t i) { return character(i) && IsOgValid(*character(i)); })
        .By(false, [&](size_t i) { return character(i) && character(i)->IsJoin(); })
        .By(true, [&](size_t i) {
            // The largest value puts a model without a character behind the dated ones of its
            // group.
            return character(i) ? character(i)->GraduateAtForSort().UtcTicks() : std::numeric_limits<int64_t>::max();
        });
    switch (type) {
    // The phonetic order stays ascending in either direction, so members of one rarity keep their
    // reading order when the sort is reversed.
    case SortType::Rarity: order.By(isAscending, rarity).By(true, phonetic); break;
    case SortType::Generation: order.By(isAscending, generation).By(true, phonetic); break;
    case SortType::Phonetic: order.By(isAscending, phonetic); break;
    }
    // Settles what is still equal; the main unit, with id 0, comes ahead of the avatars it ties
    // with.
    order.By(true, [&](size_t i) { return models[i]->AvatarId; });
    return order.Apply(models);
}

// Works by position, so the enumerators from `ConditionUp` to `SpecialPassive` must keep the same
// sequence as their `FilterCategory` counterparts, 3 places apart. If `FilterType` counts from 0,
// `ConditionUp` is 5 and gives 2, and `SpecialPassive` is 9 and gives 6. Any type outside that
// range gives `Buff`, including those that are no skill category.
FilterCategory MemberSortFilter::GetFilterCategory(FilterType filterType)
{
    const int value = ToInt(filterType);
    return value >= ToInt(FilterType::ConditionUp) && value <= ToInt(FilterType::SpecialPassive)
               ? static_cast<FilterCategory>(value - 3)
               : FilterCategory::Buff;
}

// An unknown type is logged and gives an empty label, so the caller still gets a string.
std::string MemberSortFilter::GetSortLabel(int sortType)
{
    switch (static_cast<SortType>(sortType)) {
    case SortType::Rarity: return SortLabel("TownMemberLibraryUnitSortDialogLayer-02");
    case SortType::Generation: return SortLabel("TownMemberLibraryUnitSortDialogLayer-03");
    case SortType::Phonetic: return SortLabel("TownMemberLibraryUnitSortDialogLayer-04");
    }
    LogError("[MemberSortFilterManager.SortType] unsupported sort: {0}", sortType);
    return {};
}

CenterMemoriaSortFilter::Models
CenterMemoriaSortFilter::ExecuteSortFilter(const Models& models, const FilterData& filter, const SortData& sort)
{
    return ExecuteSort(ExecuteFilter(models, filter), sort);
}

CenterMemoriaSortFilter::Models CenterMemoriaSortFilter::ExecuteFilter(const Models& models, const FilterData& filter)
{
    return Filtered(models, filter, [&](const Models& kept, int category, const std::vector<int>& ticked) {
        switch (static_cast<FilterType>(category)) {
        case FilterType::Release:
            // Open counts as 1 here, unlike in the members tab.
            return std::optional(
                Keep(kept, [&](const MemoriaThumbnailModel& model) { return IsTicked(ticked, model.IsOpen ? 1 : 0); }));
        case FilterType::Type:
            return std::optional(Keep(kept, [&](const MemoriaThumbnailModel& model) {
                return IsTicked(ticked, ToInt(model.Memoria->MemoriaSlotType));
            }));
        case FilterType::Rarity:
            return std::optional(Keep(kept, [&](const MemoriaThumbnailModel& model) {
                return IsTicked(ticked, ToInt(model.Memoria->MemoriaRarity));
            }));
        case FilterType::Member: {
            // Cards of one photo group share their characters, so each group is read once.
            std::map<int, bool> groupPasses;
            std::set<int> passing;
            // Goes through the whole input and not just `kept`. The extra ids do no harm, because
            // only cards in `kept` are tested against them below.
            for (const auto& model : models) {
                const int group = model->Memoria->PhotoGroupId;
                // Three cards of groups 7, 7 and 9 cause two character lookups; the second card of
                // group 7 reuses the stored answer.
                auto found = groupPasses.find(group);
                if (found == groupPasses.end()) {
                    const auto characters = Memoria::MemoriaCellData::GetCharacterIds(group);
                    found = groupPasses
                                .emplace(group,
                                         std::ranges::any_of(characters, [&](int id) { return IsTicked(ticked, id); }))
                                .first;
                }
                if (found->second)
                    passing.insert(model->Memoria->Id);
            }
            return std::optional(
                Keep(kept, [&](const MemoriaThumbnailModel& model) { return passing.contains(model.Memoria->Id); }));
        }
        }
        return std::optional<Models>();
    });
}

CenterMemoriaSortFilter::Models CenterMemoriaSortFilter::ExecuteSort(const Models& models, const SortData& sort)
{
    const auto type = static_cast<SortType>(sort.SortType());
    if (!IsDefined(type)) {
        LogError("[CenterMemoriaSortFilter] unsupported sort: {0}", sort.SortType());
        return {};
    }
    const auto memoria = [&](size_t i) -> const MemoriaData& { return *models[i]->Memoria; };
    const auto rarity = [&](size_t i) { return ToInt(memoria(i).MemoriaRarity); };
    const auto slot = [&](size_t i) { return ToInt(memoria(i).MemoriaSlotType); };
    const bool isAscending = sort.IsAscending();

    KeyedOrder order(models.size());
    switch (type) {
    case SortType::Score: {
        // Scores are compared as their float values; those of cards keep well inside an integer's exact range.
        std::vector<float> scores =
            Select(models, [](const Ref<MemoriaThumbnailModel>& model) { return model->Score(); });
        // The keys are integers, so a score is replaced by its place among the distinct scores,
        // which keeps differences smaller than 1. Equal scores must share a place, or the rarity
        // level after them would never decide.
        std::vector<float> distinct = scores;
        std::ranges::sort(distinct);
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        // Scores of 90.5, 120 and 90.5 leave 90.5 and 120 as distinct values and give the keys 0,
        // 1 and 0.
        order.By(isAscending,
                 [&](size_t i) { return std::ranges::lower_bound(distinct, scores[i]) - distinct.begin(); });
        // Among equal scores the higher rarity comes first, whichever direction is chosen.
        order.By(false, rarity);
        break;
    }
    case SortType::Type: order.By(isAscending, slot).By(false, rarity); break;
    // Cards of one rarity stay in ascending slot order even when the rarity is reversed.
    case SortType::Rarity: order.By(isAscending, rarity).By(true, slot); break;
    }
    // Cards that are equal so far fall back to ascending id, in both directions.
    order.By(true, [&](size_t i) { return memoria(i).Id; });
    return order.Apply(models);
}

std::string CenterMemoriaSortFilter::GetSortLabel(int sortType)
{
    switch (static_cast<SortType>(sortType)) {
    case SortType::Score: return SortLabel("TownMemberLibraryCenterMemoriaSortDialogLayer-02");
    case SortType::Type: return SortLabel("TownMemberLibraryCenterMemoriaSortDialogLayer-03");
    case SortType::Rarity: return SortLabel("TownMemberLibraryCenterMemoriaSortDialogLayer-04");
    }
    LogError("[CenterMemoriaSortFilterManager.SortType] unsupported sort: {0}", sortType);
    return {};
}

SubUnitMemoriaSortFilter::Models
SubUnitMemoriaSortFilter::ExecuteSortFilter(const Models& models, const FilterData& filter, const SortData& sort)
{
    return ExecuteSort(ExecuteFilter(models, filter), sort);
}

SubUnitMemoriaSortFilter::Models SubUnitMemoriaSortFilter::ExecuteFilter(const Models& models, const FilterData& filter)
{
    return Filtered(models, filter, [&](const Models& kept, int category, const std::vector<int>& ticked) {
        switch (static_cast<FilterType>(category)) {
        case FilterType::Release:
            // Open counts as 1, as in the memoria tab.
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                return IsTicked(ticked, model.IsOpen ? 1 : 0);
            }));
        case FilterType::Rarity:
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                return IsTicked(ticked, ToInt(model.SubUnitMemoria->RarityType));
            }));
        case FilterType::Bonus:
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                // One matching bonus is enough. All level-up bonuses of the card are searched,
                // whatever awakening the player's copy has, and a bonus without an effect matches
                // nothing.
                return Any(model.SubUnitMemoria->LevelUpBonuses(),
                           [&](const Row<SubUnitMemoriaLevelUpBonusData>& bonus) {
                               const auto effect = bonus->Effect();
                               return effect && IsTicked(ticked, ToInt(effect->EffectType));
                           });
            }));
        case FilterType::Member:
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                // The model keeps its character ids after the first call, so filtering again does
                // not read the photo table again. A card without a photo group has no characters
                // and drops out.
                return std::ranges::any_of(model.CharacterIds(), [&](int id) { return IsTicked(ticked, id); });
            }));
        }
        return std::optional<Models>();
    });
}

// The stored sort type is not read, so an unknown one still gives the full list, where the other
// two sorts return an empty one. The direction flips the rarity, and the id stays ascending.
SubUnitMemoriaSortFilter::Models SubUnitMemoriaSortFilter::ExecuteSort(const Models& models, const SortData& sort)
{
    KeyedOrder order(models.size());
    order.By(sort.IsAscending(), [&](size_t i) { return ToInt(models[i]->SubUnitMemoria->RarityType); })
        .By(true, [&](size_t i) { return models[i]->SubUnitMemoria->Id; });
    return order.Apply(models);
}

std::string SubUnitMemoriaSortFilter::GetSortLabel(int sortType)
{
    // Stricter than `ExecuteSort`: a type other than `Rarity` is logged and gets an empty label,
    // though the list itself would still be sorted.
    if (static_cast<SortType>(sortType) == SortType::Rarity)
        return SortLabel("TownMemberLibrarySubUnitMemoriaSortDialogLayer-02");
    LogError("[SubUnitMemoriaSortFilterManager.SortType] unsupported sort: {0}", sortType);
    return {};
}

} // namespace Orvel::LibraryDialog
