/*
 * Turns the step counters of an execution model into the flags of a report and decides whether a
 * finished run needs one.
 */
#include "town/member/training/training_report.h"

#include "town/member/training/training_models.h"

namespace Orvel::Training {

std::deque<bool> TakeExecutionFlags(TrainingExecutionModel& execution, bool withFailures)
{
    // With 2 unsent, 3 successes and 1 failure, the flags are two false, three true, one false.
    std::deque<bool> flags(execution.UnsentFailedExecutionCount, false);
    flags.insert(flags.end(), execution.SuccessExecutionCount, true);
    if (withFailures)
        flags.insert(flags.end(), execution.FailedExecutionCount, false);
    execution.ResetExecutionCount(true);
    return flags;
}

bool IsFinalReportDue(const TrainingExecutionModel& execution, bool isApply, bool itemCoversOneUse)
{
    return execution.SuccessExecutionCount > 0 || (isApply && execution.ExecutionCount() > 0) || !itemCoversOneUse;
}

} // namespace Orvel::Training
