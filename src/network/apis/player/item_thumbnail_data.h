#pragma once

#include "masterdata/item_type.h"

namespace Orvel {

/// What the thumbnail of one item shows.
struct ItemThumbnailData {
    ItemThumbnailData() = default;
    /// Looks up the item's picture.
    ItemThumbnailData(Orvel::ItemType itemType, int itemId, int64_t quantity);

    Orvel::ItemType ItemType{};
    int ItemId = 0;
    std::string ThumbnailId;
    int64_t Quantity = 0;
};

} // namespace Orvel
