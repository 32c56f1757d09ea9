#pragma once

#include "masterdata/table.h"
#include "network/apis/cards/equipment_records.h"

namespace Orvel {
class ConsumableItem;
struct ConsumableItemData;
} // namespace Orvel

namespace Orvel::Equipment {

/// The materials chosen to feed a piece's auras: consumable items, one entry a unit, and other aura pieces, with the
/// points that they add. It knows whether the choice fills an aura to the top or spills over, and picks materials
/// for one aura kind by itself. It only previews; the server does the absorbing.
class EquipmentAbsorptionSelectionModel {
public:
    /// The effect types of the aura items.
    static constexpr int LegendEffectType = 30;
    static constexpr int AceEffectType = 31;

    NESTED_ENUM(ExpType, Item = 0, Equipment = 1);

    /// One candidate of the automatic choice: a unit of an item, or a piece.
    struct ExpItemAndEquipmentData {
        static ExpItemAndEquipmentData Of(const ConsumableItemData& item);
        static ExpItemAndEquipmentData Of(const EquipmentEquipment& piece);

        /// An item id, or a `player_equipment_id`.
        int Id = 0;
        int AceExpPoint = 0;
        int LegendExpPoint = 0;
        ExpType Type = ExpType::Item;
    };
    using Candidates = std::vector<ExpItemAndEquipmentData>;

    explicit EquipmentAbsorptionSelectionModel(Ref<EquipmentEquipment> destination);

    const Ref<EquipmentEquipment>& Destination() const { return destinationEquipment; }

    void SelectItem(const Row<ConsumableItemData>& item);
    void SelectAuraEquipment(const Ref<EquipmentEquipment>& piece);
    /// The choice becomes exactly these, items first.
    void UpdateSelection(const std::vector<Row<ConsumableItemData>>& items, const EquipmentList& equipments);
    /// Nothing chosen; what the destination is now stays.
    void Reset();
    /// Adds to the choice what fills the aura of that kind best; another type adds nothing.
    void DoAutoSelect(int effectType);

    /// The player holds a unit of an item of that effect type.
    bool IsExistItem(int effectType) const;
    /// A free piece could give points of that kind to this destination.
    bool IsExistEquipment(int effectType) const;

    /// Ace first, then legend: which of the two would spill over the top.
    std::pair<bool, bool> CalculationOverExp(int totalAce, int totalLegend) const;
    bool IsOverExp(int totalAce, int totalLegend) const;
    /// The raw points of that kind fill its aura to the top, or beyond.
    bool IsOverOrJustExp(int effectType) const;

    int SelectionCount() const { return Count(SelectionItems) + Count(SelectionPlayerEquipments); }
    bool IsSelectionMax() const { return SelectionCount() == EquipmentConstants::RecycleMaxSelectionCount; }
    int TotalNeedExpMaxAceAuraLevelPoint() const;
    int TotalNeedExpMaxLegendAuraLevelPoint() const;
    bool CanAddAce() const { return !IsMaxAceAuraLevel && !willMaxLevelAceAura; }
    bool CanAddLegend() const { return !IsMaxLegendAuraLevel && !willMaxLevelLegendAura; }
    bool WillWasteAuraLevelExp() const { return IsOverExp(AddAceAuraPoint, AddLegendAuraPoint); }

    /// The ids of the chosen, in the order chosen; an item's id once a unit.
    std::vector<int> SelectionItemIds() const;
    std::vector<int> SelectionPlayerEquipmentIds() const;

    /// The free pieces and the items that may feed the destination, in the order that they are offered.
    EquipmentList CandidatePieces() const;
    std::vector<Ref<ConsumableItem>> CandidateItems() const;

    /// The candidates whose points of the kind come nearest to `remaining`, or the one that alone fills it when that
    /// wastes less.
    static Candidates Optimize(Candidates candidates, int remaining, bool legend);

    std::vector<Row<ConsumableItemData>> SelectionItems;
    EquipmentList SelectionPlayerEquipments;
    int AddAceAuraPoint = 0;
    int AddLegendAuraPoint = 0;
    /// A piece counts here with no more points than the top of that kind takes.
    int DisplayAddAceAuraPoint = 0;
    int DisplayAddLegendAuraPoint = 0;
    bool IsMaxAceAuraLevel = false;
    bool IsMaxLegendAuraLevel = false;
    /// Nothing could raise the destination any more.
    bool IsMaxAuraLevel = false;

private:
    void UpdateWillMaxLevelAce();
    void UpdateWillMaxLevelLegend();
    void AddPiece(const EquipmentEquipment& piece);
    Candidates OptimizeFor(Candidates candidates, int effectType) const;
    void AddSelectionList(const Candidates& chosen, int effectType, const std::vector<Row<ConsumableItemData>>& units,
                          const EquipmentList& pieces);

    Ref<EquipmentEquipment> destinationEquipment;
    bool willMaxLevelAceAura = false;
    bool willMaxLevelLegendAura = false;
};

} // namespace Orvel::Equipment
