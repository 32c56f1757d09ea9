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

/// Avatar fragments were obtained: the avatars that they opened are to be shown now.
struct OpenUnitAvatarEffectStartMessage {};

/// These stills were obtained, and their notices are due.
struct GetStillMessage {
    std::vector<int> StillIds;
};

} // namespace Orvel
