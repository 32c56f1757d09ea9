#pragma once

#include "masterdata/table.h"

namespace Orvel {

struct ArcanumData;
enum class ArcanumConditionType : int32_t;

/// An avatar or memoria that an arcanum's cell names as a condition was tapped. On the town broker.
struct ArcanumClickUpConditionIconMessage {
    ArcanumConditionType ConditionType{};
    int ConditionId = 0;
    /// The viewing player holds it.
    bool IsUnlock = false;
    /// It has not started yet.
    bool IsPrerelease = false;
};

/// The resonance button of an arcanum's cell. On the town broker.
struct ArcanumInfomationCellMessage {
    Row<ArcanumData> ArcanumData;
    bool IsOpenArcanumByItem = false;
};

} // namespace Orvel
