#pragma once

#include "network/apis/player/common_item_list_content.h"

namespace Orvel {

/// One row of a list of costumes.
struct CommonStyleListContent {
    int CostumeId = 0;
};

/// An item that was granted, and what it became on receipt.
struct CommonItemConvertContent {
    CommonItemListContent Before;
    CommonItemListContent After;
};

/// A costume that the player already had, and the item given in its place.
struct CommonStyleConvertContent {
    CommonStyleListContent Before;
    CommonItemListContent After;
};

} // namespace Orvel
