#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class TweenAnimation;
class UILocalizationText;

namespace Battle {

/// How many units a side still has in reserve.
class SupportAvatarCounter final : public Component {
public:
    /// A side that never had any shows no counter.
    void Setup(int current, int max);
    void Sub(int subCount);
    int CurrentCount() const { return currentCount; }

private:
    /// One mark for each unit, with the way in which it leaves.
    std::vector<Handle<TweenAnimation>> animations;
    Handle<UILocalizationText> countText;
    FIELDS(animations, countText)

    int currentCount = 0;
    int maxCount = 0;
};

} // namespace Battle
} // namespace Orvel
