#include "town/member/training/training_constants.h"

#include <algorithm>

namespace Orvel::Training {

int ToIndex(TrainingItemRank rank)
{
    return std::clamp(static_cast<int>(rank), 1, 4) - 1;
}

TrainingItemRank ToTrainingItemRank(int index)
{
    // Clamped before adding, so that no index can wrap past the ranks.
    return static_cast<TrainingItemRank>(std::clamp(index, 0, 3) + 1);
}

int Constants::GetPassingExecutedCount(bool isBulk)
{
    return isBulk ? QuickAutoExecutedCount * PassingExecutedCount : PassingExecutedCount;
}

} // namespace Orvel::Training
