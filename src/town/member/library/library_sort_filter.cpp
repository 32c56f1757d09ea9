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
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_standing.h"
#include "network/models/consumable_item.h"
#include "town/member/battle_state_filter.h"
#include "town/member/library/library_models.h"
#include "town/memoria/list/memoria_sort_filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>
#include <span>

namespace Orvel::LibraryDialog {
namespace {

int64_t searchCount = 0;

/// A stable order over integer keys that are worked out once per element, so that comparing is only reading them.
class KeyedOrder {
public:
    explicit KeyedOrder(size_t count) : count(count) {}

    /// `key(i)` is the key of the element at i.
    template <class Key>
    KeyedOrder& By(bool isAscending, Key key)
    {
        std::vector<int64_t> column(count);
        for (size_t i = 0; i < count; ++i)
            column[i] = isAscending ? int64_t{key(i)} : -int64_t{key(i)};
        columns.push_back(std::move(column));
        return *this;
    }

    template <class Items>
    Items Apply(const Items& items) const
    {
        std::vector<size_t> order = PackedOrder();
        if (order.empty() && count > 0)
            order = RowOrder();
        Items sorted;
        sorted.reserve(count);
        for (const size_t i : order)
            sorted.push_back(items[i]);
        return sorted;
    }

private:
    /// When every key spans few values, as flags and counts do, all of an element's keys fit in one number with the
    /// first key in the highest bits, and a comparison is a single one. None when they do not fit.
    std::vector<size_t> PackedOrder() const
    {
        std::vector<int64_t> lows;
        std::vector<int> shifts;
        int bits = 0;
        for (const auto& column : columns) {
            if (column.empty())
                return {};
            const auto [low, high] = std::ranges::minmax(column);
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
        if (bits + positionBits > 64)
            return {};
        std::vector<uint64_t> keyed(count);
        for (size_t i = 0; i < count; ++i) {
            uint64_t key = 0;
            for (size_t level = 0; level < columns.size(); ++level) {
                const auto value = static_cast<uint64_t>(columns[level][i]) - static_cast<uint64_t>(lows[level]);
                if (shifts[level] > 0)
                    key = (key << shifts[level]) | value;
            }
            keyed[i] = (key << positionBits) | i;
        }
        std::sort(keyed.begin(), keyed.end());
        const uint64_t positionMask = (uint64_t{1} << positionBits) - 1;
        std::vector<size_t> order(count);
        for (size_t i = 0; i < count; ++i)
            order[i] = static_cast<size_t>(keyed[i] & positionMask);
        return order;
    }

    std::vector<size_t> RowOrder() const
    {
        // Each element's keys side by side, so that a comparison reads one place.
        const size_t levels = columns.size();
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
            for (size_t level = 0; level < levels; ++level) {
                if (left[level] != right[level])
                    return left[level] < right[level];
            }
            return a < b;
        });
        return order;
    }

    size_t count;
    std::vector<std::vector<int64_t>> columns;
};

/// The place of each text in collation order, equal texts sharing one, so that a sort compares numbers.
std::map<std::string, int> CollatedRanks(std::vector<std::string> texts)
{
    std::ranges::sort(texts);
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    texts = Sorted(texts, [](const std::string& a, const std::string& b) { return CompareCollated(a, b) < 0; });
    std::map<std::string, int> ranks;
    int rank = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && CompareCollated(texts[i - 1], texts[i]) != 0)
            ++rank;
        ranks.emplace(texts[i], rank);
    }
    return ranks;
}

/// The models that pass every category with something ticked. `passes(model, category, ticked)` answers for a
/// category that the manager knows, and is none for one that it does not.
template <class Models, class Passes>
Models Filtered(const Models& models, const FilterData& filter, Passes passes)
{
    Models kept = models;
    for (const Ref<FilterInfo>& info : filter.Infos()) {
        const auto& ticked = info->EnableFilters();
        if (!ticked || ticked->empty())
            continue;
        std::optional<Models> narrowed = passes(kept, info->CategoryIndex(), *ticked);
        if (narrowed)
            kept = std::move(*narrowed);
    }
    return kept;
}

bool IsTicked(const std::vector<int>& ticked, int value)
{
    return Contains(ticked, value);
}

