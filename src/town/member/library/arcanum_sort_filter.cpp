#include "town/member/library/library_sort_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/models/consumable_item.h"
#include "town/member/library/library_sort_support.h"

#include <array>
#include <bit>
#include <span>

namespace Orvel::LibraryDialog {
namespace {

int64_t searchCount = 0;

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
        LogError("[ArcanumSortFilter] unsupported sort: {0}", sort.SortType());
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
    // What she has opened, read once per sort rather than once an arcanum.
    FlatMap<bool> openedByItems;
    FlatMap<bool> resonated;
    if (entity) {
        for (const auto& setting : entity->OpenedByItemArcana())
            *openedByItems.TryEmplace(setting->ArcanumId).first = true;
        for (const auto& opened : entity->OpenedArcana())
            *resonated.TryEmplace(opened->Id).first = true;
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
        isResonated[i] = viewer.IsOtherPlayer ? ArcanumUtility::IsResonated(arcanum, true, viewer.OtherOpenArcanumIds)
                                              : resonated.Get(arcanum.Id) != nullptr;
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
    LogError("[ArcanumSortFilterManager.SortType] unsupported sort: {0}", sortType);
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
