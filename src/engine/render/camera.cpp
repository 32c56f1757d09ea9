#include "engine/render/camera.h"

#include "base/collections.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace Orvel {
namespace {

std::vector<Camera*> enabledCameras;

} // namespace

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

Vector2 Camera::PixelSize() const
{
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

float Camera::Aspect() const
{
    return PixelSize().x / PixelSize().y;
}

Matrix4 Camera::ViewMatrix() const
{
    const Handle<Transform> eye = GetTransform();
    return glm::lookAtLH(eye->Position(), eye->Position() + eye->Forward(), eye->Up());
}

Matrix4 Camera::ProjectionMatrix() const
{
    if (!orthographic)
        return glm::perspectiveLH_NO(fieldOfView * RadiansPerDegree, Aspect(), nearClip, farClip);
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
    const float halfHeight = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * RadiansPerDegree / 2);
    const Vector2 view = (Vector2(screen) / PixelSize() * 2.0f - 1.0f) * Vector2(Aspect(), 1) * halfHeight;
    return GetTransform()->Position() + GetTransform()->Rotation() * Vector3(view, screen.z);
}

void Camera::Render()
{
    Renderer::RenderCamera(*this);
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