template <class Models, class Predicate>
Models Keep(const Models& models, Predicate predicate)
{
    return Where(models, [&](const auto& model) { return predicate(*model); });
}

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

std::string SortLabel(std::string_view key)
{
    return LocalizationText::Get(key);
}

/// A small map from 64-bit keys to values, open-addressed in one array: the sorts ask it thousands of times for a
/// few dozen keys, which a node-based map makes slower than the sort itself.
template <class Value>
class FlatMap {
public:
    explicit FlatMap(size_t expected = 16) { slots.resize(std::bit_ceil(std::max<size_t>(16, expected * 2))); }

    /// The value of the key, and whether it was just added (value-initialised).
    std::pair<Value*, bool> TryEmplace(int64_t key)
    {
        if ((used + 1) * 2 > slots.size())
            Grow();
        Slot& slot = Find(key);
        if (slot.isUsed)
            return {&slot.value, false};
        slot.isUsed = true;
        slot.key = key;
        ++used;
        return {&slot.value, true};
    }

    /// The value of the key, or none.
    const Value* Get(int64_t key) const
    {
        const Slot& slot = const_cast<FlatMap*>(this)->Find(key);
        return slot.isUsed ? &slot.value : nullptr;
    }

    template <class Visit>
    void ForEach(Visit visit)
    {
        for (Slot& slot : slots) {
            if (slot.isUsed)
                visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        int64_t key = 0;
        bool isUsed = false;
        Value value{};
    };

    Slot& Find(int64_t key)
    {
        const size_t mask = slots.size() - 1;
        size_t i = static_cast<size_t>(static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (slots[i].isUsed && slots[i].key != key)
            i = (i + 1) & mask;
        return slots[i];
    }

    void Grow()
    {
        std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(slots.size() * 2));
        for (Slot& slot : old) {
            if (slot.isUsed)
                Find(slot.key) = std::move(slot);
        }
    }

    std::vector<Slot> slots;
    size_t used = 0;
};

/// One key for what a condition names: its type and the id of the member, card or item.
int64_t ConditionKey(const ArcanumResonanceItemSettingData& setting)
{
    return (int64_t{ToInt(setting.ArcanumConditionType)} << 32) | static_cast<uint32_t>(setting.ConditionId);
}

/// The resonance conditions of every arcanum of the loaded master data, grouped by arcanum, with each condition
/// numbered by what it names (conditions that name the same member, card or jewel share a number). Built once per
/// load of the master data; a sort then reads an arcanum's conditions without a lookup per condition.
class ConditionIndex {
public:
    struct Condition {
        const ArcanumResonanceItemSettingData* setting;
        size_t fact;
    };

    /// The index of the master data loaded now.
    static const ConditionIndex& Current()
    {
        static ConditionIndex index;
        const Table<ArcanumResonanceItemSettingData> table;
        const Shared* load = table.empty() ? nullptr : table.begin()->owningLoad;
        // A weak hold on the load keeps its memory from being reused, so a new load is never taken for the old.
        // Rows made by hand belong to no load, and are indexed anew each time.
        if (!load || index.load.lock().get() != load || index.rowCount != table.size())
            index = ConditionIndex(table);
        return index;
    }

    /// The conditions of the arcanum, in the table's order.
    std::span<const Condition> Of(int arcanumId) const
    {
        const auto* group = groups.Get(arcanumId);
        return group ? std::span(conditions).subspan(group->first, group->second) : std::span<const Condition>();
    }

    /// How many different things the conditions name.
    size_t FactCount() const { return factCount; }

private:
    ConditionIndex() = default;

    explicit ConditionIndex(const Table<ArcanumResonanceItemSettingData>& table) : rowCount(table.size())
    {
        if (!table.empty() && table.begin()->owningLoad)
            load = table.begin()->owningLoad->shared_from_this();
        // How many conditions each arcanum has, then where each starts, then the conditions in place.
        FlatMap<size_t> factOfKey;
        for (const ArcanumResonanceItemSettingData& setting : table) {
            ++groups.TryEmplace(setting.ArcanumId).first->second;
            const auto [fact, isNew] = factOfKey.TryEmplace(ConditionKey(setting));
            if (isNew)
                *fact = factCount++;
        }
        size_t start = 0;
        groups.ForEach([&](int64_t, std::pair<size_t, size_t>& group) {
            group.first = start;
            start += group.second;
            group.second = 0;
        });
        conditions.resize(start);
        for (const ArcanumResonanceItemSettingData& setting : table) {
            auto& group = *groups.TryEmplace(setting.ArcanumId).first;
            conditions[group.first + group.second++] = {&setting, *factOfKey.Get(ConditionKey(setting))};
        }
    }

