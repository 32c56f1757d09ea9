#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/handle.h"

namespace Orvel {

class Canvas;
class Component;

/// The back key was pressed, and it is the current screen's to act on.
struct BackButtonMessage {};

/// Adds or removes an overlay that takes the back key while it is in front of the top view. A press then comes to the
/// overlay alone, as a `ScreenOverlayBackMessage` (`BackKeyPressesFor`).
struct BackButtonScreenOverlayMessage {
    Handle<Component> Publisher;
    bool IsAdd = false;
    /// Says how far in front the overlay is.
    Handle<Orvel::Canvas> Canvas;
};

/// The back key was pressed while that overlay was the one in front: it is the overlay's to act on.
struct ScreenOverlayBackMessage {
    Handle<Component> Overlay;
};

/// The presses of the back key that come to `overlay` while it has taken the key. Subscribe once, owned by the overlay.
Stream<> BackKeyPressesFor(Handle<Component> overlay);

/// The background behind a dialog was tapped.
struct BackgroundButtonMessage {};

} // namespace Orvel
