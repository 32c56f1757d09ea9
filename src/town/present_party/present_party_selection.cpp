/*
 * Works out how many presents to give so that the highest rank is reached with as little excess as
 * whole presents allow. One model trims the slider that has just moved; the other fills all kinds
 * at once from the medals held. Both step down one present at a time and take one step back when
 * they fall short of the target.
 */
#include "town/present_party/present_party_selection.h"

#include "base/containers/collections.h"
#include "masterdata/guild/present_party.h"
#include "network/entities/player/item_possession.h"

namespace Orvel::PresentParty {

void SliderModification::Increment()
{
    ++Quantity;
    GetPointSum += PointUnit;
}

void SliderModification::Decrement()
{
    --Quantity;
    GetPointSum -= PointUnit;
}

const SliderModification& PresentPartySliderModificationModel::ModifyGetPoint(int currentPoint, int getPointSum,
                                                                              int pointUnit, int quantity)
{
    // The braces follow the struct's field order, where the quantity comes before the sum, unlike
    // the parameters.
    modification = {currentPoint, quantity, getPointSum, pointUnit};
    // With 90 points, a target of 100 and 5 presents of 4, the total goes 110, 106, 102, 98; 98
    // falls short, so one is put back and 3 remain, for 102. An exact 100 ends the loop by itself.
    // At quantity 0 the rest of the excess comes from other sliders and stays.
    while (modification.AfterPoint() > MaxRankPoint && modification.Quantity > 0) {
        modification.Decrement();
        if (modification.AfterPoint() < MaxRankPoint) {
            modification.Increment();
            break;
        }
    }
    return modification;
}

std::vector<PresentPartyAutoSelectionItem>
PresentPartyAutoSelectionModel::Select(const Rows<PresentPartyPresentData>& presents, UnitType targetUnitType,
                                       int currentPoint, int maxRankPoint, int bonusUpPercentage)
{
    std::vector<PresentPartyAutoSelectionItem> items;
    for (const auto& present : presents) {
        const bool hasBonus = present->UnitType == targetUnitType;
        items.push_back({.Present = present,
                         .Possession = static_cast<int>(ToPossession(ItemType::medal, present->MedalId)),
                         .HasBonus = hasBonus,
                         .PointUnit = present->PointUnit(hasBonus, bonusUpPercentage)});
    }
    return Select(std::move(items), currentPoint, maxRankPoint);
}

std::vector<PresentPartyAutoSelectionItem>
PresentPartyAutoSelectionModel::Select(std::vector<PresentPartyAutoSelectionItem> items, int currentPoint,
                                       int maxRankPoint)
{
    // With no medals at all the items go back in their given order, every quantity as it came in.
    if (!Any(items, [](const auto& item) { return item.Possession >= 1; }))
        return items;
    const auto bonus = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.HasBonus; });
    // Moves the first bonus item to the front and keeps the others in order: A, B, C with the
    // bonus on C becomes C, A, B.
    if (bonus != items.end())
        std::rotate(items.begin(), bonus, bonus + 1);

    int64_t total = 0;
    for (const auto& item : items)
        total += static_cast<int64_t>(item.PointUnit) * item.Possession;
    // Even everything held falls short, so nothing needs trimming.
    if (currentPoint + total < maxRankPoint) {
        for (auto& item : items)
            item.PutAll();
        return items;
    }

    int64_t running = currentPoint;
    // Each item starts full and is cut back against the points of those before it. From 0 towards
    // 100, 4 presents of 15 give 60, then 9 of 10 are cut to 4 for exactly 100. Once the target is
    // reached, later items drop to 0.
    for (auto& item : items) {
        item.PutAll();
        const auto after = [&] { return running + static_cast<int64_t>(item.PointUnit) * item.Quantity; };
        while (after() > maxRankPoint && item.Quantity > 0) {
            item.Decrement();
            if (after() < maxRankPoint) {
                item.Increment();
                break;
            }
        }
        running = after();
    }
    return items;
}

} // namespace Orvel::PresentParty
