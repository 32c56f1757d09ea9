#include "base/containers/collections.h"
#include "engine/render/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace Orvel {
namespace {

/// As many as the 3D shaders loop over.
constexpr int MaxLights = 4;
/// A renderer's own textures take units from here, past any material's.
constexpr int FirstBlockTextureUnit = 8;

struct Item {
    const Renderer3D* renderer;
    const Material* material;
    int slot;
    float distance;
};

struct LightValues {
    std::array<glm::vec4, MaxLights> position{};
    std::array<glm::vec4, MaxLights> color{};
    std::array<glm::vec4, MaxLights> spot{};
    int count = 0;
};

/// Only the lights that reach the renderer's layer: the brightest directional one, then as many more as the
/// settings allow.
LightValues LightsFor(int32_t layer, std::span<const Handle<Light>> lights)
{
    LightValues values;
    const int limit = std::clamp(1 + RenderSettings::PixelLightCount(), 1, MaxLights);
    for (const Handle<Light>& light : lights) {
        if (values.count == limit)
            break;
        if (!light || !RenderLayers::Contains(light->cullingMask, layer))
            continue;
        const Transform& place = *light->GetTransform();
        const int index = values.count++;
        const Vector3 forward = place.Forward();
        const float range = std::max(light->range, 0.001f);
        if (light->type == LightType::Directional)
            values.position[index] = Vector4(-forward, 0);
        else
            values.position[index] = Vector4(place.Position(), 1);
        values.color[index] =
            Vector4(Vector3(light->color.r, light->color.g, light->color.b) * light->intensity, 1.0f / (range * range));
        // A cone of no width would divide by nothing in the shader.
        const float halfAngle = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f;
        const float cone = light->type == LightType::Spot ? std::cos(halfAngle * RadiansPerDegree) : -2;
        values.spot[index] = Vector4(forward, cone);
    }
    return values;
}

/// `targetPixels` is the size of what is drawn into, which a capture may draw smaller than the camera's.
void SetFrameValues(ShaderProgram& program, const Camera& camera, const Matrix4& viewProjection, Vector2 targetPixels)
{
    const RenderSettings::Fog& fog = RenderSettings::CurrentFog();
    const Color ambient = RenderSettings::AmbientLight();
    program.Set("_MatrixVP", viewProjection);
    const Vector4 eye(camera.GetTransform()->Position(), 1);
    program.Set("_WorldSpaceCameraPos", std::span(&eye, 1));
    const Vector4 fogColor(fog.color.r, fog.color.g, fog.color.b, fog.color.a);
    program.Set("_FogColor", std::span(&fogColor, 1));
    const float span = std::max(fog.endDistance - fog.startDistance, 0.0001f);
    const Vector4 fogParams(fog.startDistance, 1.0f / span, fog.enabled ? 1.0f : 0.0f, 0);
    program.Set("_FogParams", std::span(&fogParams, 1));
    const Vector4 ambientColor(ambient.r, ambient.g, ambient.b, 1);
    program.Set("_AmbientColor", std::span(&ambientColor, 1));
    const Vector4 projection(camera.nearClip, camera.farClip, 0, 0);
    program.Set("_ProjectionParams", std::span(&projection, 1));
    const Vector4 screen(targetPixels, 0, 0);
    program.Set("_ScreenParams", std::span(&screen, 1));
    const Matrix4 view = camera.ViewMatrix();
    // The rows of the view's rotation are the camera's axes in the world, also under a mirror's matrix.
    const Vector4 right(view[0][0], view[1][0], view[2][0], 0);
    const Vector4 up(view[0][1], view[1][1], view[2][1], 0);
    program.Set("_CameraRight", std::span(&right, 1));
    program.Set("_CameraUp", std::span(&up, 1));
}

void SetLights(ShaderProgram& program, const LightValues& lights)
{
    program.Set("_LightCount", static_cast<float>(lights.count));
    program.Set("_LightPosition", std::span<const glm::vec4>(lights.position));
    program.Set("_LightColor", std::span<const glm::vec4>(lights.color));
    program.Set("_LightSpot", std::span<const glm::vec4>(lights.spot));
}

/// Tells a lit shader how many lights it has, so that its loops over them end there.
std::string_view LightCountDefine(int count)
{
    static const std::array<std::string, MaxLights + 1> defines = [] {
        std::array<std::string, MaxLights + 1> made;
        for (int count = 0; count <= MaxLights; ++count)
            made[count] = fmt::format("#define LIGHT_COUNT {}\n", count);
        return made;
    }();
    return defines[std::clamp(count, 0, MaxLights)];
}

const Material* MaterialOf(const Renderer3D& renderer, int slot)
{
    const std::vector<Ref<Material>>& materials = renderer.SharedMaterials();
    if (materials.empty())
        return nullptr;
    return materials[std::min(static_cast<size_t>(slot), materials.size() - 1)].Get();
}

/// What the camera sees, in drawing order. With `announce`, every renderer seen first hears that it is about to be
/// drawn: once a camera's drawing, in its first queue, and never in the extra passes of its effects.
std::vector<Item> Collect(const Camera& camera, int32_t layerMask, const Material* replacement, bool transparent,
                          int32_t transparentLayers, bool announce)
{
    std::vector<Item> items;
    const Vector3 eye = camera.GetTransform()->Position();
    const Vector3 forward = camera.GetTransform()->Forward();
    const CameraView view(camera);
    std::vector<Handle<Renderer3D>> seen;
    for (Renderer3D* renderer : Renderer3D::All()) {
        const int32_t layer = renderer->GetObject()->RenderLayer();
        if (!camera.SeesLayer(layer) || !RenderLayers::Contains(layerMask, layer))
            continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!view.Sees(bounds, layer))
            continue;
        if (announce)
            seen.emplace_back(renderer);
        const float distance = glm::dot(bounds.center - eye, forward);
        for (int slot = 0; slot < renderer->SlotCount(); ++slot) {
            const Material* own = MaterialOf(*renderer, slot);
            if (!own)
                continue;
            if (replacement) {
                if (!own->IsTransparent() || RenderLayers::Contains(transparentLayers, layer))
                    items.push_back({renderer, replacement, slot, distance});
            } else if (own->IsTransparent() == transparent) {
                items.push_back({renderer, own, slot, distance});
            }
        }
    }
    for (const Handle<Renderer3D>& renderer : seen) {
        if (renderer)
            renderer->OnWillRender().Invoke(camera);
    }
    // A callback may have destroyed a renderer; its memory stays until the end of the frame, but it draws no more.
    std::erase_if(items, [](const Item& item) { return !item.renderer->IsActiveAndEnabled(); });
    return Sorted(items, [transparent](const Item& a, const Item& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (transparent) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.distance > b.distance;
        }
        return a.distance < b.distance;
    });
}

