#pragma once

#include <vector>

namespace Orvel {

/// The card that the player tapped on a board, heard on `MosaicBoardContainer::OnThumbnailTapped`.
struct MosaicBoardThumbnailTap {
    int GroupLinksId = 0;
    int GroupLinksCardId = 0;
};

// This one travels on the town's broker, and the rest on the global one.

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
