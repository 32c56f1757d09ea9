#pragma once

#include "engine/scene/component.h"
#include "messages/town_broker.h"

namespace Orvel {

struct BattleReplayRequestMessage {
    int BattleId = 0;
    /// The opponent's.
    int WorldId = 0;
    /// The breakdown is wanted, and not the battle itself.
    bool IsResultDetail = false;
};

struct StoppedResultRewardScreenMessage {};

/// These go over the town's broker, and are for whichever screen is not covered.
template <class Message>
Stream<Message> ReceiveWhileShown(Handle<Component> screen)
{
    return TownBroker::Current()->Receive<Message>().Where(
        [screen](const Message&) { return screen->IsActiveInHierarchy(); });
}

} // namespace Orvel
