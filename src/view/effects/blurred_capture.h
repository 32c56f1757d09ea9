#pragma once

#include "engine/ui/graphics/image.h"

#include <vector>

namespace Orvel {

class Layer;

/// Shows a still, blurred picture of the screen. It shows nothing until the first capture.
class BlurredCapture final : public RawImage {
public:
    /// Takes the screen as it stands now, without this image and without the busy mark.
    void Capture();
    /// How far the next capture is blurred. At 3, small text cannot be read.
    void SetFactor(float value) { factor = value; }

    /// Raised after each capture.
    Event<> onCaptured;

    void OnWake() override { SetEnabled(static_cast<bool>(texture)); }

private:
    float factor = 3;
    FIELDS_WITH_BASE(RawImage, factor)
};

/// Keeps what is on its object out of every blurred capture while it is on: a live figure over the screens, such as
/// the wallet bar, which the next screen sets for itself, where a still of it would stay behind the one that follows.
/// Its object needs a `CanvasGroup`.
class LeftOutOfCaptures final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
};

/// Keeps the layers of a view that is leaving out of every blurred still from then on: what opens meanwhile floats over
/// what lies under it, not over a still of what has gone. Unloaded layers are passed over.
void LeaveOutOfCaptures(const std::vector<Handle<Layer>>& layers);
/// The same for a popup that another takes the place of, but for the still that it floats over: what lies under it is
/// not drawn while it covers it, so that still is the picture of it that the next one takes. A view without a still
/// of its own, having nothing else to show, stays in the picture.
void LeaveOutOfCapturesButTheStill(const std::vector<Handle<Layer>>& layers);

} // namespace Orvel
