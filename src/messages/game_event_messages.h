#pragma once

#include "base/ref.h"

namespace Orvel {

struct GameEventRaidInfo;
struct PresentPartyMember;

struct UpdateGameEventListEntity {};

/// The current event changed. It travels on the town's broker.
struct UpdateGameEventEntity {};

struct UpdateGameEventPresentChanceMessage {
    Ref<GameEventRaidInfo> GameEvent;
};

struct UpdatePresentPartyMemberPointMessage {
    Ref<PresentPartyMember> Member;
};

} // namespace Orvel
