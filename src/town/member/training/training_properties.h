#pragma once

#include "view/properties.h"

#include <vector>

namespace Orvel {

struct UnitLessonSeed;

/// For "TownMemberTrainingDialog", the training of one member.
class TownMemberTrainingDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitId, "KeySubUnitId")
};

/// For "TownMemberLessonDialog", the lessons of one member.
class TownMemberLessonDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitId, "KeySubUnitId")
    /// What the server dealt for each lesson item, from which the dialog works out the lessons' results.
    BAG_ENTRY(std::vector<Ref<UnitLessonSeed>>, LessonSeeds, "KeyLessonSeeds")
};

} // namespace Orvel
