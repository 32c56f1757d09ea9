#pragma once

#include "masterdata/units/unit_types.h"
#include "town/member/center_skill_list.h"

#include <vector>

namespace Orvel {

class IMainUnitForDetail;
class TownMemberCenterUnitDetailProperties;

/// Whose centre the centre unit detail shows, and what the player may do with it.
struct CenterUnitDetailSource {
    /// Empty when the encore roster has no centre.
    Ref<const IMainUnitForDetail> UnitDetail;
    std::vector<Ref<BattleSkillLevelInfo>> PlayerSkills;
    int MainUnitTypeSkillLevel = 0;
    /// The player's own centre wears her centre photo's costume and has the personal item and ranking open.
    bool IsOwn = true;
    /// The personal item and ranking buttons are gone rather than greyed.
    bool IsHideOtherButtons = false;
    bool IsZoomable = true;
};

namespace CenterUnitDetail {

/// From the arguments and the player's cache: another player's centre, an encore deck's or the player's own.
CenterUnitDetailSource Resolve(const TownMemberCenterUnitDetailProperties& arguments);

/// The skills of one type's tab; an encore centre lists only those that her deck has.
MainUnitSkillInfoModel SkillsOf(UnitType type, bool isEncoreEventPlayer,
                                const std::vector<Ref<BattleSkillLevelInfo>>& playerSkills);

} // namespace CenterUnitDetail

} // namespace Orvel
