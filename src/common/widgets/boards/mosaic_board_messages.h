#pragma once

#include <vector>

namespace Orvel {

// These two travel on the town's broker, and the rest on the global one.

struct MosaicBoardThumbnailClickMessage {
    int GroupLinksId = 0;
    int GroupLinksCardId = 0;
};

struct MosaicBoardThumbnailHoldOnceMessage {
    int GroupLinksCardId = 0;
};

/// Has that card's slot play its effect.
struct MosaicBoardThumbnailEffectMessage {
    int GroupLinksCardId = 0;
};

/// Has every slot look at its badge again, whatever the ids.
struct MosaicBoardThumbnailBadgeMessage {
    std::vector<int> GroupLinksCardIds;
};

/// Has every slot look again at whether its card is set or borrowed.
struct MosaicBoardThumbnailUpdateUIMessage {};

struct MosaicBoardSwipeLeftMessage {};
struct MosaicBoardSwipeRightMessage {};

} // namespace Orvel