    std::weak_ptr<const Shared> load;
    size_t rowCount = 0;
    size_t factCount = 0;
    /// Each arcanum's first condition and number of conditions.
    FlatMap<std::pair<size_t, size_t>> groups;
    std::vector<Condition> conditions;
};

/// What a sort learns about one member, card or jewel that conditions name, asked at most once per sort however many
/// arcana name it.
struct ConditionFacts {
    using Offer = std::optional<std::pair<int, int64_t>>;

    signed char isMet = -1;
    bool isOfferKnown = false;
    /// The item and the quantity that cover the condition.
    Offer offer;
};

/// Weighs whether held items meet what arcana lack. What the player holds of an item is the same for every arcanum,
/// so each is asked once.
class ItemWeigher {
public:
    /// `facts` are the sort's, numbered as the conditions number them.
    bool IsEnough(std::span<const ConditionIndex::Condition> conditions, std::span<ConditionFacts> facts)
    {
        ++searchCount;
        if (!arcana || !items)
            return false;
        // Item ids in first-seen order, with what the conditions need of each. An arcanum has a handful of
        // conditions, so the needs are kept in place; more conditions than that spill into a vector.
        constexpr size_t Inline = 8;
        std::array<std::pair<int, int64_t>, Inline> inlineNeeds;
        std::vector<std::pair<int, int64_t>> spilled;
        size_t count = 0;
        const auto at = [&](size_t i) -> std::pair<int, int64_t>& {
            return i < Inline ? inlineNeeds[i] : spilled[i - Inline];
        };
        for (const auto& condition : conditions) {
            const auto& offer = OfferOf(facts[condition.fact], *condition.setting);
            if (!offer)
                continue;
            size_t i = 0;
            while (i < count && at(i).first != offer->first)
                ++i;
            if (i < count) {
                at(i).second += offer->second;
                continue;
            }
            if (count < Inline)
                inlineNeeds[count] = *offer;
            else
                spilled.push_back(*offer);
            ++count;
        }
        if (count == 0)
            return false;
        for (size_t i = 0; i < count; ++i) {
            if (Stock(at(i).first) < at(i).second)
                return false;
        }
        return true;
    }

private:
    const ConditionFacts::Offer& OfferOf(ConditionFacts& fact, const ArcanumResonanceItemSettingData& setting)
    {
        if (!fact.isOfferKnown) {
            fact.isOfferKnown = true;
            const auto made = arcana->CreateOpenArcanumByItemModels({RefTo(&setting)});
            if (!made.empty())
                fact.offer = std::pair(made.front().ConsumableItemId, int64_t{made.front().RequireOpenQuantity});
        }
        return fact.offer;
    }

    int64_t Stock(int itemId)
    {
        const auto [held, isNew] = stock.TryEmplace(itemId);
        if (isNew)
            *held = items->GetItem(itemId)->Possession();
        return *held;
    }

    Ref<ArcanumEntity> arcana = EntityRepository::GetOrNull<ArcanumEntity>();
    Ref<ConsumableItemEntity> items = EntityRepository::GetOrNull<ConsumableItemEntity>();
    FlatMap<int64_t> stock;
};

} // namespace

// The members tab.

MemberSortFilter::Models MemberSortFilter::ExecuteSortFilter(const Models& models, const FilterData& filter,
                                                             const SortData& sort,
                                                             const BattleStateFilter* battleStateFilter)
{
    return ExecuteSort(ExecuteFilter(models, filter, battleStateFilter), sort);
}

