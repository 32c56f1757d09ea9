#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// The look that a camera shot wants from the post effect, and what it focuses on.
class PostEffectProfileReference final : public Component {
public:
    /// The one set in the content, else the one set while playing.
    Handle<Transform> FocusTarget() const { return focusTarget ? Handle<Transform>(focusTarget) : settingFocusTarget; }
    void SetFocusTarget(Handle<Transform> target) { settingFocusTarget = target; }

private:
    OptionalHandle<Transform> focusTarget;
    FIELDS(focusTarget)

    Handle<Transform> settingFocusTarget;
};

} // namespace Orvel
