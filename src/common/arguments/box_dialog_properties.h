#pragma once

#include "masterdata/table.h"
#include "view/properties.h"

namespace Orvel {

struct TreasureBoxSelectData;

/// The arguments of a dialog that opens a box.
class BoxDialogProperties : public Properties {
public:
    /// Of a consumable item.
    BAG_ENTRY(int, SelectItemId, "KeySelectItemId")
};

/// The item may be the box or its key.
class TownInventoryTreasureBoxDialogProperties : public BoxDialogProperties {};
class TownInventoryUnlockTreasureBoxDialogProperties : public BoxDialogProperties {};
class TownInventorySetTreasureBoxDialogProperties : public BoxDialogProperties {};
class TownInventoryLotteryBoxExDialogProperties : public BoxDialogProperties {};

/// For "TownInventoryConfirmAvatarFragmentTreasureBoxDialog": a prize of avatar fragments picked from a choose-one
/// box, either the fragments themselves or a box that holds nothing else.
class TownInventoryConfirmAvatarFragmentTreasureBoxProperties : public Properties {
public:
    BAG_ENTRY(int, BoxItemId, "KeyBoxItemId")
    /// How many of the choose-one boxes to open.
    BAG_ENTRY(int, Quantity, "KeyQuantity")
    BAG_ENTRY(Row<TreasureBoxSelectData>, SelectTreasureBox, "KeySelectTreasureBox")
};

/// Its answer: whether the boxes were opened, which leaves fewer of them.
class PopTownInventoryConfirmAvatarFragmentTreasureBoxProperties : public Properties {
public:
    bool IsOpened = false;
};

} // namespace Orvel
