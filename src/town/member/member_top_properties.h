#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

/// The tabs of the member top's status panel.
NAMED_ENUM(MemberTopTabType, Equipment, Memoria);

/// For "TownMember", the member top.
class TownMemberProperties : public Properties {
public:
    /// The unit shown.
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    BAG_ENTRY(MemberTopTabType, TabType, "KeyTabType", MemberTopTabType::Equipment)
    BAG_ENTRY(int, CurrentPage, "KeyCurrentPage")
};

// TODO(member): the member top keeps these properties current and publishes its tab changes and the taps on its avatar
// icons; it turns to the page that `ForceMemberTopPageChangeMessage` asks for. The library dialog tells its tabs.

/// The member top changed its status tab.
struct UpdateMemberTopTabMessage {};

/// Asks the member top to turn to that page.
struct ForceMemberTopPageChangeMessage {
    int Page = 0;
};

/// What the member top knows of one of its avatar icons.
struct MemberTopAvatarIconModel {
    bool IsSelected = false;
    /// An empty place in the list.
    bool IsBlank = false;
    /// Its player unit's avatar belongs to a main unit.
    bool IsMainUnit = false;
};

/// An avatar icon of the member top was tapped.
struct MemberTopAvatarIconMessage {
    MemberTopAvatarIconModel Model;
};

/// The tabs of the library dialog, "TownMemberLibraryDialog".
NAMED_ENUM(LibraryTabType, UnitList, Memoria, SubUnitMemoria, Arcanum);

/// The library dialog shows a tab.
struct ChangeLibraryTabMessage {
    LibraryTabType TabType{};
};

} // namespace Orvel
