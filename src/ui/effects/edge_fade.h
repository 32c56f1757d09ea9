#pragma once

#include "engine/ui/graphics/graphic.h"

#include <limits>

namespace Orvel {

/// Fades the graphic on its node towards an edge of its parent's rectangle that it reaches past, so that a line
/// sliding through a masked window comes and goes softly instead of standing sliced by the window's edges. The fade is
/// as long as what lies beyond the edge, up to `length`: a line at rest within its window shows whole.
class EdgeFade final : public MeshModifier {
public:
    /// How opaque a point is that lies `inside` units within an edge that the graphic reaches `beyond` units past.
    float AlphaAt(float inside, float beyond) const;

    void ModifyMesh(UiMesh& mesh) override;
    /// The mesh follows the graphic as it moves within its parent.
    void OnLateUpdate() override;

private:
    float length = 40;
    FIELDS(length)

    float lastX = std::numeric_limits<float>::quiet_NaN();
};

} // namespace Orvel
