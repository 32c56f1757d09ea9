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

/// A member of the batch grid was tapped.
struct PartySelectItemSlotMessage {
    Ref<PartySelectBatchThumbnailModel> ItemSlot;
};

/// The shown deck is to be the one of this kind of live.
struct PartySelectTopParticipateCellMessage {
    Orvel::GameMode GameMode{};
};

} // namespace Orvel
