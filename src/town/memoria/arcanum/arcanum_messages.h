#pragma once

#include "masterdata/table.h"

#include <vector>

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

/// The open-by-item button of an arcanum's cell: offer to meet its missing conditions with items. On the town broker.
struct ArcanumItemInformationCellMessage {
    Row<ArcanumData> ArcanumData;
};

/// The server has opened an arcanum for the player. On the town broker.
struct ArcanumResonanceMessage {
    int ArcanumId = 0;
};

/// Items have met these conditions of an arcanum, by the ids of the conditions' rows. On the town broker.
struct ArcanumOpenByItemArcanumMessage {
    int ArcanumId = 0;
    std::vector<int> UsedItemArcanumIds;
};

} // namespace Orvel
