#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "TownMemberAwakening", which celebrates a finished breakthrough.
class TownMemberAwakeningProperties : public Properties {
public:
    BAG_ENTRY(int, MaxBreakthroughCount, "KeyMaxBreakthroughCount")
    /// The count just reached.
    BAG_ENTRY(int, BreakthroughCount, "KeyBreakthroughCount")
    /// The skill that this breakthrough opened; below 1 for none.
    BAG_ENTRY(int, SkillId, "KeySkillId")
    /// A member's battle skill id when true, a passive skill id when false.
    BAG_ENTRY(bool, IsActiveSkill, "KeyIsActiveSkill")
};

} // namespace Orvel
