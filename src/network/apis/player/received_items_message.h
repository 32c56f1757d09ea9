#pragma once

#include "masterdata/common_item_list_content.h"

namespace Orvel {

/// The player has received these items, and the item toast lists them.
struct ReceivedItemsMessage {
    std::vector<CommonItemListContent> Contents;
    /// When empty, the toast's own.
    std::string Title;
};

} // namespace Orvel
