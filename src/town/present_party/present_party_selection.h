#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {
struct PresentPartyPresentData;
} // namespace Orvel

namespace Orvel::PresentParty {

/// A slider's choice as it stands, and the points that the whole gift brings.
struct SliderModification {
    int CurrentPoint = 0;
    int Quantity = 0;
    int GetPointSum = 0;
    int PointUnit = 0;

    int AfterPoint() const { return CurrentPoint + GetPointSum; }
    void Increment();
    void Decrement();
};

/// Keeps a gift from passing the highest rank by a whole present or more.
class PresentPartySliderModificationModel {
public:
    void Setup(int maxRankPoint) { MaxRankPoint = maxRankPoint; }
    /// The fewest of the moved slider's presents that still reach the highest rank, or all of them when even they do
    /// not.
    const SliderModification& ModifyGetPoint(int currentPoint, int getPointSum, int pointUnit, int quantity);

    int MaxRankPoint = 0;

private:
    SliderModification modification;
};

/// One kind of present in the automatic choice.
struct PresentPartyAutoSelectionItem {
    Row<PresentPartyPresentData> Present;
    int Possession = 0;
    bool HasBonus = false;
    int PointUnit = 0;
    int Quantity = 0;

    void PutAll() { Quantity = Possession; }
    void Increment() { ++Quantity; }
    void Decrement() { --Quantity; }
};

/// Fills the member's own type of present first, and stops at the fewest presents that reach the highest rank.
class PresentPartyAutoSelectionModel {
public:
    /// With the player's medals as held now.
    static std::vector<PresentPartyAutoSelectionItem> Select(const Rows<PresentPartyPresentData>& presents,
                                                             UnitType targetUnitType, int currentPoint,
                                                             int maxRankPoint, int bonusUpPercentage);
    /// The choice among items already made, in the event's order.
    static std::vector<PresentPartyAutoSelectionItem> Select(std::vector<PresentPartyAutoSelectionItem> items,
                                                             int currentPoint, int maxRankPoint);
};

} // namespace Orvel::PresentParty
