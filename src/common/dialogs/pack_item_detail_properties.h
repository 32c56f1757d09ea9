#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "CommonPackItemDetailDialog", which lists what a box holds.
class CommonPackItemDetailDialogProperties : public Properties {
public:
    /// Of the box, among the consumable items.
    BAG_ENTRY(int, ItemId, "KeyItemId")
};

} // namespace Orvel
