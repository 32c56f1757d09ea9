#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

/// Shows its descendants only inside its rectangle, taken upright on the screen. It needs no graphic and costs nothing
/// to draw; whatever lies wholly outside is skipped.
class RectMask : public Component {
public:
    /// Narrows the rectangle at the left, bottom, right and top. Negative values leave room for shadows.
    Vector4 padding{0};
    FIELDS(padding)
};

/// Shows its descendants only where the graphic on its object is. The edge is smooth when that is a `Shape`.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
    FIELDS(showMaskGraphic)
};

} // namespace Orvel
