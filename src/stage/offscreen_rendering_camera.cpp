#include "stage/offscreen_rendering_camera.h"

#include "base/collections.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"

namespace Orvel {
namespace {

std::vector<Handle<OffscreenRenderingCamera>> renderCameras;

} // namespace

Handle<OffscreenRenderingCamera> OffscreenRenderingCamera::FirstOrNull()
{
    return FirstOrDefault(renderCameras);
}

void OffscreenRenderingCamera::OnEnable()
{
    if (!targetCamera)
        targetCamera = GetComponentInChildren<Camera>(Inactive::Include);
    renderCameras.emplace_back(this);
}

void OffscreenRenderingCamera::OnStart()
{
    Broker::Publish(OffscreenCameraStartedMessage{this});
}

void OffscreenRenderingCamera::OnDisable()
{
    std::erase(renderCameras, Handle<OffscreenRenderingCamera>(this));
}

void OffscreenRenderingCamera::OnDestroy()
{
    Broker::Publish(OffscreenCameraStoppedMessage{});
}

REGISTER_COMPONENT(OffscreenRenderingCamera);

} // namespace Orvel
