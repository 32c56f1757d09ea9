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
/// It is let go too while another screen or a dialog covers the one that was on top as the camera started, and the
/// cameras draw nothing meanwhile; uncovered, it is taken again and drawn into before the frame that shows it. Nor does
/// the camera draw while an opaque backdrop, as a dialog's blurred still, hides the texture: a frame of the stage costs
/// far more than the rest of the screen, and the screen is the same picture without it. A frame that takes a press, a
/// release or a key shows the stage's last picture, so that the answer comes without waiting for a frame of the stage;
/// one that comes while a frame draws the stage ends that frame at the next part of the stage's drawing.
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
    void OnLateUpdate() override;
    void OnDisable() override;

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
    /// The view that shows the stage: the first on top, and in, after the camera started.
    WeakRef<View> stageView;
    bool isStageViewChosen = false;
    /// Whether a view covers that one, so that nothing shows the stage.
    bool isStageCovered = false;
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