/// Leaves GL as a pass finds it, also when a renderer throws.
class StateRestorer {
public:
    StateRestorer()
    {
        // Front faces wind clockwise in our left-handed space.
        glFrontFace(GL_CW);
    }
    ~StateRestorer()
    {
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glFrontFace(GL_CCW);
        glBindVertexArray(0);
    }
    StateRestorer(const StateRestorer&) = delete;
    StateRestorer& operator=(const StateRestorer&) = delete;
};

void DrawItems(const Camera& camera, std::span<const Item> items)
{
    if (items.empty())
        return;
    const Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const std::vector<Handle<Light>> lights = Light::All();
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const Vector2 targetPixels(viewport[2], viewport[3]);
    const StateRestorer restorer;
    // Half way through, a frame may give way: the world's passes are the longest parts of a stage's drawing.
    const size_t halfWay = items.size() / 2;
    for (size_t index = 0; index < items.size(); ++index) {
        if (index == halfWay && index > 0 && Renderer::GivesWay())
            return;
        const Item& item = items[index];
        const Renderer3D& renderer = *item.renderer;
        const LightValues lit = LightsFor(renderer.GetObject()->RenderLayer(), lights);
        static std::string defines;
        defines.assign(renderer.Defines()).append(LightCountDefine(lit.count));
        ShaderProgram* program = item.material->Use(defines);
        if (!program)
            continue;
        item.material->ApplyState(camera.invertCulling);
        SetFrameValues(*program, camera, viewProjection, targetPixels);
        SetLights(*program, lit);
        if (!renderer.PropertyBlock().IsEmpty())
            program->Set(renderer.PropertyBlock().Values(), FirstBlockTextureUnit);
        renderer.Draw({camera, *program}, item.slot);
    }
}

/// Callbacks may draw other cameras into other targets; this puts back the one that was bound.
class TargetKeeper {
public:
    TargetKeeper()
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
    }
    ~TargetKeeper()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    TargetKeeper(const TargetKeeper&) = delete;
    TargetKeeper& operator=(const TargetKeeper&) = delete;

private:
    GLint framebuffer = 0;
    std::array<GLint, 4> viewport{};
};

void DrawQueue(const Camera& camera, int32_t layerMask, const Material* replacement, bool transparent,
               int32_t transparentLayers = 0, bool announce = false)
{
    std::vector<Item> items;
    {
        const TargetKeeper keeper;
        items = Collect(camera, layerMask, replacement, transparent, transparentLayers, announce);
    }
    DrawItems(camera, items);
}

const RenderPass opaquePass(RenderStage::Opaque, [](const RenderContext& context) {
    if (context.camera)
        DrawQueue(*context.camera, -1, nullptr, false, 0, true);
});

const RenderPass transparentPass(RenderStage::Transparent, [](const RenderContext& context) {
    if (context.camera)
        DrawQueue(*context.camera, -1, nullptr, true);
});

} // namespace

void Renderer::DrawWorld(const Camera& camera, int32_t layerMask, const Material* replacement,
                         int32_t transparentLayers)
{
    const Detail::CurrentCameraScope current(&camera);
    if (replacement) {
        DrawQueue(camera, layerMask, replacement, replacement->IsTransparent(), transparentLayers);
        return;
    }
    DrawQueue(camera, layerMask, nullptr, false);
    DrawQueue(camera, layerMask, nullptr, true);
}

} // namespace Orvel
