#pragma once

#include "base/enum.h"
#include "view/properties.h"

#include <string>
#include <vector>

namespace Orvel {

struct UnitLessonSeed;

namespace Lesson {

/// What the lesson dialog offers: lessons below the star cap, a breakthrough at it, nothing more at the very top.
NAMED_ENUM(DisplayMode, Lesson = 0, Breakthrough, MaxBreakthrough);

} // namespace Lesson

/// For "TownMemberLessonDialog", the lessons of one member.
class TownMemberLessonDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitId, "KeySubUnitId")
    /// Written by the dialog as it changes.
    BAG_ENTRY(Lesson::DisplayMode, DisplayMode, "KeyDisplayMode")
    /// What the server dealt for each lesson item, from which the dialog works out the lessons' results. Replaced
    /// after every answer.
    BAG_ENTRY(std::vector<Ref<UnitLessonSeed>>, LessonSeeds, "KeyLessonSeeds")
};

/// What "TownMemberLessonDialog" hands back when it closes.
class TownMemberLessonDialogExitProperties : public Properties {
public:
    /// A lesson was used or a batch ran.
    BAG_ENTRY(bool, IsUpdated, "KeyIsUpdated")
};

/// For "TownMemberLessonBatchConfirmDialog".
class LessonBatchConfirmProperties : public Properties {
public:
    bool IsOneLevelUp = false;
    std::string PriorityLessonStoneName;
};

/// What "TownMemberLessonBatchConfirmDialog" answers.
class PopLessonBatchConfirmProperties : public Properties {
public:
    bool IsOneLevelUp = false;
    /// The player confirmed.
    bool IsExecution = false;
};

} // namespace Orvel
