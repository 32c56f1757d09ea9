#pragma once

#include "base/colour.h"
#include "engine/reactive/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Orvel {

class Camera;
struct Bounds;

NAMED_ENUM(CameraClear, Color, Depth, Nothing);
NAMED_ENUM(DepthTextureMode, None, Depth);

/// A component beside a camera that changes its picture once it is drawn: the camera draws into a pooled texture of
/// its size, then each enabled effect, in the order added, fills the next texture from the last.
class ImageEffect : public Component {
public:
    /// Must fill all of `destination`; `Renderer::Blit` copies.
    virtual void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) = 0;
};

/// What a camera sees as it stands, worked out once to be asked of many boxes. It keeps no link to the camera.
class CameraView {
public:
    explicit CameraView(const Camera& camera);

    /// As `Camera::Sees`.
    bool Sees(const Bounds& worldBounds, int32_t layer) const;
    /// As `Camera::SeesLayer`.
    bool SeesLayer(int32_t layer) const;

private:
    Matrix4 clip;
    Vector3 eye;
    Vector3 forward;
    int32_t cullingMask;
    std::array<float, 32> layerCullDistances;
    bool layerCullSpherical;
};

/// Looks along its +Z axis and draws what it sees, and the canvases that name it, on the screen or into a texture.
/// Enabled cameras draw every frame, the lowest `depth` first.
class Camera : public Component {
public:
    /// The enabled cameras in the order that they draw.
    static std::vector<Handle<Camera>> All();
    /// The first of those that draws on the screen, or empty.
    static Handle<Camera> Main();
    /// The camera that is drawing now, or null between cameras.
    static const Camera* Current();

    Vector2 PixelSize() const;
    float Aspect() const;
    /// `fieldOfView`, widened as `fitWidthAspect` asks for the picture's width.
    float DrawnFieldOfView() const;

