#pragma once

#include "engine/ui/graphics/image.h"

namespace Orvel {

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

} // namespace Orvel
