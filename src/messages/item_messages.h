#pragma once

#include <cstdint>
#include <vector>

namespace Orvel {

/// The updated items of a response have been applied.
struct UpdateItemEntityMessage {};

struct IUpdatePlayerConsumableItemMessage {
    int UpdatedItemId = 0;
};

/// Published and received as its base.
struct UpdatePlayerConsumableItemMessage : IUpdatePlayerConsumableItemMessage {};

/// The player now holds `Quantity` of the medal; `IsIncrease` when that is more than before, or it was not held.
struct MedalQuantityChangedMessage {
    int MedalId = 0;
    int64_t Quantity = 0;
    bool IsIncrease = false;
};

/// Avatar fragments were obtained: the avatars that they opened are to be shown now.
struct OpenUnitAvatarEffectStartMessage {};

/// These stills were obtained, and their notices are due.
struct GetStillMessage {
    std::vector<int> StillIds;
};

} // namespace Orvel
