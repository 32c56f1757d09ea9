#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class Camera;
} // namespace Orvel

namespace Orvel::Lottery {

/// Sits on the reveal's 3D effect and, as it starts, says which camera draws it, so that the screen showing the
/// effect can point that camera at its texture.
class RenderingGachaResultFx final : public Component {
public:
    void OnStart() override;

private:
    Handle<Camera> effectCamera;
    FIELDS(effectCamera)
};

} // namespace Orvel::Lottery