MemberSortFilter::Models MemberSortFilter::ExecuteFilter(const Models& models, const FilterData& filter,
                                                         const BattleStateFilter* battleStateFilter)
{
    return Filtered(models, filter, [&](const Models& kept, int category, const std::vector<int>& ticked) {
        const auto type = static_cast<FilterType>(category);
        switch (type) {
        case FilterType::Release:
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
                return model.Character && IsTicked(ticked, model.Character->Id);
            }));
        case FilterType::Buff:
        case FilterType::ConditionUp:
        case FilterType::Special:
        case FilterType::DeBuff:
        case FilterType::ConditionDown: {
            if (!battleStateFilter)
                return std::optional<Models>();
            const auto stateIds = SettingIds(*battleStateFilter, GetFilterCategory(type), false);
            return std::optional(Keep(kept, [&](const AvatarThumbnailModel& model) {
                return battleStateFilter->EnableStateId(model.AvatarId, model.IsMainUnit, model.UnitType, stateIds,
                                                        ticked);
            }));
        }
        case FilterType::SpecialPassive: {
            if (!battleStateFilter)
                return std::optional<Models>();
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
    if (!IsDefined(type)) {
        LogError("【MemberSortFilter】非対応のソート: {0}", sort.SortType());
        return {};
    }
    const auto character = [&](size_t i) -> const CharacterData* { return models[i]->Character.Get(); };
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
    order.By(true, [&](size_t i) { return character(i) && IsOgValid(*character(i)); })
        .By(false, [&](size_t i) { return character(i) && character(i)->IsJoin(); })
        .By(true, [&](size_t i) {
            return character(i) ? character(i)->GraduateAtForSort().UtcTicks() : std::numeric_limits<int64_t>::max();
        });
    switch (type) {
    case SortType::Rarity: order.By(isAscending, rarity).By(true, phonetic); break;
    case SortType::Generation: order.By(isAscending, generation).By(true, phonetic); break;
    case SortType::Phonetic: order.By(isAscending, phonetic); break;
    }
    order.By(true, [&](size_t i) { return models[i]->AvatarId; });
    return order.Apply(models);
}

FilterCategory MemberSortFilter::GetFilterCategory(FilterType filterType)
{
    const int value = ToInt(filterType);
    return value >= ToInt(FilterType::ConditionUp) && value <= ToInt(FilterType::SpecialPassive)
               ? static_cast<FilterCategory>(value - 3)
               : FilterCategory::Buff;
}

std::string MemberSortFilter::GetSortLabel(int sortType)
{
    switch (static_cast<SortType>(sortType)) {
    case SortType::Rarity: return SortLabel("TownMemberLibraryUnitSortDialogLayer-02");
    case SortType::Generation: return SortLabel("TownMemberLibraryUnitSortDialogLayer-03");
    case SortType::Phonetic: return SortLabel("TownMemberLibraryUnitSortDialogLayer-04");
    }
    LogError("【MemberSortFilterManager.SortType】非対応のソート: {0}", sortType);
    return {};
}

// The memoria tab.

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
            for (const auto& model : models) {
                const int group = model->Memoria->PhotoGroupId;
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
        LogError("【CenterMemoriaSortFilter】非対応のソート: {0}", sort.SortType());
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
        std::vector<float> distinct = scores;
        std::ranges::sort(distinct);
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        order.By(isAscending,
                 [&](size_t i) { return std::ranges::lower_bound(distinct, scores[i]) - distinct.begin(); });
        order.By(false, rarity);
        break;
    }
    case SortType::Type: order.By(isAscending, slot).By(false, rarity); break;
    case SortType::Rarity: order.By(isAscending, rarity).By(true, slot); break;
    }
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
    LogError("CenterMemoriaSortFilterManager.SortType】非対応のソート: {0}", sortType);
    return {};
}

// The sub-unit memoria tab.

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
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                return IsTicked(ticked, model.IsOpen ? 1 : 0);
            }));
        case FilterType::Rarity:
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                return IsTicked(ticked, ToInt(model.SubUnitMemoria->RarityType));
            }));
        case FilterType::Bonus:
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                return Any(model.SubUnitMemoria->LevelUpBonuses(),
                           [&](const Row<SubUnitMemoriaLevelUpBonusData>& bonus) {
                               const auto effect = bonus->Effect();
                               return effect && IsTicked(ticked, ToInt(effect->EffectType));
                           });
            }));
        case FilterType::Member:
            return std::optional(Keep(kept, [&](const SubUnitMemoriaThumbnailModel& model) {
                return std::ranges::any_of(model.CharacterIds(), [&](int id) { return IsTicked(ticked, id); });
            }));
        }
        return std::optional<Models>();
    });
}

