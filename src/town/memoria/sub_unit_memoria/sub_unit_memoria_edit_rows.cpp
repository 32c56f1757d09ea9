/*
 * Builds the rows of the formation edit and sorts and filters them. A row is made from a team unit
 * or an encore event unit and is then given its card through SetSubUnitMemoriaModel, after which
 * its getters answer from the unit, the card and the character table. ExecuteSortFilter first
 * drops rows by the ticked filter values, then turns each remaining row into a Key and orders the
 * rows by it. The stored sort and filter choices reach these functions as plain numbers and are
 * cast to the enums here.
 */
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_edit_rows.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/cards/sub_unit_memoria_edit_model.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/team_unit.h"

namespace Orvel::SubUnitMemoria {

// SubPlayerUnit is looked up in the player's own units by unit id, while deckSubPlayerUnit is the
// one that the team unit carries. Power and insertion time are read from the first, the exclusive
// skill check uses the second, so the two must not be swapped. CharacterId reads SubUnit and
// relies on SubUnit being declared before it in the class.
SubUnitMemoriaEditSubUnitModel::SubUnitMemoriaEditSubUnitModel(const Ref<TeamUnit>& teamUnit)
    : SubUnit(teamUnit->SubUnit()),
      SubPlayerUnit(EntityRepository::Get<PlayerUnitEntity>()->GetDefaultSubUnitOrNull(teamUnit->UnitId())),
      CharacterId(SubUnit ? SubUnit->CharacterId : 0),
      IsEditable(true),
      unitId(teamUnit->UnitId()),
      unitType(teamUnit->UnitType()),
      avatar(New<AvatarThumbnailCellAvatar>(teamUnit->Avatar(), teamUnit->UnitId(), teamUnit->UnitType())),
      deckUnit(teamUnit->DeckUnit())
{
    deckSubPlayerUnit = teamUnit->SubPlayerUnit();
    // Only logged: the row is still built, and SetSubUnitMemoriaModel will then pass a null unit
    // to the exclusive skill check.
    if (!deckSubPlayerUnit)
        LogError("DeckUnit was not an IUnitPlayerSubUnit in SubUnitMemoriaEditSubUnitModel.");
}

// Here the event unit itself serves as both SubPlayerUnit and deckSubPlayerUnit, so power comes
// from the event's data and not from the player's units. deckUnit stays null, and IsEditable is
// false because the deck is fixed.
SubUnitMemoriaEditSubUnitModel::SubUnitMemoriaEditSubUnitModel(const Ref<GameEventEncoreEventUnit>& encoreUnit)
    : SubUnit(Table<SubUnitData>().FirstOrDefault(encoreUnit->unit_id)),
      SubPlayerUnit(encoreUnit),
      CharacterId(encoreUnit->CharacterId()),
      IsEditable(false),
      unitId(encoreUnit->unit_id),
      unitType(encoreUnit->UnitType()),
      avatar(New<AvatarThumbnailCellAvatar>(encoreUnit->Avatar(), encoreUnit->unit_id, encoreUnit->UnitType())),
      deckSubPlayerUnit(encoreUnit)
{
}

// Gives the row its card, or takes it away when model is null. IsActivatedExclusiveSkillEffect is
// worked out only here, so a card assigned straight to the public field would leave the flag
// describing the previous card.
void SubUnitMemoriaEditSubUnitModel::SetSubUnitMemoriaModel(Ref<SubUnitMemoriaEditModel> model)
{
    SubUnitMemoriaModel = std::move(model);
    IsActivatedExclusiveSkillEffect =
        SubUnitMemoriaModel && SubUnitMemoriaModel->IsActivatedExclusiveSkillEffect(deckSubPlayerUnit);
}

Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoriaEditSubUnitModel::SubUnitMemoria() const
{
    return SubUnitMemoriaModel ? SubUnitMemoriaModel->PlayerSubUnitMemoria : nullptr;
}

Orvel::UnitType SubUnitMemoriaEditSubUnitModel::UnitType() const
{
    return unitType;
}

int SubUnitMemoriaEditSubUnitModel::UnitTotalPower() const
{
    // A unit that the player lacks counts as 0, which puts it behind any unit with positive power
    // when the highest come first.
    return SubPlayerUnit ? SubPlayerUnit->TotalBattlePoint() : 0;
}

DateTime SubUnitMemoriaEditSubUnitModel::UnitInsertedAt() const
{
    return SubPlayerUnit ? SubPlayerUnit->InsertedAt() : DateTime();
}

Row<CharacterData> SubUnitMemoriaEditSubUnitModel::Character() const
{
    // The lookup runs on each call and gives null for an id that the table lacks; UnitGeneration
    // and UnitPhonetic then fall back to 0 and an empty string.
    return Table<CharacterData>().FirstOrDefault(CharacterId);
}

int SubUnitMemoriaEditSubUnitModel::UnitGeneration() const
{
    const auto character = Character();
    return character ? character->Generation : 0;
}

std::string SubUnitMemoriaEditSubUnitModel::UnitPhonetic() const
{
    const auto character = Character();
    return character ? character->Phonetic : std::string();
}

// Goes by the player's card inside the model, not by the model alone: a row whose model has no
// PlayerSubUnitMemoria counts as NotEquip, although IsEquippedSubUnitMemoria is true for it.
SubUnitMemoriaEditSortFilter::EquipStatus SubUnitMemoriaEditSubUnitModel::EquipStatus() const
{
    return IsEquipped() ? SubUnitMemoriaEditSortFilter::EquipStatus::Equipped
                        : SubUnitMemoriaEditSortFilter::EquipStatus::NotEquip;
}

namespace SubUnitMemoriaEditSortFilter {
namespace {

// Indexed by the value of SortType, so the order and number of entries must follow that enum.
constexpr std::string_view SortNameKeys[] = {
    "TownSubUnitMemoriaEditSortDialogLayer-01", "TownSubUnitMemoriaEditSortDialogLayer-02",
    "TownSubUnitMemoriaEditSortDialogLayer-03", "TownSubUnitMemoriaEditSortDialogLayer-04",
    "TownSubUnitMemoriaEditSortDialogLayer-05",
};

/// Numbers compared first, then the phonetic text where the sort asks for it. Smaller comes first.
struct Key {
    std::vector<int64_t> numbers;
    std::string text;
    // Less reads this from its left operand alone, which works because all keys of one sort are
    // built with the same direction.
    bool isTextDescending = false;
    int64_t avatarId = 0;
};

// Numbers are compared position by position, which is meaningful only between keys of the same
// sort type. The avatar id settles what is left, and always ascending.
bool Less(const Key& a, const Key& b)
{
    if (a.numbers != b.numbers)
        return a.numbers < b.numbers;
    if (a.text != b.text)
        return a.isTextDescending ? b.text < a.text : a.text < b.text;
    return a.avatarId < b.avatarId;
}

std::optional<Key> KeyOf(const SubUnitMemoriaEditSubUnitModel& row, SortType sortType, bool isAscending)
{
    // Negating a number reverses its order under Less. Highest power first turns power 5000 with
    // rarity 4 into {-5000, -4}, which precedes {-5000, -3} and {-4000, -4}. The rarity tie-break
    // is negated in both directions, so the rarer unit leads among equals even when the sort is
    // ascending.
    const int64_t sign = isAscending ? 1 : -1;
    const int64_t rarity = row.Avatar() ? ToInt(row.Avatar()->GetRarity()) : 0;
    Key key{.avatarId = row.Avatar() ? row.Avatar()->GetAvatarId() : 0};
    switch (sortType) {
    case SortType::TotalPower: key.numbers = {sign * row.UnitTotalPower(), -rarity}; return key;
    case SortType::Rarity:
        key.numbers = {sign * rarity};
        // The text keeps its ascending order here whichever way rarity runs; only the Phonetic
        // sort turns it round.
        key.text = row.UnitPhonetic();
        return key;
    case SortType::Get: key.numbers = {sign * row.UnitInsertedAt().Ticks(), -rarity}; return key;
    case SortType::Generation:
        key.numbers = {sign * row.UnitGeneration()};
        key.text = row.UnitPhonetic();
        return key;
    case SortType::Phonetic:
        key.text = row.UnitPhonetic();
        key.isTextDescending = !isAscending;
        return key;
    }
    // Reached when a stored number that matches no SortType has been cast to it.
    return std::nullopt;
}

} // namespace

std::string GetSortName(SortType sortType)
{
    const int index = ToInt(sortType);
    // The cast from a stored number is unchecked, so the range is tested before the array is read.
    if (index < 0 || index >= static_cast<int>(std::size(SortNameKeys)))
        return {};
    return LocalizationText::Get(SortNameKeys[index]);
}

Rows ExecuteSortFilter(const Rows& rows, const SortData& sortData, const FilterData& filterData)
{
    return ExecuteSort(ExecuteFilter(rows, filterData), sortData);
}

// A row must pass every category, but within a category one ticked value is enough. With two
// rarities and one member ticked, a row needs that member and either of the rarities. A category
// with nothing ticked, or with an unknown index, lets all rows through.
Rows ExecuteFilter(const Rows& rows, const FilterData& filterData)
{
    const auto passes = [](const SubUnitMemoriaEditSubUnitModel& row, const FilterInfo& info) {
        const auto& enabled = info.EnableFilters();
        if (!enabled || enabled->empty())
            return true;
        const auto has = [&](int value) { return Contains(*enabled, value); };
        switch (static_cast<FilterType>(info.CategoryIndex())) {
        case FilterType::Type: return has(ToInt(row.UnitType()));
        case FilterType::Rarity: return has(row.Avatar() ? ToInt(row.Avatar()->GetRarity()) : 0);
        // Compared as numbers, so the filter's options must use EquipStatus values: 1 for
        // equipped, 2 for not.
        case FilterType::Equipped: return has(ToInt(row.EquipStatus()));
        case FilterType::Member: return has(row.CharacterId);
        }
        return true;
    };
    return Where(rows, [&](const Ref<SubUnitMemoriaEditSubUnitModel>& row) {
        return std::ranges::all_of(filterData.Infos(),
                                   [&](const Ref<FilterInfo>& info) { return passes(*row, *info); });
    });
}

Rows ExecuteSort(const Rows& rows, const SortData& sortData)
{
    return ExecuteSort(rows, static_cast<SortType>(sortData.SortType()), sortData.IsAscending());
}

Rows ExecuteSort(const Rows& rows, SortType sortType, bool isAscending)
{
    // Keys are made once per row, ahead of sorting, so that comparisons don't repeat the character
    // lookups.
    std::vector<std::pair<Key, Ref<SubUnitMemoriaEditSubUnitModel>>> keyed;
    for (const auto& row : rows) {
        auto key = KeyOf(*row, sortType, isAscending);
        // The sort type is the same for all rows, so an unknown one already stops at the first.
        // With no rows, nothing is logged.
        if (!key) {
            LogError("[SubUnitMemoriaEditSortFilter] unsupported sort: {0}", ToInt(sortType));
            return {};
        }
        keyed.emplace_back(std::move(*key), row);
    }
    const auto sorted = Sorted(keyed, [](const auto& a, const auto& b) { return Less(a.first, b.first); });
    return Select(sorted, [](const auto& entry) { return entry.second; });
}

Ref<SortData> StoredSort()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(std::string(SortViewName), false,
                                                                       ToInt(SortType::TotalPower));
}

Ref<FilterData> StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(std::string(FilterViewName));
}

} // namespace SubUnitMemoriaEditSortFilter
} // namespace Orvel::SubUnitMemoria
