#pragma once

#include "engine/tween/tween.h"
#include "view/view_layer.h"

namespace Orvel {

class Camera;
class OffscreenRenderingCamera;
class RawImage;
class RenderTexture;

/// Shows what a stage's camera draws, behind the screens, at the resolution that the player has chosen. The first
/// camera to start keeps the texture until it is destroyed. With no camera left and nothing kept on show, the texture,
/// which the screen's size in a floating-point format makes tens of megabytes, is let go until the next camera starts.
class CommonOffscreenViewLayer final : public ViewLayer {
public:
    /// Covers the stage, and uncovers it.
    void FadeOut(bool isAnimated) { FadeCover(1, isAnimated); }
    void FadeIn(bool isAnimated) { FadeCover(0, isAnimated); }
    /// Whether any of the cover is over the stage.
    bool IsCovered() const;

    /// The texture's share of the reference resolution.
    float RenderScale() const { return renderScale; }
    void SetRenderScale(float value);
    void RequireRebuildRT() { isRequireRebuildRT = true; }

    int ActualWidth() const { return Scaled(ReferenceResolution().x); }
    int ActualHeight() const { return Scaled(ReferenceResolution().y); }
    bool IsCanvasOn() const { return isOffscreenCameraStarted || isKeepDisplay; }

    void OnWake() override;
    void OnUpdate() override;

private:
    void InitializeOnce() override { UpdateCanvas(); }

    int Scaled(float length) const;
    void ApplyRenderScaleSetting();
    void SetupTexture();
    void ReleaseTexture();
    void TakeCamera(Handle<OffscreenRenderingCamera> started);
    void UpdateCanvas();
    void FadeCover(float alpha, bool isAnimated);

    int maxTextureSize = 4096;
    Handle<RawImage> rawImage;
    float faderDuration = 0.2f;
    Handle<CanvasGroup> fader;
    FIELDS(maxTextureSize, rawImage, faderDuration, fader)

    Handle<Camera> offscreenCamera;
    Ref<RenderTexture> renderTexture;
    Tween faderTweener;
    float renderScale = 1;
    /// The seconds for which a rebuild has been due, in all.
    float sizeChangedTimer = 0;
    bool isRequireRebuildRT = false;
    bool isOffscreenCameraStarted = false;
    bool isKeepDisplay = false;
};

} // namespace Orvel