SubUnitMemoriaSortFilter::Models SubUnitMemoriaSortFilter::ExecuteSort(const Models& models, const SortData& sort)
{
    KeyedOrder order(models.size());
    order.By(sort.IsAscending(), [&](size_t i) { return ToInt(models[i]->SubUnitMemoria->RarityType); })
        .By(true, [&](size_t i) { return models[i]->SubUnitMemoria->Id; });
    return order.Apply(models);
}

std::string SubUnitMemoriaSortFilter::GetSortLabel(int sortType)
{
    if (static_cast<SortType>(sortType) == SortType::Rarity)
        return SortLabel("TownMemberLibrarySubUnitMemoriaSortDialogLayer-02");
    LogError("SubUnitMemoriaSortFilterManager.SortType】非対応のソート: {0}", sortType);
    return {};
}

// The arcanum tab.

ArcanumSortFilter::Models ArcanumSortFilter::ExecuteSortFilter(const Models& models, const FilterData& filter,
                                                               const SortData& sort, const ArcanumViewer& viewer)
{
    return ExecuteSort(ExecuteFilter(models, filter, viewer), sort, viewer);
}

ArcanumSortFilter::Models ArcanumSortFilter::ExecuteFilter(const Models& models, const FilterData& filter,
                                                           const ArcanumViewer& viewer)
{
    return Filtered(models, filter, [&](const Models& kept, int category, const std::vector<int>& ticked) {
        switch (static_cast<FilterType>(category)) {
        case FilterType::Condition:
            return std::optional(Where(kept, [&](const Row<ArcanumData>& arcanum) {
                return IsTicked(
                    ticked,
                    ArcanumUtility::IsResonated(*arcanum, viewer.IsOtherPlayer, viewer.OtherOpenArcanumIds) ? 0 : 1);
            }));
        case FilterType::Status:
            return std::optional(Where(kept, [&](const Row<ArcanumData>& arcanum) {
                const auto skill = arcanum->PassiveSkill();
                return skill && Any(skill->PassiveSkillEffects(), [&](const Row<PassiveSkillEffectData>& effect) {
                           const auto parameter = effect->GetUnitParameterType();
                           return parameter &&
                                  IsTicked(ticked, GetStatusId(effect->IsStateResistance(), ToInt(*parameter)));
                       });
            }));
        case FilterType::Member:
            return std::optional(Where(kept, [&](const Row<ArcanumData>& arcanum) {
                return Any(arcanum->ResonanceItemSettings(), [&](const Row<ArcanumResonanceItemSettingData>& setting) {
                    if (setting->ArcanumConditionType != ArcanumConditionType::avatar)
                        return false;
                    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(setting->ConditionId);
                    const auto character = avatar ? avatar->Character() : nullptr;
                    return character && IsTicked(ticked, character->Id);
                });
            }));
        }
        return std::optional<Models>();
    });
}

