#pragma once

#include "base/enum.h"
#include "base/ref.h"

namespace Orvel {

class MemberTopAvatarIconModel;

/// The tabs of the member top's status panel.
NAMED_ENUM(MemberTopTabType, Equipment, Memoria);

/// An avatar icon of the member top was tapped. On the global broker.
struct MemberTopAvatarIconMessage {
    Ref<MemberTopAvatarIconModel> Model;
};

/// The equipment row asks to put the best pieces on the selected member, or to take her unlocked pieces off. On the
/// town broker.
struct MemberTopAutoSetEquipmentsMessage {
    bool IsAutoSet = false;
};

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

/// The status panel asks for the selected member's detail. On the town broker.
struct MemberUnitDetailMessage {};

/// Names the member that the member top selects when it is shown again: a mission's way back to the screen, which
/// stands under the mission. On the town broker.
struct ShowMemberTopUnitMessage {
    int UnitId = 0;
};

} // namespace Orvel
