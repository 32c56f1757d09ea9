#pragma once

#include "engine/scene/engine_object.h"
#include "title/title_effector.h"

namespace Orvel {

/// Whether the title's opening has ended or been skipped: its skip button stays until then, and the title's buttons
/// take no tap before.
inline bool IsTitleOpeningOver()
{
    const auto opening = FindComponent<TitleEffector>();
    if (!opening)
        return false;
    for (const Handle<Transform>& node : opening->GetComponentsInChildren<Transform>(Inactive::Include))
        if (node->ObjectName() == "skipButton")
            return !node->GetObject()->IsActiveSelf();
    return false;
}

} // namespace Orvel
