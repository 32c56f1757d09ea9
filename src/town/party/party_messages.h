#pragma once

#include "base/ref.h"
#include "masterdata/events/game_mode.h"

namespace Orvel {

class IPartySelectBatchThumbnail;
class PartySelectBatchThumbnailModel;

/// A deck slot, or its empty frame, was tapped.
struct PartySelectThumbnailMessage {
    Ref<IPartySelectBatchThumbnail> Thumbnail;
};

/// A deck slot was held.
struct PartyHeldThumbnailMessage {
    Ref<IPartySelectBatchThumbnail> Thumbnail;
};

} // namespace Orvel
