#include "engine/render/camera.h"

#include "base/containers/collections.h"
#include "engine/input/screen.h"
#include "engine/render/mesh/bounds.h"
#include "engine/render/render_layers.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace Orvel {
namespace {

/// A camera drawn by hand at a reduced rate still shows the world between its drawings: up to one in four frames.
constexpr int32_t HandDrawnFrames = 4;
/// A frame keeps a camera's picture only over one drawn in the two frames before it: a run of presses does not hold the
/// picture still, nor does one that stood while the camera drew nothing come back for a frame.
constexpr int32_t KeptPictureFrames = 2;

std::vector<Camera*> enabledCameras;
/// Disabled cameras that `Render` drew lately. Kept between frames, so that the walk allocates nothing.
std::vector<Handle<Camera>> handDrawnCameras;
const Camera* currentCamera = nullptr;
const ShutdownHook resetCamera([] { handDrawnCameras.clear(); });

} // namespace

namespace Detail {

/// Makes a camera the current one while it draws, and puts back the one before: a mirror draws inside another.
CurrentCameraScope::CurrentCameraScope(const Camera* camera) : previous(currentCamera)
{
    currentCamera = camera;
}

CurrentCameraScope::~CurrentCameraScope()
{
    currentCamera = previous;
}

} // namespace Detail

REGISTER_COMPONENT(Camera);

std::vector<Handle<Camera>> Camera::All()
{
    std::vector<Handle<Camera>> cameras(enabledCameras.begin(), enabledCameras.end());
    return OrderBy(cameras, [](const Handle<Camera>& camera) { return camera->depth; });
}

Handle<Camera> Camera::Main()
{
    for (const Handle<Camera>& camera : All()) {
        if (!camera->targetTexture)
            return camera;
    }
    return {};
}

const Camera* Camera::Current()
{
    return currentCamera;
}

