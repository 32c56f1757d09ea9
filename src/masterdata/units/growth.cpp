/*
 * Registers the tables behind training, lessons and breakthrough costs, whose rows are plain data
 * with no methods.
 */
#include "masterdata/units/growth.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(UnitTraining);
MASTER_TABLE(UnitTrainingItem);
MASTER_TABLE(UnitTrainingEffectGroup);
MASTER_TABLE(UnitTrainingEffect);
MASTER_TABLE(Lesson);
MASTER_TABLE(LessonItem);
MASTER_TABLE(LessonSuccess);
MASTER_TABLE(BreakthroughResource);

} // namespace Orvel
