#pragma once

#include "base/ref.h"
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

/// For "TownInventoryConfirmAvatarFragmentTreasureBoxDialog", which opens set boxes whose choice is member avatar
/// fragments.
class TownInventoryConfirmAvatarFragmentTreasureBoxProperties : public Properties {
public:
    BAG_ENTRY(int, BoxItemId, "KeyBoxItemId")
    BAG_ENTRY(int, Quantity, "KeyQuantity")
    /// The id of the chosen content row.
    BAG_ENTRY(int, SelectTreasureBoxId, "KeySelectTreasureBoxId")
};

/// The avatar-fragment confirmation opened set boxes: the set box dialog reads its stock again.
struct UpdateSetTreasureBoxDialogPossession {};

} // namespace Orvel
