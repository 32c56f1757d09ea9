#pragma once

#include "engine/reactive/broker.h"

#include <string>

namespace Orvel {

// On the town's broker.
//
// TODO(gvg): the map announces the end of its set-up and the opening of a member selection, and the member selection
// empties itself on `ClearSelectMemberMessage`.

/// Empties the guild war's member selection.
struct ClearSelectMemberMessage {};

/// The guild war's map has finished setting itself up.
struct FinishGvgMapInitializeStepMessage {};

/// The player opened the member selection of a site, from the battle status or from the site's details.
struct OpenMemberSelectMessage {
    // TODO(gvg): carry the map's landmark model, whose site this is, once the map has one.
    int SiteId = 0;
    bool IsFromBattleStatus = false;
};

// On the guild war's own broker, as the realtime link reports them.

struct ZemReceivedChangeOwnerMessage {
    int SiteId = 0;
};

struct ZemReceivedFixedOwnerMessage {
    int SiteId = 0;
    std::string LastAttackPlayerName;
};

struct ZemReceivedChangeInternalStatusMessage {};

/// Carries the guild war's realtime notices to its screens.
namespace GvgZemMessageBroker {

MessageBroker& Broker();

} // namespace GvgZemMessageBroker

} // namespace Orvel
