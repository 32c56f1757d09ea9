#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <functional>

namespace Orvel {
class CanvasGroup;
class RectTransform;
} // namespace Orvel

namespace Orvel::Lottery {

/// Opens a pickup selection panel, rising and fading in, and closes it by the same way back.
class PickupSelectAnimation final : public Component {
public:
    /// Opens; `onComplete`, if any, runs once when it is open.
    void PlayAnimation(std::function<void()> onComplete);
    /// Closes; `onComplete`, if any, runs once when it is closed.
    void PlayBackwards(std::function<void()> onComplete);

private:
    /// Made at the first use, from where the layout has put the panel by then.
    Sequence& Built();
    void Finish();

    Handle<CanvasGroup> canvasGroup;
    Handle<RectTransform> rectTransform;
    float distance = 60;
    float duration = 0.3f;
    /// The panel starts open.
    bool isOn = false;
    FIELDS(canvasGroup, rectTransform, distance, duration, isOn)

    Sequence sequence;
    bool isBuilt = false;
    std::function<void()> onComplete;
};

} // namespace Orvel::Lottery
