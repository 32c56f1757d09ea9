#pragma once

#include "base/enum.h"
#include "base/ref.h"

#include <vector>

namespace Orvel {

struct EquipmentEquipment;

/// The kind of answer that changed a piece, for those who redraw differently after each. Others are `Other`.
NAMED_ENUM(EquipmentUpdateCause, Other, UnitEquipmentSet, Evolution, Customize, AuraUnion, AuraAbsorption);

// A record with a base is published and received as that base: `Publish<IAddPlayerEquipmentMessage>(...)`.

struct IAddPlayerEquipmentMessage {};
struct AddPlayerEquipmentMessage : IAddPlayerEquipmentMessage {};

/// An owned piece was replaced by a newer copy.
struct IUpdatePlayerEquipmentMessage {
    /// Whoever asked for the update. Only for comparing: it may be gone.
    const void* Sender = nullptr;
    Ref<EquipmentEquipment> Before;
    Ref<EquipmentEquipment> After;
    EquipmentUpdateCause Cause = EquipmentUpdateCause::Other;

    int UpdatedPlayerEquipmentId() const;
};
struct UpdatePlayerEquipmentMessage : IUpdatePlayerEquipmentMessage {};

struct IRemovePlayerEquipmentMessage {
    int RemovedPlayerEquipmentId = 0;
};
struct RemovePlayerEquipmentMessage : IRemovePlayerEquipmentMessage {};

struct IRemovePlayerEquipmentMultipleMessage {
    std::vector<int> RemovedPlayerEquipmentIds;
};
struct RemovePlayerEquipmentMultipleMessage : IRemovePlayerEquipmentMultipleMessage {};

struct IUpdatePlayerEquipmentFragmentMessage {
    int UpdatedPlayerEquipmentFragmentId = 0;
};
struct UpdatePlayerEquipmentFragmentMessage : IUpdatePlayerEquipmentFragmentMessage {};

struct UpdateLockEquipmentMessage {};

/// The number of pieces that the player may hold changed.
struct UpdatePlayerEquipmentMaxCount {};

} // namespace Orvel
