#pragma once

#include "view/layer_instantiator.h"

namespace Orvel {

class Camera;

/// The node under which a scene's layers live, and the host of their views' routines.
class UIScreen : public Component {
public:
    /// What draws every layer's canvas. With none, they are drawn over all cameras.
    Handle<Camera> ScreenCamera() const { return screenCamera; }
    LayerInstantiator& Layers();

    /// `UIAnimator::PlayAnimation`, that many frames from now.
    void PlayAnimation(Handle<SceneMember> parent, std::string tag, int delayFrames, bool isIncludeSkipTag);

private:
    OptionalHandle<Camera> screenCamera;
    FIELDS(screenCamera)

    std::optional<LayerInstantiator> layerInstantiator;
};

} // namespace Orvel
