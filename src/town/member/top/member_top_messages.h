#pragma once

#include "base/enum.h"
#include "base/ref.h"

namespace Orvel {

class MemberTopAvatarIconModel;

/// The tabs of the member top's status panel.
NAMED_ENUM(MemberTopTabType, Equipment, Memoria);

/// The member top has come to show a supporting member whom the player chose in its list. On the global broker, for
/// the tutorial that waits for it.
struct MemberTopSubUnitChosenMessage {};

/// The status panel changed its tab. On the global broker.
struct MemberTopTabChangedMessage {
    MemberTopTabType TabType{};
};

/// The member top has stored a change of its status tab. On the global broker.
struct UpdateMemberTopTabMessage {};

/// Asks the member top to turn to that page of its icons. On the global broker.
struct ForceMemberTopPageChangeMessage {
    int Page = 0;
};

/// Names the member that the member top selects when it is shown again: a mission's way back to the screen, which
/// stands under the mission. On the town broker.
struct ShowMemberTopUnitMessage {
    int UnitId = 0;
};

} // namespace Orvel
