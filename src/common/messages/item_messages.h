#pragma once

#include <vector>

namespace Orvel {

/// The updated items of a response have been applied.
struct UpdateItemEntityMessage {};

struct IUpdatePlayerConsumableItemMessage {
    int UpdatedItemId = 0;
};

/// Published and received as its base.
struct UpdatePlayerConsumableItemMessage : IUpdatePlayerConsumableItemMessage {};

/// These stills were obtained, and their notices are due.
struct GetStillMessage {
    std::vector<int> StillIds;
};

} // namespace Orvel
