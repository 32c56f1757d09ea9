#pragma once

#include "engine/scene/handle.h"

#include <functional>

namespace Orvel {

class Canvas;
class Component;

/// The back key was pressed, and it is the current screen's to act on.
struct BackButtonMessage {};

/// Adds or removes an overlay that takes the back key while it is in front of the top view.
struct BackButtonScreenOverlayMessage {
    Handle<Component> Publisher;
    bool IsAdd = false;
    /// Says how far in front the overlay is.
    Handle<Orvel::Canvas> Canvas;
    std::function<void()> OnClick;
};

/// The background behind a dialog was tapped.
struct BackgroundButtonMessage {};

} // namespace Orvel
