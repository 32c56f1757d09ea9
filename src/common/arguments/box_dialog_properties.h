#pragma once

#include "view/properties.h"

namespace Orvel {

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

} // namespace Orvel
