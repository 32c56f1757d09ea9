/*
 * Draws lens flares as additive quads in the post-process stage. Enabled components add themselves
 * to one shared list, which a registered pass walks for its camera. Each flare on a layer that the
 * camera sees is projected to clip units, dropped if it is behind the camera or hidden, faded past
 * the edges, and drawn as four elements with one shared material. There is no vertex buffer, as
 * the shader derives the corners from the vertex index.
 */
#include "engine/render/lighting/lens_flare.h"

#include "engine/render/camera.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/render_layers.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>

namespace Orvel {
namespace {

std::vector<LensFlare*> enabledFlares;

// Indices 0 to 5 give the corners (0,0), (1,0), (0,1) and (1,1), (0,1), (1,0), which are then
// stretched to -1..1.
const Shader FlareShader("Hidden/LensFlare", R"(
uniform vec4 _Quad;
out vec2 fromCentre;
void main()
{
    // A quad of two triangles around the centre in xy, half its size in zw, both in clip units.
    vec2 corner = vec2(float(gl_VertexID % 2), float((gl_VertexID + 1) / 3 % 2)) * 2.0 - 1.0;
    fromCentre = corner;
    gl_Position = vec4(_Quad.xy + corner * _Quad.zw, 0.0, 1.0);
})",
                         R"(
uniform vec4 _Color;
uniform float _Ring;
in vec2 fromCentre;
out vec4 result;
void main()
{
    float distance = length(fromCentre);
    // A soft disc, or a thin ring at the edge of one.
    float glow = _Ring > 0.5 ? max(1.0 - abs(distance - 0.8) * 8.0, 0.0) : pow(max(1.0 - distance, 0.0), 2.0);
    result = vec4(_Color.rgb * glow * _Color.a, 0.0);
})",
                         {{"_Color", glm::vec4(1)}, {"_Quad", glm::vec4(0)}, {"_Ring", 0.0f}});

/// Whether a box stands between two points.
bool Blocks(const Bounds& bounds, Vector3 from, Vector3 to)
{
    // Clips the line, measured as 0 at `from` and 1 at `to`, by the box's two planes on each axis.
    // On a line from 0 to 10, a box from 2 to 3 leaves 0.2 to 0.3 and blocks; one from 9 to 11
    // leaves 0.9 to 1 and does not.
    const Vector3 direction = to - from;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = bounds.Min()[axis] - from[axis], high = bounds.Max()[axis] - from[axis];
        // Parallel to these planes the division below would be by about zero. Such a line misses
        // the box only if it starts outside them.
        if (std::abs(direction[axis]) < 1e-6f) {
            if (low > 0 || high < 0)
                return false;
            continue;
        }
        float near = low / direction[axis], far = high / direction[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return false;
    }
    // The light's own housing, where the line ends, does not hide it.
    return leave < 0.999f;
}

bool IsHidden(const LensFlare& flare, const Camera& camera, Vector3 source)
{
    if (flare.occlusionMask == 0)
        return false;
    const Vector3 eye = camera.GetTransform()->Position();
    return std::ranges::any_of(Renderer3D::All(), [&](const Renderer3D* renderer) {
        return RenderLayers::Contains(flare.occlusionMask, renderer->GetObject()->RenderLayer()) &&
               Blocks(renderer->WorldBounds(), eye, source);
    });
}

void DrawFlare(const LensFlare& flare, const Camera& camera, Material& material)
{
    const Vector3 source = flare.GetTransform()->Position();
    const Vector4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vector4(source, 1);
    // Behind the camera, dividing by w would mirror the source into view.
    if (clip.w <= 0 || IsHidden(flare, camera, source))
        return;
    const Vector2 place = Vector2(clip) / clip.w;
    const float beyond = std::max(std::abs(place.x), std::abs(place.y)) - 1;
    // Clip units span 2 from edge to edge, hence the doubled margin. With a margin of 0.1, a
    // source at x = 1.1 is 0.1 beyond and keeps half its strength. The lower limit keeps a zero
    // margin from dividing by zero.
    const float fade = 1 - std::clamp(beyond / std::max(flare.fadeMargin * 2, 0.001f), 0.0f, 1.0f);
    if (fade <= 0)
        return;
    const float aspect = camera.Aspect();
    const Color color = flare.color * (flare.brightness * fade);
    // The glow, then rings and discs along the line from the source through the centre.
    struct Element {
        float along, size;
        bool ring;
        float strength;
    };
    static constexpr Element Elements[] = {
        {0, 1, false, 1}, {0.4f, 0.3f, true, 0.35f}, {0.8f, 0.15f, false, 0.3f}, {1.3f, 0.4f, true, 0.25f}};
    material.SetFloat("_Ring", 0);
    for (const Element& element : Elements) {
        // 0 is the source, 1 the centre, and more lies across it: a source at x = 0.5 puts the
        // elements at 0.5, 0.3, 0.1 and -0.15.
        const Vector2 centre = place * (1 - element.along);
        const float half = flare.size * element.size;
        // Dividing the width by the aspect keeps the discs round.
        material.SetVector("_Quad", {centre, half / aspect, half});
        material.SetColor("_Color", color * element.strength);
        material.SetFloat("_Ring", element.ring ? 1.0f : 0.0f);
        if (material.Use()) {
            glDrawArrays(GL_TRIANGLES, 0, 6);
            Renderer::CountDrawCall();
        }
    }
}

const RenderPass flarePass(RenderStage::PostProcess, [](const RenderContext& context) {
    if (!context.camera || enabledFlares.empty())
        return;
    static Material material(FlareShader);
    // Has no attributes, so that arrays set up by other drawing play no part here.
    static GpuObject noVertices(GpuObject::Kind::VertexArray);
    noVertices.Create();
    glBindVertexArray(noVertices.Name());
    glEnable(GL_BLEND);
    // Adds the colour and leaves the target's alpha as it was.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    for (const LensFlare* flare : enabledFlares) {
        if (context.camera->SeesLayer(flare->GetObject()->RenderLayer()))
            DrawFlare(*flare, *context.camera, material);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
});

} // namespace

REGISTER_COMPONENT(LensFlare);

std::span<LensFlare* const> LensFlare::All()
{
    // A view of the live list: enabling or disabling a flare while walking it can invalidate the
    // span.
    return enabledFlares;
}

void LensFlare::OnEnable()
{
    enabledFlares.push_back(this);
}

void LensFlare::OnDisable()
{
    // The list holds plain pointers, so this has to run before the flare is destroyed.
    std::erase(enabledFlares, this);
}

} // namespace Orvel
