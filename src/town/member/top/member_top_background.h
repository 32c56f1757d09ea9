#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class RawImage;
class UIBlur;
class UITextureLoader;

/// A blurred copy of the selected member's large picture, behind her on the member top and its tutorial copy.
class MemberTopBackground final : public Component {
public:
    /// Loads that avatar's picture, unless it is the one shown.
    void Setup(int avatarId);
    /// Gives the blur the strength set in the layout.
    void RefreshFactor();

    void OnWake() override { RefreshFactor(); }

private:
    void OnLoaded();

    float blurFactor = 0.1f;
    Handle<RawImage> targetImage;
    Handle<UITextureLoader> backgroundTexture;
    Handle<UIBlur> blurImage;
    FIELDS(blurFactor, targetImage, backgroundTexture, blurImage)

    int avatarId = 0;
};

} // namespace Orvel