ArcanumSortFilter::Models ArcanumSortFilter::ExecuteSort(const Models& models, const SortData& sort,
                                                         const ArcanumViewer& viewer)
{
    const auto type = static_cast<SortType>(sort.SortType());
    if (!IsDefined(type)) {
        LogError("【ArcanumSortFilter】非対応のソート: {0}", sort.SortType());
        return {};
    }
    // Many arcana ask for the same members and cards, so whether each is held is asked once per sort.
    const ConditionIndex& index = ConditionIndex::Current();
    std::vector<ConditionFacts> facts(index.FactCount());
    const auto isMet = [&](const ConditionIndex::Condition& condition) {
        ConditionFacts& fact = facts[condition.fact];
        if (fact.isMet < 0)
            fact.isMet = ArcanumUtility::IsMet(*condition.setting, viewer.IsOtherPlayer, viewer.OtherPlayerAvatars,
                                               viewer.OtherPlayerMemoria);
        return fact.isMet == 1;
    };
    const auto entity = viewer.IsOtherPlayer ? nullptr : EntityRepository::GetOrNull<ArcanumEntity>();
    FlatMap<bool> openedByItems;
    if (entity) {
        for (const auto& setting : entity->OpenedByItemArcana())
            *openedByItems.TryEmplace(setting->ArcanumId).first = true;
    }
    ItemWeigher weigher;
    const size_t count = models.size();
    std::vector<int> lockedByItem(count);
    std::vector<char> canResonate(count);
    // Whether held items meet what each arcanum lacks, worked out once per sort; never for another player.
    std::vector<char> isEnough(count);
    std::vector<int> conditionCounts(count);
    std::vector<char> isResonated(count);
    for (size_t i = 0; i < count; ++i) {
        const ArcanumData& arcanum = *models[i];
        const auto settings = index.Of(arcanum.Id);
        conditionCounts[i] = static_cast<int>(settings.size());
        int locked = 0;
        for (const auto& condition : settings)
            locked += isMet(condition) ? 0 : 1;
        canResonate[i] = locked == 0;
        lockedByItem[i] = openedByItems.Get(arcanum.Id) ? 0 : locked;
        const bool enough = weigher.IsEnough(settings, facts);
        isEnough[i] = !viewer.IsOtherPlayer && enough;
        isResonated[i] = ArcanumUtility::IsResonated(arcanum, viewer.IsOtherPlayer, viewer.OtherOpenArcanumIds);
    }
    const auto conditions = [&](size_t i) { return conditionCounts[i]; };
    const bool isAscending = sort.IsAscending();

    KeyedOrder order(count);
    order.By(true, [&](size_t i) { return isResonated[i] != 0; })
        .By(true, [&](size_t i) { return !canResonate[i] && lockedByItem[i] != 0; })
        .By(true, [&](size_t i) { return !isEnough[i]; });
    switch (type) {
    case SortType::Id: break;
    case SortType::Completeness:
        order.By(isAscending, [&](size_t i) { return lockedByItem[i]; }).By(false, conditions);
        break;
    case SortType::Members:
        order.By(isAscending, conditions).By(true, [&](size_t i) { return lockedByItem[i]; });
        break;
    }
    order.By(type == SortType::Id ? isAscending : true, [&](size_t i) { return models[i]->Id; });
    return order.Apply(models);
}

std::string ArcanumSortFilter::GetSortLabel(int sortType)
{
    switch (static_cast<SortType>(sortType)) {
    case SortType::Id: return SortLabel("TownMemberLibrarySortDialogLayer-08");
    case SortType::Completeness: return SortLabel("TownMemberLibrarySortDialogLayer-04");
    case SortType::Members: return SortLabel("TownMemberLibrarySortDialogLayer-05");
    }
    LogError("【ArcanumSortFilterManager.SortType】非対応のソート: {0}", sortType);
    return {};
}

int ArcanumSortFilter::GetStatusId(bool isStateResistance, int unitParameterType)
{
    if (isStateResistance)
        return 0;
    if (unitParameterType == ToInt(UnitParameterType::physics_critical_damage_up_rate) ||
        unitParameterType == ToInt(UnitParameterType::spiritual_critical_damage_up_rate))
        return ToInt(UnitParameterType::critical_damage_rate);
    return unitParameterType;
}

int ArcanumSortFilter::LockConditionCountByItem(const ArcanumData& arcanum, const ArcanumViewer& viewer)
{
    if (!viewer.IsOtherPlayer) {
        const auto entity = EntityRepository::GetOrNull<ArcanumEntity>();
        if (entity && AnyEquals(entity->OpenedByItemArcana(), &ArcanumResonanceItemSettingData::ArcanumId, arcanum.Id))
            return 0;
    }
    return ArcanumUtility::LockConditionCount(arcanum, viewer.IsOtherPlayer, viewer.OtherPlayerAvatars,
                                              viewer.OtherPlayerMemoria);
}

bool ArcanumSortFilter::SearchEnoughNeedQuantity(const ArcanumData& arcanum)
{
    const auto settings = arcanum.ResonanceItemSettings();
    std::vector<ConditionIndex::Condition> conditions;
    for (const auto& setting : settings)
        conditions.push_back({setting.Get(), conditions.size()});
    std::vector<ConditionFacts> facts(conditions.size());
    return ItemWeigher().IsEnough(conditions, facts);
}

int64_t ArcanumSortFilter::SearchCount()
{
    return searchCount;
}

} // namespace Orvel::LibraryDialog
