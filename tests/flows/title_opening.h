#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

/// Whether the title is open and its opening has ended or been skipped: its skip button stays until then, and the
/// title's buttons take no tap before.
inline bool IsTitleOpeningOver()
{
    bool isTitleOpen = false;
    for (const Handle<Transform>& node : FindComponents<Transform>(Inactive::Include)) {
        if (node->ObjectName() == "skipButton" && node->IsActiveInHierarchy())
            return false;
        isTitleOpen = isTitleOpen || (node->ObjectName() == "tapScreen" && node->IsActiveInHierarchy());
    }
    return isTitleOpen;
}

} // namespace Orvel
