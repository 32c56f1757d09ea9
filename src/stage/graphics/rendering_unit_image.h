#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

class CameraRigVirtualCamera;
class RawImage;
class RenderingUnitAvatarRoot;
class RenderingUnitInfo;
class RenderingUnitSettings;
class RenderingUnitTexture;

/// Shows a member's 3D model in a screen: the texture of a rendering unit that it owns, with an indicator while she
/// loads. It hides her while it is disabled, holding no texture for her then, and shows her again when enabled.
class RenderingUnitImage final : public Component {
public:
    const Ref<RenderingUnitSettings>& Settings() const { return settings; }
    float ImageAlpha() const;
    void SetImageAlpha(float alpha);
    bool IsLoading() const;
    bool IsBustupMoving() const;
    /// Empty without a unit.
    Handle<CameraRigVirtualCamera> RenderingCamera() const;
    Handle<RenderingUnitAvatarRoot> AvatarRoot() const;
    /// `textureSize` at the present render scale.
    Vector2 ScaledTextureSize() const;

    /// `onLoadComplete` runs each time her model is ready.
    void Setup(Ref<RenderingUnitInfo> info, std::function<void()> onLoadComplete = {});
    void Clear();

    void PlayVoice(const std::string& voiceFilePath, const std::string& cueName);
    void StopVoice();
    void ShowBustupShot();
    void HideBustupShot();
    void PlayManualMotion(const std::string& motionName);
    /// Stops drawing her while a full-screen view covers her, keeping her last picture, and draws her again.
    void HoldStill(bool isHeld);

    /// A disable hides the unit with her state kept.
    bool KeepStateOnDisable = false;
    /// The next disable leaves the unit alone, and the next enable only clears this.
    bool DontHideOnDisable = false;

    void OnWake() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The size of her texture: the canvas's in pixels for a full-screen image, else `ScaledTextureSize`.
    Vector2 TextureSize() const;
    void OnLoadCompleted();
    void OnRenderScaleChanged();
    /// Logs the error without settings, and answers whether there is a unit to ask.
    bool HasSettings(std::string_view error) const;

    Handle<RawImage> image;
    Handle<EngineObject> loadingIndicator;
    Ref<RenderingUnitSettings> settings;
    bool isFullScreen = false;
    /// At a render scale of 1.
    Vector2 textureSize{512, 512};
    FIELDS(image, loadingIndicator, settings, isFullScreen, textureSize)

    Handle<RenderingUnitTexture> renderingUnitTexture;
    Ref<RenderingUnitInfo> renderingUnitInfo;
    std::function<void()> onLoadComplete;
    /// As last followed. An image that is never set up stays transparent, rather than a blank white.
    bool wasLoading = false;
};

} // namespace Orvel
