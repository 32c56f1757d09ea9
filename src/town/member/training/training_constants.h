#pragma once

#include "base/enum.h"

#include <string_view>

namespace Orvel::Training {

/// The rank of a training item. Its value is also the training id of seeds, effect groups and the skip request.
NAMED_ENUM(TrainingItemRank, C = 1, B, A, S);

/// C is 0 and S is 3; a value out of range counts as the nearest rank.
int ToIndex(TrainingItemRank rank);
TrainingItemRank ToTrainingItemRank(int index);

/// The fixed numbers of the training screen.
struct Constants {
    /// Item uses that one normal training spends.
    static constexpr int MinExecutedCount = 1;
    /// Steps per tick of the auto run.
    static constexpr int NormalAutoExecutedCount = 1;
    /// Steps per tick of the quick run.
    static constexpr int QuickAutoExecutedCount = 10;
    static constexpr int SkipAutoMaxExecutedCount = 500;
    /// Counted steps between the reports of a long auto run.
    static constexpr int PassingExecutedCount = 10;

    static constexpr std::string_view MoneyOrCoinConfirmationDialog = "MoneyOrCoinConfirmationDialog";
    static constexpr std::string_view AutoConfirmationDialog = "AutoConfirmationDialog";
    static constexpr std::string_view SkipAutoResultDialog = "SkipAutoResultDialog";

    /// A quick run reports ten times less often, since each of its ticks runs ten steps.
    static int GetPassingExecutedCount(bool isBulk);
};

} // namespace Orvel::Training