Vector2 Camera::PixelSize() const
{
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

float Camera::Aspect() const
{
    if (aspectOverride)
        return *aspectOverride;
    const Vector2 size = PixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

float Camera::DrawnFieldOfView() const
{
    const float aspect = Aspect();
    if (fitWidthAspect <= 0 || aspect <= 0 || aspect >= fitWidthAspect)
        return fieldOfView;
    const float halfTangent = std::tan(fieldOfView * RadiansPerDegree / 2) * fitWidthAspect / aspect;
    return 2 * std::atan(halfTangent) / RadiansPerDegree;
}

void Camera::SetAspect(float aspect)
{
    aspectOverride = aspect;
}

Matrix4 Camera::ViewMatrix() const
{
    if (viewOverride)
        return *viewOverride;
    const Handle<Transform> eye = GetTransform();
    return glm::lookAtLH(eye->Position(), eye->Position() + eye->Forward(), eye->Up());
}

void Camera::SetViewMatrix(const Matrix4& matrix)
{
    viewOverride = matrix;
}

void Camera::ResetViewMatrix()
{
    viewOverride.reset();
}

void Camera::SetProjectionMatrix(const Matrix4& matrix)
{
    projectionOverride = matrix;
}

void Camera::ResetProjectionMatrix()
{
    projectionOverride.reset();
}

bool Camera::SeesLayer(int32_t layer) const
{
    return RenderLayers::Contains(cullingMask, layer);
}

bool Camera::Sees(const Bounds& bounds, int32_t layer) const
{
    return CameraView(*this).Sees(bounds, layer);
}

CameraView::CameraView(const Camera& camera)
    : clip(camera.ProjectionMatrix() * camera.ViewMatrix()),
      eye(camera.GetTransform()->Position()),
      forward(camera.GetTransform()->Forward()),
      cullingMask(camera.cullingMask),
      layerCullDistances(camera.layerCullDistances),
      layerCullSpherical(camera.layerCullSpherical)
{
}

bool CameraView::SeesLayer(int32_t layer) const
{
    return RenderLayers::Contains(cullingMask, layer);
}

bool CameraView::Sees(const Bounds& bounds, int32_t layer) const
{
    const float limit = layer >= 0 && layer < RenderLayers::Count ? layerCullDistances[layer] : 0.0f;
    if (limit > 0) {
        const float distance =
            layerCullSpherical ? glm::length(bounds.center - eye) : glm::dot(bounds.center - eye, forward);
        if (distance - glm::length(bounds.extents) > limit)
            return false;
    }
    // Outside when all eight corners lie beyond one plane of the clip volume.
    int outside[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vector4 point = clip * Vector4(bounds.center + bounds.extents * sign, 1);
        for (int axis = 0; axis < 3; ++axis) {
            outside[axis * 2] += point[axis] < -point.w;
            outside[axis * 2 + 1] += point[axis] > point.w;
        }
    }
    return std::ranges::none_of(outside, [](int count) { return count == 8; });
}

Matrix4 Camera::ProjectionMatrix() const
{
    if (projectionOverride)
        return *projectionOverride;
    if (!orthographic)
        return glm::perspectiveLH_NO(DrawnFieldOfView() * RadiansPerDegree, Aspect(), nearClip, farClip);
    const Vector2 half = Vector2(Aspect(), 1) * orthographicSize;
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector4 view = ViewMatrix() * Vector4(world, 1);
    const Vector4 clip = ProjectionMatrix() * view;
    const Vector2 normalized = clip.w == 0 ? Vector2(0) : Vector2(clip) / clip.w;
    return {(normalized + 1.0f) / 2.0f * PixelSize(), view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const float halfHeight =
        orthographic ? orthographicSize : screen.z * std::tan(DrawnFieldOfView() * RadiansPerDegree / 2);
    const Vector2 view = (Vector2(screen) / PixelSize() * 2.0f - 1.0f) * Vector2(Aspect(), 1) * halfHeight;
    return GetTransform()->Position() + GetTransform()->Rotation() * Vector3(view, screen.z);
}

const std::vector<CameraView>& Camera::WorldViews()
{
    // Kept between frames, so that a frame allocates nothing.
    static std::vector<CameraView> views;
    views.clear();
    for (const Camera* camera : enabledCameras)
        views.emplace_back(*camera);
    std::erase_if(handDrawnCameras, [](const Handle<Camera>& camera) {
        return !camera || camera->IsActiveAndEnabled() || Time::FrameCount() - camera->handDrawnFrame > HandDrawnFrames;
    });
    for (const Handle<Camera>& camera : handDrawnCameras)
        views.emplace_back(*camera);
    return views;
}

bool Camera::AnySees(const std::vector<CameraView>& views, const Bounds& bounds, int32_t layer)
{
    return std::ranges::any_of(
        views, [&](const CameraView& view) { return view.SeesLayer(layer) && view.Sees(bounds, layer); });
}

void Camera::Render()
{
    NoteDrawnByHand();
    isDrawnInFrame = false;
    Renderer::RenderCamera(*this);
}

void Camera::RenderInFrame()
{
    NoteDrawnByHand();
    isDrawnInFrame = true;
    // Its texture then shows the picture that it holds, and goes on holding it.
    if (Renderer::DrawsFrames() && KeepsPictureInFrame())
        return;
    drawnTexture = {};
    if (Renderer::DrawsFrames())
        Renderer::RenderCamera(*this);
}

std::vector<Handle<Camera>> Camera::DrawnInFrame()
{
    std::vector<Handle<Camera>> cameras;
    for (const Handle<Camera>& camera : handDrawnCameras) {
        const bool isDrawn = camera && camera->targetTexture && camera->drawnTexture.Lock() == camera->targetTexture;
        if (camera && camera->isDrawnInFrame && !camera->IsActiveAndEnabled() && !isDrawn &&
            Time::FrameCount() - camera->handDrawnFrame <= HandDrawnFrames)
            cameras.push_back(camera);
    }
    return cameras;
}

bool Camera::KeepsPictureInFrame() const
{
    return keepsPictureInFrame && targetTexture && drawnTexture.Lock() == targetTexture &&
           Time::FrameCount() - drawnFrame <= KeptPictureFrames && keepsPictureInFrame();
}

bool Camera::MayGiveWay() const
{
    // The frame after it keeps the picture only if it is from one of the two frames before that one.
    return givesWay && targetTexture && drawnTexture.Lock() == targetTexture &&
           Time::FrameCount() - drawnFrame < KeptPictureFrames;
}

void Camera::NoteDrawnIntoTexture()
{
    drawnTexture = targetTexture;
    drawnFrame = Time::FrameCount();
}

void Camera::NoteDrawnByHand()
{
    const auto isThis = [this](const Handle<Camera>& camera) { return camera.Get() == this; };
    if (!IsActiveAndEnabled() && std::ranges::none_of(handDrawnCameras, isThis))
        handDrawnCameras.emplace_back(this);
    handDrawnFrame = Time::FrameCount();
}

void Camera::OnEnable()
{
    enabledCameras.push_back(this);
}

void Camera::OnDisable()
{
    std::erase(enabledCameras, this);
}

} // namespace Orvel