    /// View space has the camera looking along +Z, like the world. An override holds until it is reset.
    Matrix4 ViewMatrix() const;
    void SetViewMatrix(const Matrix4& matrix);
    void ResetViewMatrix();
    Matrix4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4& matrix);
    void ResetProjectionMatrix();
    /// Width over height: the target's, unless set.
    void SetAspect(float aspect);
    /// Whether a box lies at least partly inside what it sees, within the layer cull distance of `layer`.
    bool Sees(const Bounds& worldBounds, int32_t layer = 0) const;
    /// Whether it draws the layer of that object at all, by `cullingMask`.
    bool SeesLayer(int32_t layer) const;
    /// The cameras that show the world now, as they stand: the enabled ones, and those drawn by hand (`Render`) in the
    /// last few frames, as the off-screen stage camera is at a reduced rate. The list is reused by the next call.
    static const std::vector<CameraView>& WorldViews();
    /// Whether one of `WorldViews` sees the box, in its layers.
    static bool AnySees(const std::vector<CameraView>& views, const Bounds& worldBounds, int32_t layer);

    /// Pixels of the target from its bottom-left corner, with the distance in front of the camera as Z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    /// Draws now, enabled or not. Until it is drawn so again, it counts as showing the world for a few frames.
    void Render();
    /// The same for a camera that a component draws at its own rate in place of the frame loop: it draws only when
    /// frames are drawn (there is a window), and counts as showing the world either way. Without frames, a still of
    /// the screen draws it first, as it stood when last asked.
    void RenderInFrame();
    /// Disabled cameras that `RenderInFrame` was asked to draw lately, for a still taken while no frames are drawn:
    /// those that draw on the screen, and those whose texture does not hold a drawing made since they were last asked.
    /// As with a window, what a camera drew stands until it is asked again.
    static std::vector<Handle<Camera>> DrawnInFrame();
    /// Tells it that its texture, at its own size, holds what it sees now.
    void NoteDrawnIntoTexture();

    /// Whether what it draws is seen at all, as the frame or the still that is being drawn stands: while it is not,
    /// the camera is passed over, and its texture keeps what it last held. Drawn by hand, it draws whatever this says.
    bool IsSeen() const { return !isSeen || isSeen(); }
    void SetIsSeen(std::function<bool()> test) { isSeen = std::move(test); }
    /// Whether a frame of the window shows what its texture holds instead of drawing it anew, as this says, while the
    /// texture holds a picture of it at its own size from one of the two frames before: the screens over it are then
    /// drawn at once. Stills draw it.
    bool KeepsPictureInFrame() const;
    void SetKeepsPictureInFrame(std::function<bool()> test) { keepsPictureInFrame = std::move(test); }
    /// Whether a frame of the window leaves the rest of its picture undrawn, as this says when asked between the parts
    /// of its drawing (its world, its effects and their steps), while its texture holds a picture of it from the frame
    /// before: the texture keeps that picture, the frame ends there, and the next one takes at once what this waited
    /// for. Only a camera drawn through effects, whose world goes into a texture of their own, gives way so. Stills
    /// draw it whole.
    void SetGivesWay(std::function<bool()> test) { givesWay = std::move(test); }
    /// Whether a frame may ask it now; `GivesWay` then asks.
    bool MayGiveWay() const;
    bool GivesWay() const { return MayGiveWay() && givesWay(); }

    Event<>& OnBeforeRender() { return beforeRender; }
    Event<>& OnAfterRender() { return afterRender; }

    void OnEnable() override;
    void OnDisable() override;

    CameraClear clear = CameraClear::Color;
    Color backgroundColor = Color::Black();
    /// A bit for each render layer that it sees.
    int32_t cullingMask = -1;
    float depth = 0;
    bool orthographic = false;
    /// Half the height that an orthographic camera sees.
    float orthographicSize = 5;
    /// From top to bottom, in degrees.
    float fieldOfView = 60;
    /// When set (width over height), a picture narrower than that widens its field of view from top to bottom, so that
    /// it sees as far across as it would at that width: a shot framed for a wide screen keeps all that it frames
    /// across when drawn upright.
    float fitWidthAspect = 0;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Empty for the screen.
    Ref<RenderTexture> targetTexture;
    /// Draws back faces instead of front ones, as a mirror's camera must.
    bool invertCulling = false;
    /// Whether an image effect reads the depth of what it draws: the post effect asks for it while its depth of field
    /// is on, and draws that depth only then.
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    /// Per layer, how far away a renderer is still drawn; 0 uses `farClip`. Spherical measures from the camera rather
    /// than along its axis.
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    FIELDS(clear, backgroundColor, cullingMask, depth, orthographic, orthographicSize, fieldOfView, fitWidthAspect,
           nearClip, farClip, targetTexture, invertCulling)

private:
    void NoteDrawnByHand();

    Event<> beforeRender;
    Event<> afterRender;
    std::function<bool()> isSeen;
    std::function<bool()> keepsPictureInFrame;
    std::function<bool()> givesWay;
    std::optional<Matrix4> viewOverride;
    std::optional<Matrix4> projectionOverride;
    std::optional<float> aspectOverride;
    /// When `Render` last drew it.
    int32_t handDrawnFrame = 0;
    /// Whether that was `RenderInFrame`.
    bool isDrawnInFrame = false;
    /// The texture that has been drawn into since it was last asked.
    WeakRef<RenderTexture> drawnTexture;
    /// When it last drew into it.
    int32_t drawnFrame = 0;
};

namespace Detail {
class CurrentCameraScope {
public:
    explicit CurrentCameraScope(const Camera* camera);
    ~CurrentCameraScope();
    CurrentCameraScope(const CurrentCameraScope&) = delete;
    CurrentCameraScope& operator=(const CurrentCameraScope&) = delete;

private:
    const Camera* previous;
};
} // namespace Detail

} // namespace Orvel
