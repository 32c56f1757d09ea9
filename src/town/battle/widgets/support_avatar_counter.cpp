/*
 * Draws a row of marks and a count text, and plays a mark's animation as each unit leaves.
 */
#include "town/battle/widgets/support_avatar_counter.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

void SupportAvatarCounter::Setup(int current, int max)
{
    currentCount = current;
    maxCount = max;
    SetActive(max > 0);
    if (max < 0)
        return;

    for (int i = 0; i < Count(animations); ++i) {
        animations[i]->SetActive(i < current);
        animations[i]->Rewind();
    }
    countText->Format(currentCount, maxCount);
}

void SupportAvatarCounter::Sub(int subCount)
{
    for (; subCount > 0 && currentCount > 0; --subCount) {
        // Lowered before use, the count is the index of the last mark still standing: from 3,
        // Sub(2) plays marks 2 and 1. Units beyond the marks only change the number.
        if (IsInRange(animations, --currentCount))
            animations[currentCount]->Restart();
    }
    countText->Format(currentCount, maxCount);
}

REGISTER_COMPONENT(SupportAvatarCounter);

} // namespace Orvel::Battle
