#pragma once

#include <vector>

namespace Orvel {

/// The card that the player tapped or held on a board, heard on `MosaicBoardContainer::OnThumbnailTapped` and
/// `OnThumbnailHeld`.
struct MosaicBoardThumbnailTap {
    int GroupLinksId = 0;
    int GroupLinksCardId = 0;
};

// These travel on the global broker.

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

} // namespace Orvel
