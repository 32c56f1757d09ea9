#pragma once

#include <deque>

namespace Orvel::Training {

class TrainingExecutionModel;

/// The steps of a report, in the order they ran: failures held back from earlier, then the kept steps, then (for a
/// final report or a flush) the failures. The counters are cleared, since these steps are now the server's.
std::deque<bool> TakeExecutionFlags(TrainingExecutionModel& execution, bool withFailures);

/// Whether the end of a run must be told at once. A discarded failure may wait for the next report while the item
/// still pays for another step, so that discarding costs no request.
bool IsFinalReportDue(const TrainingExecutionModel& execution, bool isApply, bool itemCoversOneUse);

} // namespace Orvel::Training
