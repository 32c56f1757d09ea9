#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Orvel {

/// A mask that works through the materials of the graphics that it is given, as a scroller gives it those of its cells.
class GraphicMask : public Component {
public:
    virtual void SetGraphics(std::vector<Handle<Graphic>> graphics) = 0;
    virtual void UpdateView() = 0;
};

} // namespace Orvel
