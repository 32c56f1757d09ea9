/*
 * Keeps the materials chosen for one destination piece, adds up the aura points they bring and
 * picks materials automatically. UpdateSelection replaces the whole choice from given lists, while
 * DoAutoSelect adds to the present one: it tries items alone, then items with pieces, lets
 * Optimize pick a close fit and hands that to AddSelectionList. Both ways feed the same lists and
 * sums. The exact sums decide levels and limits; the display sums run beside them with the rounded
 * points of pieces.
 */
#include "town/equipment/recycle_selection.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "network/models/consumable_item.h"

#include <deque>
#include <map>

namespace Orvel::Equipment {
namespace {

using Model = EquipmentAbsorptionSelectionModel;
using AceAura = EquipmentAceAuraEffectData;
using LegendAura = EquipmentLegendAuraEffectData;

// Takes the last row as the highest level, so the table must not be empty and must end with its
// top level. MaxLegendLevel relies on the same.
int MaxAceLevel()
{
    return Last(Table<AceAura>()).AceAuraLevel;
}

int MaxLegendLevel()
{
    return Last(Table<LegendAura>()).LegendAuraLevel;
}

bool IsEffect(const ConsumableItemData& item, int effectType)
{
    return ToInt(item.EffectType) == effectType;
}

/// Free, not of a set, not made for a member, and not the destination.
EquipmentList FreePieces(const EquipmentEquipment& destination)
{
    const auto& all = EntityRepository::Get<PlayerEquipmentEntity>()->Equipments();
    return Where(NotPersonalEquipment(NotSetEquipment(InInventory(all))),
                 [&](const auto& piece) { return piece->player_equipment_id != destination.player_equipment_id; });
}

bool IsAceOnly(const EquipmentEquipment& piece)
{
    return piece.IsAceAura() && !piece.IsLegendAura();
}

} // namespace

// An item fills at most one of the two point fields, and one of another effect type leaves both at
// 0.
Model::ExpItemAndEquipmentData Model::ExpItemAndEquipmentData::Of(const ConsumableItemData& item)
{
    const bool legend = IsEffect(item, LegendEffectType);
    const bool ace = IsEffect(item, AceEffectType);
    return {.Id = item.Id,
            .AceExpPoint = ace ? item.EffectValue : 0,
            .LegendExpPoint = legend ? item.EffectValue : 0,
            .Type = ExpType::Item};
}

// Uses the exact points, not the rounded ones. Id is a player_equipment_id here but an item id
// above, so an entry can be looked up only together with its Type.
Model::ExpItemAndEquipmentData Model::ExpItemAndEquipmentData::Of(const EquipmentEquipment& piece)
{
    return {.Id = piece.player_equipment_id,
            .AceExpPoint = piece.ace_aura_point,
            .LegendExpPoint = piece.legend_aura_point,
            .Type = ExpType::Equipment};
}

// The IsMax flags are read once from the destination as it stands, and neither selecting nor Reset
// changes them. A destination whose points have changed since needs a new model.
Model::EquipmentAbsorptionSelectionModel(Ref<EquipmentEquipment> destination)
    : destinationEquipment(std::move(destination))
{
    const auto& piece = *destinationEquipment;
    IsMaxAceAuraLevel = piece.AceAuraLevelData()->AceAuraLevel == MaxAceLevel();
    IsMaxLegendAuraLevel = piece.LegendAuraLevelData()->LegendAuraLevel == MaxLegendLevel();
    // Only the auras that the piece has count: a star piece at the top ace level but below the top
    // legend level is not at its maximum.
    if (piece.IsStarAura())
        IsMaxAuraLevel = IsMaxAceAuraLevel && IsMaxLegendAuraLevel;
    else if (piece.IsAceAura())
        IsMaxAuraLevel = IsMaxAceAuraLevel;
    else if (piece.IsLegendAura())
        IsMaxAuraLevel = IsMaxLegendAuraLevel;
}

// This is the whole way from zero to the top level, not what the destination still lacks; callers
// take its own points into account themselves.
int Model::TotalNeedExpMaxAceAuraLevelPoint() const
{
    return EquipmentEquipment::GetTotalNeedPointByAceLevel(MaxAceLevel());
}

int Model::TotalNeedExpMaxLegendAuraLevelPoint() const
{
    return EquipmentEquipment::GetTotalNeedPointByLegendLevel(MaxLegendLevel());
}

// Looks up the level for the destination's own points plus the added ones, so it must run after
// the sum has changed: 300 of its own and 200 added are looked up as 500.
void Model::UpdateWillMaxLevelAce()
{
    const int point = AddAceAuraPoint + destinationEquipment->ace_aura_point;
    willMaxLevelAceAura = EquipmentEquipment::GetAceAuraEffectByPoint(point)->AceAuraLevel == MaxAceLevel();
}

void Model::UpdateWillMaxLevelLegend()
{
    const int point = AddLegendAuraPoint + destinationEquipment->legend_aura_point;
    willMaxLevelLegendAura = EquipmentEquipment::GetLegendAuraEffectByPoint(point)->LegendAuraLevel == MaxLegendLevel();
}

// A missing row or another effect type is dropped without a trace in the sums or the list. The
// same row may come several times, once for each unit, and counts each time.
void Model::SelectItem(const Row<ConsumableItemData>& item)
{
    if (!item)
        return;
    if (IsEffect(*item, AceEffectType)) {
        AddAceAuraPoint += item->EffectValue;
        DisplayAddAceAuraPoint += item->EffectValue;
        UpdateWillMaxLevelAce();
    } else if (IsEffect(*item, LegendEffectType)) {
        AddLegendAuraPoint += item->EffectValue;
        DisplayAddLegendAuraPoint += item->EffectValue;
        UpdateWillMaxLevelLegend();
    } else {
        return;
    }
    SelectionItems.push_back(item);
}

// Touches the sums only; putting the piece on the list is left to the caller.
void Model::AddPiece(const EquipmentEquipment& piece)
{
    AddAceAuraPoint += piece.ace_aura_point;
    DisplayAddAceAuraPoint += RoundDisplayAceAuraPoint(piece);
    AddLegendAuraPoint += piece.legend_aura_point;
    DisplayAddLegendAuraPoint += RoundDisplayLegendAuraPoint(piece);
}

// A star piece adds to both sums, any other piece only to the sum of its own aura. A piece without
// aura is logged and stays out of the list too, so that list and sums agree.
void Model::SelectAuraEquipment(const Ref<EquipmentEquipment>& piece)
{
    if (piece->IsStarAura()) {
        AddPiece(*piece);
        UpdateWillMaxLevelAce();
        UpdateWillMaxLevelLegend();
    } else if (piece->IsAceAura()) {
        AddAceAuraPoint += piece->ace_aura_point;
        DisplayAddAceAuraPoint += RoundDisplayAceAuraPoint(*piece);
        UpdateWillMaxLevelAce();
    } else if (piece->IsLegendAura()) {
        AddLegendAuraPoint += piece->legend_aura_point;
        DisplayAddLegendAuraPoint += RoundDisplayLegendAuraPoint(*piece);
        UpdateWillMaxLevelLegend();
    } else {
        LogError("Unexpected error: only aura costumes are expected");
        return;
    }
    SelectionPlayerEquipments.push_back(piece);
}

// Expects the complete choice, not a change to it, because whatever was selected before is dropped
// first.
void Model::UpdateSelection(const std::vector<Row<ConsumableItemData>>& items, const EquipmentList& equipments)
{
    Reset();
    for (const auto& item : items)
        SelectItem(item);
    for (const auto& piece : equipments)
        SelectAuraEquipment(piece);
}

void Model::Reset()
{
    willMaxLevelAceAura = false;
    willMaxLevelLegendAura = false;
    AddAceAuraPoint = AddLegendAuraPoint = DisplayAddAceAuraPoint = DisplayAddLegendAuraPoint = 0;
    SelectionItems.clear();
    SelectionPlayerEquipments.clear();
}

// Reaching the top exactly is not over: with 1000 needed and 700 on the destination, a total of
// 300 gives false and 301 gives true. An aura already at its top level never reports over.
std::pair<bool, bool> Model::CalculationOverExp(int totalAce, int totalLegend) const
{
    const auto& piece = *destinationEquipment;
    const bool ace = !IsMaxAceAuraLevel && TotalNeedExpMaxAceAuraLevelPoint() < totalAce + piece.ace_aura_point;
    const bool legend =
        !IsMaxLegendAuraLevel && TotalNeedExpMaxLegendAuraLevelPoint() < totalLegend + piece.legend_aura_point;
    return {ace, legend};
}

// Ignores the result for an aura that the destination lacks; for a star piece one side over is
// enough.
bool Model::IsOverExp(int totalAce, int totalLegend) const
{
    const auto [ace, legend] = CalculationOverExp(totalAce, totalLegend);
    const auto& piece = *destinationEquipment;
    if (piece.IsStarAura())
        return ace || legend;
    if (piece.IsAceAura())
        return ace;
    if (piece.IsLegendAura())
        return legend;
    return false;
}

// Unlike CalculationOverExp this uses the running sums and counts an exact hit: with 1000 needed
// and 700 on the destination, 300 added is already true. It is false for an aura at its top level.
bool Model::IsOverOrJustExp(int effectType) const
{
    const auto& piece = *destinationEquipment;
    if (effectType == LegendEffectType)
        return !IsMaxLegendAuraLevel &&
               AddLegendAuraPoint + piece.legend_aura_point >= TotalNeedExpMaxLegendAuraLevelPoint();
    if (effectType == AceEffectType)
        return !IsMaxAceAuraLevel && AddAceAuraPoint + piece.ace_aura_point >= TotalNeedExpMaxAceAuraLevelPoint();
    return false;
}

// Looks at what is held, whether or not some of it is already chosen.
bool Model::IsExistItem(int effectType) const
{
    return Any(EntityRepository::Get<ConsumableItemEntity>()->Items(), [&](const auto& entry) {
        const auto& item = entry.second;
        return item->ItemData && IsEffect(*item->ItemData, effectType) && item->Possession() > 0;
    });
}

bool Model::IsExistEquipment(int effectType) const
{
    const auto pieces = FreePieces(*destinationEquipment);
    if (effectType == AceEffectType)
        return Any(pieces, [](const auto& piece) { return IsAceOnly(*piece); });
    if (effectType != LegendEffectType)
        return false;
    // A star destination takes legend pieces with or without ace, a legend-only one takes just
    // legend-only pieces, and an ace-only destination falls through to false.
    if (destinationEquipment->IsStarAura())
        return Any(pieces, [](const auto& piece) { return piece->IsLegendAura(); });
    if (destinationEquipment->IsLegendAura() && !destinationEquipment->IsAceAura())
        return Any(pieces, [](const auto& piece) { return piece->IsLegendAura() && !piece->IsAceAura(); });
    return false;
}

EquipmentList Model::CandidatePieces() const
{
    return AbsorptionSelectionsInInventoryExcept(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                                                 *destinationEquipment);
}

std::vector<Ref<ConsumableItem>> Model::CandidateItems() const
{
    std::vector<Ref<ConsumableItem>> held;
    for (const auto& [id, item] : EntityRepository::Get<ConsumableItemEntity>()->Items())
        held.push_back(item);
    return AbsorptionSelections(held, *destinationEquipment);
}

// Holds one id for each chosen unit, so ids repeat; DoAutoSelect counts the repeats to learn how
// many units are left.
std::vector<int> Model::SelectionItemIds() const
{
    return Select(SelectionItems, [](const Row<ConsumableItemData>& item) { return item->Id; });
}

std::vector<int> Model::SelectionPlayerEquipmentIds() const
{
    return Select(SelectionPlayerEquipments, &EquipmentEquipment::player_equipment_id);
}

// Gathers small entries greedily and weighs them against the best single one. For a remaining 100
// and entries 120, 60, 50 and 30, it takes 60, then 50 for the gap of 40, and stops at 110, which
// beats the single 120. With 105 in place of 120, the single entry wins. Nothing is chosen when
// remaining is zero or less, given points that are not negative.
Model::Candidates Model::Optimize(Candidates candidates, int remaining, bool legend)
{
    const auto pointOf = [legend](const ExpItemAndEquipmentData& entry) {
        return legend ? entry.LegendExpPoint : entry.AceExpPoint;
    };
    // At equal points an item stays before a piece, and each keeps its place.
    const Candidates sorted = OrderByDescending(candidates, pointOf);

    // The entries come in falling order and each match overwrites the last, so this ends as the
    // smallest entry that closes the gap alone: of 150 and 120 for a gap of 100, 120 stays.
    std::optional<ExpItemAndEquipmentData> single;
    Candidates smaller;
    for (const auto& entry : sorted) {
        if (pointOf(entry) >= remaining)
            single = entry;
        else
            smaller.push_back(entry);
    }

    // The entries below the gap by their points, each group in its order in `sorted`. The nearest to the gap is the
    // first of the smallest group at or above it, or of the largest below it; at an equal distance the one above,
    // which comes first in `sorted`.
    std::map<int, std::deque<ExpItemAndEquipmentData>> groups;
    for (const auto& entry : smaller)
        groups[pointOf(entry)].push_back(entry);
    Candidates fit;
    int gap = remaining;
    while (!groups.empty()) {
        auto nearest = groups.lower_bound(gap);
        // No group reaches the gap, so the largest one is taken. Stepping back from the end is
        // valid because the loop runs only while groups remain.
        if (nearest == groups.end()) {
            --nearest;
        } else if (nearest != groups.begin()) {
            const auto below = std::prev(nearest);
            const float above = static_cast<float>(nearest->first - gap);
            const float under = static_cast<float>(gap - below->first);
            if (under < above && !Approximately(under, above))
                nearest = below;
        }
        fit.push_back(nearest->second.front());
        gap -= nearest->first;
        nearest->second.pop_front();
        // An empty group has to go at once, since the code above takes the front of whichever
        // group it finds.
        if (nearest->second.empty())
            groups.erase(nearest);
        if (gap <= 0)
            break;
    }

    // The single entry replaces the gathered ones if they fall short together or overshoot by
    // more; at equal points the gathered ones stay. With no single entry, all the smaller ones are
    // returned even though they fall short.
    const int gathered = Sum(fit, pointOf);
    if (single && (gap > 0 || pointOf(*single) < gathered))
        return {*single};
    return fit;
}

Model::Candidates Model::OptimizeFor(Candidates candidates, int effectType) const
{
    const auto& piece = *destinationEquipment;
    if (effectType == LegendEffectType) {
        // With ace at its top level the ace points of a mixed piece would be lost, so such pieces
        // are kept out of the legend choice.
        if (IsMaxAceAuraLevel)
            std::erase_if(candidates,
                          [](const auto& entry) { return entry.AceExpPoint >= 1 && entry.LegendExpPoint > 0; });
        return Optimize(std::move(candidates), TotalNeedExpMaxLegendAuraLevelPoint() - piece.legend_aura_point, true);
    }
    if (effectType == AceEffectType) {
        // Star pieces chosen earlier bring ace points as well, so these come off the gap: 1000
        // needed, 600 on the destination and 150 from stars leave 250 to find.
        const int fromStars = Sum(SelectionPlayerEquipments, [](const Ref<EquipmentEquipment>& chosen) {
            return chosen->IsStarAura() ? chosen->ace_aura_point : 0;
        });
        return Optimize(std::move(candidates), TotalNeedExpMaxAceAuraLevelPoint() - fromStars - piece.ace_aura_point,
                        false);
    }
    return {};
}

// Adds to the present choice for one aura and leaves earlier picks in place. Pieces and units that
// are already chosen are kept out of the candidates, so nothing is taken twice.
void Model::DoAutoSelect(int effectType)
{
    const auto& destination = *destinationEquipment;
    EquipmentList pieces = Where(CandidatePieces(), [&](const Ref<EquipmentEquipment>& piece) {
        // The ace run takes ace-only pieces; a star piece can come in only through the legend run.
        if (effectType == AceEffectType && !IsAceOnly(*piece))
            return false;
        if (effectType == LegendEffectType && !piece->IsLegendAura())
            return false;
        return !Contains(SelectionPlayerEquipmentIds(), piece->player_equipment_id);
    });

    const std::vector<int> chosenItemIds = SelectionItemIds();
    std::vector<Row<ConsumableItemData>> units;
    for (const auto& item : CandidateItems()) {
        if (!item->ItemData || !IsEffect(*item->ItemData, effectType))
            continue;
        // With five units held and two chosen, three are left to offer. A result of zero or less
        // offers none.
        const int64_t left =
            item->Possession() - Count(chosenItemIds, [&](int id) { return id == item->ItemData->Id; });
        for (int64_t i = 0; i < left; ++i)
            units.push_back(item->ItemData);
    }
    units = OrderByDescending(units, [](const Row<ConsumableItemData>& item) { return item->EffectValue; });

    Candidates candidates =
        Select(units, [](const Row<ConsumableItemData>& item) { return ExpItemAndEquipmentData::Of(*item); });
    const bool legend = effectType == LegendEffectType;
    if (legend || effectType == AceEffectType) {
        // Items are tried alone first so that pieces are spared when items suffice. The candidates
        // are passed as a copy, because the second try below needs the full list again.
        const Candidates itemsOnly = OptimizeFor(candidates, effectType);
        const auto pointOf = [legend](const ExpItemAndEquipmentData& entry) {
            return legend ? entry.LegendExpPoint : entry.AceExpPoint;
        };
        const int need = legend ? TotalNeedExpMaxLegendAuraLevelPoint() - destination.legend_aura_point
                                : TotalNeedExpMaxAceAuraLevelPoint() - destination.ace_aura_point;
        // With 1000 needed and 600 on the destination, two items of 200 cover the need of 400 and
        // the pieces are not considered. A need of zero or less also ends here.
        if (need - Sum(itemsOnly, pointOf) <= 0)
            return AddSelectionList(itemsOnly, effectType, units, pieces);
    }

    // Pieces are appended after the items; the sort in Optimize keeps this order at equal points,
    // which is what puts an item before a piece.
    for (const auto& piece : pieces)
        candidates.push_back(ExpItemAndEquipmentData::Of(*piece));
    if (TotalNeedExpMaxAceAuraLevelPoint() - destination.ace_aura_point == AddAceAuraPoint)
        std::erase_if(candidates, [](const auto& entry) { return entry.AceExpPoint >= 1 && entry.LegendExpPoint > 0; });
    AddSelectionList(OptimizeFor(std::move(candidates), effectType), effectType, units, pieces);
}

// The limits are tested before each entry, so the tail of the list may be left out. With 1000
// needed, 600 on the destination and 300 already added, a list of 200 and 200 stops after the
// first, at 1100.
void Model::AddSelectionList(const Candidates& chosen, int effectType,
                             const std::vector<Row<ConsumableItemData>>& units, const EquipmentList& pieces)
{
    for (const auto& entry : chosen) {
        if (IsSelectionMax() || IsOverOrJustExp(effectType))
            return;
        if (entry.Type == ExpType::Item) {
            // All units of an item share one row, so the first with the id serves for each of
            // them. The number taken comes from the entries, one for each unit.
            const auto item = FirstOrDefault(units, [&](const auto& unit) { return unit->Id == entry.Id; });
            if (!item)
                continue;
            SelectionItems.push_back(item);
            if (IsEffect(*item, LegendEffectType)) {
                AddLegendAuraPoint += item->EffectValue;
                DisplayAddLegendAuraPoint += item->EffectValue;
            } else if (IsEffect(*item, AceEffectType)) {
                AddAceAuraPoint += item->EffectValue;
                DisplayAddAceAuraPoint += item->EffectValue;
            }
        } else if (const auto piece = FindEquals(pieces, &EquipmentEquipment::player_equipment_id, entry.Id)) {
            // Both auras are added whatever the effect type, so a star piece picked for legend
            // raises the ace sum too.
            SelectionPlayerEquipments.push_back(piece);
            AddPiece(*piece);
        }
    }
}

} // namespace Orvel::Equipment
