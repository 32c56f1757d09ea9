#pragma once

#include "town/member/top/member_top_messages.h"
#include "view/properties.h"

namespace Orvel {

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

/// The tabs of the library dialog, "TownMemberLibraryDialog".
NAMED_ENUM(LibraryTabType, UnitList, Memoria, SubUnitMemoria, Arcanum);

/// The library dialog shows a tab.
struct ChangeLibraryTabMessage {
    LibraryTabType TabType{};
};

} // namespace Orvel
