#pragma once

#include "town/member/top/member_top_messages.h"
#include "view/properties.h"

namespace Orvel {

/// For "TownMember", the member top. The screen writes back what it shows, so that a rebuild, a return from a view
/// above or the feature tutorial finds the same member, tab and page.
class TownMemberProperties : public Properties {
public:
    static constexpr std::string_view KeyUnitId = "KeyUnitId";

    /// The member to select; the empty unit id for none.
    BAG_ENTRY(int, UnitId, KeyUnitId)

    /// The status panel's tab. Kept with this object only, not in the bag.
    MemberTopTabType TabType() const { return tabType; }
    void SetTabType(MemberTopTabType value) { tabType = value; }
    /// The icon page shown. Kept with this object only, not in the bag.
    int CurrentPage() const { return currentPage; }
    void SetCurrentPage(int value) { currentPage = value; }

private:
    MemberTopTabType tabType = MemberTopTabType::Equipment;
    int currentPage = 0;
};

} // namespace Orvel
