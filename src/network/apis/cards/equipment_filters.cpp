/*
 * Narrows lists of equipment and consumable items to those that fit an action such as selling,
 * remaking, absorbing aura or fusing. The simple filters each return a new list, and the larger
 * ones nest them and sort where the order matters. Both absorption functions rest on AbsorbableBy,
 * which judges from the destination alone which kinds of point still count. Nothing is kept
 * between calls.
 */
#include "network/apis/cards/equipment_filters.h"

#include "base/log.h"
#include "masterdata/tables/items/items.h"
#include "network/models/consumable_item.h"

namespace Orvel {
namespace {

using Piece = EquipmentEquipment;

/// The kinds of aura point that a piece can take more of.
struct Absorbable {
    bool ace = false;
    bool legend = false;
};

// The aura level is looked at just for a piece with both auras. With one aura the answer is that
// kind, and with none it is neither. A piece with both, ace at its highest and legend below, gives
// {false, true}.
Absorbable AbsorbableBy(const Piece& destination)
{
    if (!destination.IsStarAura())
        return {destination.IsAceAura(), destination.IsLegendAura()};
    // Execution goes on after the log entry and gives {false, false}, so the callers end up with
    // an empty list.
    if (destination.IsMaxLevelBothAura())
        LogError("Both aura levels are already at their highest.");
    return {!destination.IsMaxAceAuraLevel(), !destination.IsMaxLegendAuraLevel()};
}

// Compares the id of the owned piece, so other copies of the same equipment remain candidates.
EquipmentList InInventoryExcept(const EquipmentList& models, const Piece& destination)
{
    return Where(InInventory(models),
                 [&](const auto& piece) { return piece->player_equipment_id != destination.player_equipment_id; });
}

// Matches the colour exactly: asking for Ace leaves out pieces with both auras, since those count
// as Star.
EquipmentList WithAura(const EquipmentList& models, AuraEffectColorType aura)
{
    return Where(models, [&](const auto& piece) { return piece->AuraEffectColorType() == aura; });
}

} // namespace

EquipmentList InInventory(const EquipmentList& models)
{
    return Where(models, std::not_fn(&Piece::IsEquipped));
}

EquipmentList Equipped(const EquipmentList& models)
{
    return Where(models, &Piece::IsEquipped);
}

EquipmentList NotAura(const EquipmentList& models)
{
    return Where(models, std::not_fn(&Piece::IsAura));
}

EquipmentList NotSetEquipment(const EquipmentList& models)
{
    return Where(models, std::not_fn(&Piece::IsSetEquipment));
}

EquipmentList NotPersonalEquipment(const EquipmentList& models)
{
    return Where(models, std::not_fn(&Piece::HasPersonalStatus));
}

EquipmentList InInventoryWithGradeType(const EquipmentList& models, EquipmentGradeType gradeType)
{
    return Where(InInventory(models), [&](const auto& piece) { return piece->GradeType() == gradeType; });
}

EquipmentList SalableEquipmentsWithGradeType(const EquipmentList& models, EquipmentGradeType gradeType)
{
    return Where(InInventoryWithGradeType(models, gradeType), &Piece::IsSalable);
}

// Grade outranks score, so a piece of a lower grade comes first even if it scores higher. The id
// settles ties and keeps the order fixed.
EquipmentList RemakeSourceSelections(const EquipmentList& models)
{
    return OrderBy(NotSetEquipment(NotAura(InInventory(models))), &Piece::grade_type, &Piece::Score,
                   &Piece::player_equipment_id);
}

// Ties in level and score put the higher id first, the reverse of RemakeSourceSelections.
EquipmentList AbsorptionSourceAuraDefault(const EquipmentList& models)
{
    return OrderBy(models, &Piece::Level, &Piece::Score, Descending(&Piece::player_equipment_id));
}

EquipmentList AbsorptionSelectionsInInventoryExcept(const EquipmentList& models, const EquipmentEquipment& destination)
{
    const Absorbable absorbable = AbsorbableBy(destination);
    const EquipmentList candidates = NotPersonalEquipment(NotSetEquipment(InInventoryExcept(models, destination)));

    EquipmentList sources;
    // Sorts each colour on its own before appending it, so colour outranks level: a Star piece of
    // level 50 still precedes an Ace piece of level 1.
    const auto offer = [&](AuraEffectColorType aura) {
        Append(sources, AbsorptionSourceAuraDefault(WithAura(candidates, aura)));
    };
    // Star pieces are offered just to a destination with both auras, and one kind that can still
    // rise is enough.
    if (destination.IsStarAura() && (absorbable.ace || absorbable.legend))
        offer(AuraEffectColorType::Star);
    if (absorbable.ace)
        offer(AuraEffectColorType::Ace);
    if (absorbable.legend)
        offer(AuraEffectColorType::Legend);
    return sources;
}

// The destination must have exactly one aura. Both is logged as an error, while none quietly gives
// an empty list.
EquipmentList UnionSourceSelections(const EquipmentList& models, const EquipmentEquipment& destination)
{
    if (destination.IsStarAura()) {
        LogError("Cannot fuse into equipment with two statuses.");
        return {};
    }
    if (!destination.IsAura())
        return {};

    const auto kind = destination.EquipmentData();
    const EquipmentList candidates = Where(InInventoryExcept(models, destination), [&](const auto& piece) {
        const auto row = piece->EquipmentData();
        return row->EquipmentType == kind->EquipmentType && row->EquipableUnitType == kind->EquipableUnitType;
    });
    // An ace destination gets Legend pieces and a legend one gets Ace pieces. Pieces with both
    // auras match neither.
    return WithAura(candidates, destination.IsAceAura() ? AuraEffectColorType::Legend : AuraEffectColorType::Ace);
}

std::vector<Ref<ConsumableItem>> OrderByEffectValueDescendings(const std::vector<Ref<ConsumableItem>>& models,
                                                               ConsumableItemEffectType type)
{
    // Items without ItemData are dropped here, so the sort below can read EffectValue without a
    // check.
    const auto items =
        Where(models, [&](const auto& item) { return item->ItemData && item->ItemData->EffectType == type; });
    return OrderByDescending(items, [](const auto& item) { return item->ItemData->EffectValue; });
}

// Ace items always precede legend items, whatever their strength. A destination without an aura
// gets an empty list.
std::vector<Ref<ConsumableItem>> AbsorptionSelections(const std::vector<Ref<ConsumableItem>>& models,
                                                      const EquipmentEquipment& destination)
{
    const Absorbable absorbable = AbsorbableBy(destination);
    std::vector<Ref<ConsumableItem>> sources;
    if (absorbable.ace)
        Append(sources, OrderByEffectValueDescendings(models, ConsumableItemEffectType::ace_aura_point));
    if (absorbable.legend)
        Append(sources, OrderByEffectValueDescendings(models, ConsumableItemEffectType::legend_aura_point));
    return sources;
}

} // namespace Orvel
