/*
 * Narrows and orders the units of the list by the stored filter and sort choices.
 * ExecuteSortFilter splits off the deck's units, filters and then sorts the waiting ones, and
 * joins the two parts with the deck in front. An ordering is a list of comparison levels, of which
 * the first that does not tie decides. Nothing is kept between calls, so each result depends only
 * on the arguments and the master data.
 */
#include "town/member/unit_dialog/member_sort_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_state.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/entities/player/player_standing.h"
#include "network/models/deck/team_unit.h"
#include "town/member/battle_state_filter.h"
#include "town/member/unit_dialog/unit_dialog_model.h"

#include <map>

namespace Orvel {
namespace {

using Models = MemberSortFilter::Models;
using FilterType = MemberSortFilter::FilterType;
using SortType = MemberSortFilter::SortType;

// Whatever is not Waiting counts as on the deck, and so escapes filter and sort.
bool IsWaiting(const UnitDialogModel& model)
{
    return model.TeamUnit()->TeamType() == TeamType::Waiting;
}

int Compare(int64_t a, int64_t b)
{
    // Compares instead of subtracting: a difference of 64-bit keys can overflow, and narrowed to
    // int a difference of 4294967296 would become 0 and pass for a tie.
    return a < b ? -1 : b < a ? 1 : 0;
}

template <class Key>
auto Level(bool isAscending, Key key)
{
    // The key is captured by value because the returned level outlives this call. A descending
    // level only flips the sign: for 300 and 500, ascending gives -1 and descending 1, which puts
    // 500 first.
    return [isAscending, key](const UnitDialogModel& a, const UnitDialogModel& b) {
        int order = 0;
        if constexpr (std::is_same_v<Key, MemberSortFilter::TextKey>)
            order = CompareCollated(key(a), key(b));
        else
            order = Compare(key(a), key(b));
        return isAscending ? order : -order;
    };
}

/// The setting rows that a skill category of the filter compares.
std::vector<int> SettingIds(const BattleStateFilter& states, FilterType category)
{
    const auto& settings = states.FilterCategoryToBattleStateFilterSetting();
    const auto rows = settings.find(MemberSortFilter::GetFilterCategory(category));
    // A category without setting rows gives an empty list.
    if (rows == settings.end())
        return {};
    return Select(rows->second, [&](const Row<BattleStateFilterSettingData>& row) {
        return category == FilterType::SpecialPassive ? row->EffectTypeId : row->StateId;
    });
}

/// Whether a waiting unit has one of the values ticked in a category. Nothing is known of a category without an
/// answer, which then keeps every unit.
std::optional<bool> Matches(const UnitDialogModel& model, FilterType category, const std::vector<int>& ticked,
                            const BattleStateFilter* states)
{
    // The unit needs a sub-unit avatar with a character, as both are read without a check.
    // BuildModels lists waiting units only when they have an avatar.
    const TeamUnit& unit = *model.TeamUnit();
    const AvatarThumbnailCellAvatar& avatar = *model.Avatar()->Avatar();
    switch (category) {
    // What a ticked number means depends on the category: a unit type here, then a rarity, then a
    // character id.
    case FilterType::Type: return Contains(ticked, ToInt(unit.UnitType()));
    case FilterType::AvatarRarityMember: return Contains(ticked, ToInt(unit.SubUnitAvatar()->Rarity));
    case FilterType::Member: return Contains(ticked, unit.SubUnitAvatar()->Character()->Id);
    case FilterType::Buff:
    case FilterType::ConditionUp:
    case FilterType::Special:
    case FilterType::DeBuff:
    case FilterType::ConditionDown:
        // Without battle states there is no answer, which ExecuteFilter takes as a reason to keep
        // the unit.
        if (!states)
            return std::nullopt;
        return states->EnableStateId(avatar.GetAvatarId(), avatar.GetIsMainUnit(), avatar.GetUnitType(),
                                     SettingIds(*states, category), ticked);
    case FilterType::SpecialPassive:
        if (!states)
            return std::nullopt;
        return states->EnableAddStateEffectPassiveSkill(avatar.GetAvatarId(), avatar.GetIsMainUnit(),
                                                        SettingIds(*states, category), ticked);
    }
    // Reached only by a value outside the enumerators, which ExecuteFilter skips beforehand.
    return std::nullopt;
}

} // namespace

Models MemberSortFilter::ExecuteSortFilter(const Models& elements, const FilterData& filter, const SortData& sort,
                                           const BattleStateFilter* battleStateFilter)
{
    // The first key is false for Front, and false sorts before true, so Front units lead the
    // others; within each part the team position decides.
    const auto deck = OrderBy(
        Where(elements, [](const Ref<UnitDialogModel>& model) { return !IsWaiting(*model); }),
        [](const Ref<UnitDialogModel>& model) { return model->TeamUnit()->TeamType() != TeamType::Front; },
        [](const Ref<UnitDialogModel>& model) { return model->TeamUnit()->TeamPosition(); });
    const auto waiting = Where(elements, [](const Ref<UnitDialogModel>& model) { return IsWaiting(*model); });
    // Filtering first leaves fewer units to sort, and an empty result still leaves the deck part
    // in place.
    return Concat(deck, ExecuteSort(ExecuteFilter(waiting, filter, battleStateFilter), sort));
}

Models MemberSortFilter::ExecuteFilter(const Models& elements, const FilterData& filter,
                                       const BattleStateFilter* battleStateFilter)
{
    // Each category narrows what the one before it kept. One ticked value is enough within a
    // category, but every category with ticks has to agree: with two types and one rarity ticked,
    // a unit needs either type and that rarity.
    Models kept = elements;
    for (const Ref<FilterInfo>& info : filter.Infos()) {
        const auto& ticked = info->EnableFilters();
        const auto category = static_cast<FilterType>(info->CategoryIndex());
        // A category with nothing ticked keeps everything, and a stored index that names no
        // category is passed over.
        if (!ticked || ticked->empty() || !IsDefined(category))
            continue;
        kept = Where(kept, [&](const Ref<UnitDialogModel>& model) {
            // The deck check comes first, so Matches is asked about waiting units only.
            return !IsWaiting(*model) || Matches(*model, category, *ticked, battleStateFilter).value_or(true);
        });
    }
    return kept;
}

Models MemberSortFilter::ExecuteSort(const Models& elements, const SortData& sort)
{
    // Indexed once for each sort, so that the many comparisons look a character up by id instead
    // of searching the table.
    std::map<int, Row<CharacterData>> characters;
    for (const auto& character : Table<CharacterData>().All())
        characters.emplace(character->Id, character);
    const auto characterOf = [characters](const UnitDialogModel& model) {
        return GetOrDefault(characters, model.TeamUnit()->SubUnit()->CharacterId);
    };
    const IntKey rarity = [](const UnitDialogModel& model) { return ToInt(model.TeamUnit()->Rarity()); };
    const TextKey phonetic = [characterOf](const UnitDialogModel& model) { return characterOf(model)->Phonetic; };
    const bool isAscending = sort.IsAscending();

    Ordering ordering;
    switch (static_cast<SortType>(sort.SortType())) {
    case SortType::TotalPower:
        // Units of equal power fall back to rarity, the highest first, whichever direction the
        // player chose.
        ordering = ThenBySortOrder(OrderBySortOrder(isAscending, IntKey([](const UnitDialogModel& model) {
                                                        return model.TeamUnit()->TotalBattlePoint();
                                                    })),
                                   false, rarity);
        break;
    case SortType::Rarity: ordering = ThenBySortOrder(OrderBySortOrder(isAscending, rarity), true, phonetic); break;
    case SortType::Get:
        ordering = ThenBySortOrder(
            OrderBySortOrder(isAscending, IntKey([](const UnitDialogModel& model) {
                                 return model.TeamUnit()->PlayerUnit()->Character()->InsertedAt().Ticks();
                             })),
            false, rarity);
        break;
    case SortType::Period:
        ordering =
            ThenBySortOrder(ThenBySortOrder(OrderBySortOrder(true, IntKey([characterOf](const UnitDialogModel& model) {
                                                                 // This first level is fixed: characters for whom
                                                                 // IsOgValid is false (0) come before those for whom
                                                                 // it is true (1). The player's direction turns only
                                                                 // the generation level below it.
                                                                 return int64_t{IsOgValid(*characterOf(model))};
                                                             })),
                                            isAscending, IntKey([characterOf](const UnitDialogModel& model) {
                                                return characterOf(model)->Generation;
                                            })),
                            true, phonetic);
        break;
    case SortType::Syllabary: ordering = OrderBySortOrder(isAscending, phonetic); break;
    default:
        // Leaves before the final sort with an empty list, so ExecuteSortFilter then returns the
        // deck part alone.
        LogError("[MemberSortFilter] unsupported sort: {0}", ToString(static_cast<SortType>(sort.SortType())));
        return {};
    }
    // The avatar id makes the order of tied units repeatable, and always ascends.
    return Sorted(elements, ThenBySortOrder(std::move(ordering), true, IntKey([](const UnitDialogModel& model) {
                                                return model.TeamUnit()->AvatarId();
                                            })));
}

FilterCategory MemberSortFilter::GetFilterCategory(FilterType filterType)
{
    const int value = ToInt(filterType);
    // Only ConditionUp to SpecialPassive are shifted; anything else, Buff and the member
    // categories included, gives Buff. Counted from 0, ConditionUp is 4 and becomes category 2,
    // and SpecialPassive is 8 and becomes 6. A new FilterType value put before these would break
    // the shift.
    return value >= ToInt(FilterType::ConditionUp) && value <= ToInt(FilterType::SpecialPassive)
               ? static_cast<FilterCategory>(value - 2)
               : FilterCategory::Buff;
}

MemberSortFilter::Ordering MemberSortFilter::OrderBySortOrder(bool isAscending, IntKey key)
{
    // A first level is simply one added to an empty ordering.
    return ThenBySortOrder({}, isAscending, std::move(key));
}

MemberSortFilter::Ordering MemberSortFilter::OrderBySortOrder(bool isAscending, TextKey key)
{
    return ThenBySortOrder({}, isAscending, std::move(key));
}

MemberSortFilter::Ordering MemberSortFilter::ThenBySortOrder(Ordering ordered, bool isAscending, IntKey key)
{
    // The ordering is taken by value and handed back, so a caller has to use the result; the one
    // it passed in as a copy stays as it was.
    ordered.push_back(Level(isAscending, std::move(key)));
    return ordered;
}

MemberSortFilter::Ordering MemberSortFilter::ThenBySortOrder(Ordering ordered, bool isAscending, TextKey key)
{
    ordered.push_back(Level(isAscending, std::move(key)));
    return ordered;
}

Models MemberSortFilter::Sorted(const Models& elements, const Ordering& ordering)
{
    // The qualified name reaches the free function; unqualified, the name would find this member
    // instead.
    return Orvel::Sorted(elements, [&](const Ref<UnitDialogModel>& a, const Ref<UnitDialogModel>& b) {
        for (const auto& level : ordering) {
            // A tie, 0, moves on to the next level: two units of the same rarity are then told
            // apart by their phonetic text.
            if (const int order = level(*a, *b))
                return order < 0;
        }
        // Full ties must give false, since a sort needs neither of two equal elements to come
        // before the other.
        return false;
    });
}

} // namespace Orvel
