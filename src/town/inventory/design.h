#pragma once

#include "base/enum.h"
#include "engine/reactive/stream.h"
#include "network/apis/cards/equipment_making.h"
#include "view/properties.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Orvel::Inventory {

/// The design dialog's tabs; the value is the tab's index.
NAMED_ENUM(RemakeDialogTabType, SpecialDesign = 0, Design = 1);

/// What "TownInventoryDesignCoinRefreshDialog" answers.
class PopTownInventoryDesignCoinRefreshProperties : public Properties {
public:
    bool IsOk = false;
};

/// Tells the design dialog that the bulk design is over.
class PopBulkDesignResultProperties : public Properties {};

/// For "TownInventoryBulkDesignResultDialog".
class TownInventoryBulkDesignResultDialogProperties : public Properties {
public:
    BAG_ENTRY(Ref<EquipmentDesignBulkMakeResponse>, BulkMakeResponse, "KeyBulkMakeResponse")
};

/// Whether the shown design, and a bulk design, may be made with the points held.
class DesignTabModel {
public:
    DesignTabModel(int needRemakePoint, int needBulkDesignPoint)
        : NeedRemakePoint(needRemakePoint), NeedBulkDesignPoint(needBulkDesignPoint)
    {
    }

    int NeedRemakePoint = 0;
    /// The dearest design: the least that a bulk design needs.
    int NeedBulkDesignPoint = 0;
    bool isShortenRemakePoint = false;
    bool isShortenBulkDesignPoint = false;
    bool Executable = false;
    bool BulkExecutable = false;

    static bool IsMaxInventory();
    void UpdateExecutable(int64_t remakePoints);
    /// Why a make, or a bulk make, is refused: the lines of the toast.
    std::string WarningToastMessage(bool isBulk) const;
};

/// One offered special piece and how many of it to make.
class SpecialDesignItemModel {
public:
    explicit SpecialDesignItemModel(Ref<EquipmentEquipment> equipment) : Equipment(std::move(equipment)) {}

    Ref<EquipmentEquipment> Equipment;
    /// How many to make. The page follows it: every change refreshes the totals and the make button.
    ReactiveProperty<int> CreateCount{0};

    int EquipmentId() const { return Equipment->equipment_id; }
    bool HasCount() const { return CreateCount.Value() > 0; }
    void ResetAmount() { CreateCount.SetValue(0); }
};

/// The offered special pieces, what the chosen counts cost and whether they may be made.
class SpecialDesignTabModel {
public:
    explicit SpecialDesignTabModel(const EquipmentList& offered);

    /// A deque, so that the rows stay where the cells and subscriptions point to them.
    std::deque<SpecialDesignItemModel> Models;
    int NeedRemakePoint = 0;
    int NeedLegendPoint = 0;
    bool IsShortenRemakePoint = false;
    bool IsShortenLegendPoint = false;
    bool hasAnyCreateCount = false;
    bool willOverInventory = false;
    bool Executable = false;

    static bool IsMaxInventory();
    /// The totals and flags again, against the points held and the inventory now.
    void UpdateExecutable();
    /// Why the make is refused: the lines of the toast.
    std::string GetWarningToastMessage() const;
    /// The most the row's slider offers: its count and what the points left pay for, at least 1.
    int SliderMax(const SpecialDesignItemModel& row) const;
};

/// The special pieces as the page lists them: both auras first, then ace, legend, none; set pieces first; the higher
/// grade; by piece type, then unit type; the higher score.
EquipmentList SpecialDesignOrder(const EquipmentList& offered);

/// The remake points that the player holds.
int64_t RemakePointsHeld();
/// How many more pieces the equipment storage takes.
int FreeRoom();

/// The highest make price of all designs.
int BulkDesignNeed();
/// How many pieces a bulk design may make: what the points pay for at the dearest first piece and the cheapest rest,
/// no more than the free room. At least 1.
int64_t BulkDesignMost(int64_t remakePoints, int64_t freeRoom);

} // namespace Orvel::Inventory
