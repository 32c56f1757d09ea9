#pragma once

#include "masterdata/cards/arcanum.h"

namespace Orvel {

/// The offer to meet one condition of an arcanum with items.
struct OpenArcanumByItemModel {
    /// 0 when the player has what the condition asks for.
    int RequireOpenQuantity = 0;
    int ConsumableItemId = 0;
    Row<ArcanumResonanceItemSettingData> Data;
};

} // namespace Orvel
