/*
 * Renders a mirrored view of the scene for a camera that is about to draw the surface. The
 * renderer's callback leads through a guard against nesting to RenderReflection, which sets up a
 * private camera, renders it into a texture and hands that to the surface's materials. The matrix
 * helpers supply the mirrored view and a projection clipped at the mirror. Camera and texture are
 * made on first use and dropped on disabling, and global render settings changed for the pass are
 * put back after it.
 */
#include "stage/graphics/mirror_reflection.h"

#include "engine/render/camera.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"

namespace Orvel {
namespace {

/// Shared by every mirror, so that a mirror seen in another's reflection is not reflected again.
bool isInsideRendering = false;

// Zero stays zero, so a clip plane with no tilt along an axis picks the middle of that axis in
// CalculateObliqueMatrix.
float Sign(float value)
{
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

} // namespace

// Maps p to p - 2(n·p + w)n, so the normal must have unit length. For a floor at height 2 the
// plane is (0, 1, 0, -2), and a point at height 5 lands at -5 + 4 = -1, as far below the floor as
// it was above.
Matrix4 MirrorReflection::CalculateReflectionMatrix(Vector4 plane)
{
    const auto [x, y, z, w] = std::array{plane.x, plane.y, plane.z, plane.w};
    Matrix4 m(1);
    // Columns first: m[column][row].
    m[0] = {1 - 2 * x * x, -2 * y * x, -2 * z * x, 0};
    m[1] = {-2 * x * y, 1 - 2 * y * y, -2 * z * y, 0};
    m[2] = {-2 * x * z, -2 * y * z, 1 - 2 * z * z, 0};
    m[3] = {-2 * w * x, -2 * w * y, -2 * w * z, 1};
    return m;
}

Matrix4 MirrorReflection::CalculateObliqueMatrix(Matrix4 projection, Vector4 clipPlane)
{
    // The corner of the far plane on the side the clip plane faces, taken back from clip space to
    // camera space.
    const Vector4 q = glm::inverse(projection) * Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1, 1);
    // Scaled so that the corner's dot product with the plane is 2, which keeps that corner on the
    // far plane after the third row is replaced.
    const Vector4 c = clipPlane * (2.0f / glm::dot(clipPlane, q));
    // Index 2 is the third row and 3 the fourth. The near plane is where their sum is zero, so
    // making the sum equal to `c` puts the near plane on the clip plane.
    for (int column = 0; column < 4; ++column)
        projection[column][2] = c[column] - projection[column][3];
    return projection;
}

// With an identity matrix, position (0, 0, -5), normal (0, 0, 1) and offset 0.07, the point is at
// z = -4.93 and the plane is (0, 0, 1, 4.93). The normal is transformed with w = 0, so that the
// camera's translation does not affect it.
Vector4 MirrorReflection::CameraSpacePlane(const Matrix4& worldToCamera, Vector3 position, Vector3 normal, float offset)
{
    const Vector3 point = Vector3(worldToCamera * Vector4(position + normal * offset, 1));
    Vector3 direction = Vector3(worldToCamera * Vector4(normal, 0));
    // A normal too short to normalise becomes zero, which avoids dividing by almost nothing.
    direction = glm::length(direction) > 0.00001f ? glm::normalize(direction) : Vector3(0);
    return {direction, -glm::dot(point, direction)};
}

// Writes to the shared material, so other users of that material see the value too. Without a
// renderer or material nothing happens.
void MirrorReflection::UpdateMaterialValue(std::string_view propertyName, float value)
{
    if (meshRenderer && meshRenderer->SharedMaterial())
        meshRenderer->SharedMaterial()->SetFloat(propertyName, value);
}

// Returns 0 when there is no material, which a caller cannot tell from a stored 0.
float MirrorReflection::GetMaterialValue(std::string_view propertyName) const
{
    return meshRenderer && meshRenderer->SharedMaterial() ? meshRenderer->SharedMaterial()->GetFloat(propertyName) : 0;
}

void MirrorReflection::OnWake()
{
    if (meshRenderer)
        meshRenderer->OnWillRender().Subscribe(this, [this](const Camera& camera) { OnWillRenderObject(camera); });
}

// The distances are copied here, so a new layerCullDistance takes effect at the next enabling.
void MirrorReflection::OnEnable()
{
    layerCullDistances.fill(layerCullDistance);
}

// The camera's object was created by this component and is destroyed with it. Clearing both
// members makes CreateMirrorObjects build them again at the next reflection.
void MirrorReflection::OnDisable()
{
    m_ReflectionTexture = nullptr;
    if (reflectionCamera)
        DestroyImmediate(reflectionCamera->GetObject());
    reflectionCamera = nullptr;
}

void MirrorReflection::OnWillRenderObject(const Camera& current)
{
    if (!IsActiveAndEnabled() || !meshRenderer || !meshRenderer->SharedMaterial() || !meshRenderer->IsEnabled() ||
        isInsideRendering)
        return;
    isInsideRendering = true;
    try {
        RenderReflection(current);
    } catch (...) {
        // If the flag stayed set after an exception, no mirror would render a reflection again.
        isInsideRendering = false;
        throw;
    }
    isInsideRendering = false;
}

void MirrorReflection::RenderReflection(const Camera& current)
{
    CreateMirrorObjects(current);
    const Vector3 position = GetTransform()->Position();
    const Vector3 normal = GetTransform()->Up();
    // A surface at height 2 facing up with an offset of 0.07 gives -2.07, so the mirroring plane
    // lies at 2.07.
    const float d = -glm::dot(normal, position) - m_ClipPlaneOffset;

    const int oldPixelLightCount = RenderSettings::PixelLightCount();
    if (m_DisablePixelLights)
        RenderSettings::PixelLightCount() = 0;

    Camera& camera = *reflectionCamera;
    // Copied for each pass, because the one reflection camera serves whichever camera is looking.
    camera.clear = current.clear;
    camera.backgroundColor = current.backgroundColor;
    camera.farClip = current.farClip;
    camera.nearClip = current.nearClip;
    camera.orthographic = current.orthographic;
    camera.fieldOfView = current.fieldOfView;
    camera.fitWidthAspect = current.fitWidthAspect;
    camera.SetAspect(current.Aspect());
    camera.orthographicSize = current.orthographicSize;
    if (useLayerCullDistances)
        camera.layerCullDistances = layerCullDistances;
    camera.layerCullSpherical = useLayerCullDistances;

    const Matrix4 reflection = CalculateReflectionMatrix({normal, d});
    const Vector3 eye = current.GetTransform()->Position();
    const Vector3 reflectedEye = Vector3(reflection * Vector4(eye, 1));
    // The world is mirrored first and then seen through the viewer's own camera. Mirroring
    // reverses the winding of triangles, hence invertCulling below.
    camera.SetViewMatrix(current.ViewMatrix() * reflection);
    // Reads the view matrix set just above, so these two lines cannot change places.
    const Vector4 clipPlane = CameraSpacePlane(camera.ViewMatrix(), position, normal, m_ClipPlaneOffset);
    camera.SetProjectionMatrix(CalculateObliqueMatrix(current.ProjectionMatrix(), clipPlane));

    camera.cullingMask = m_ReflectLayers;
    camera.targetTexture = m_ReflectionTexture;
    camera.invertCulling = true;
    camera.GetTransform()->SetPosition(reflectedEye);
    const Vector3 euler = current.GetTransform()->EulerAngles();
    camera.GetTransform()->SetEulerAngles({0, euler.y, euler.z});
    RenderSettings::Fog& fog = RenderSettings::CurrentFog();
    // Fog is a global setting: it is off for this pass alone, and its former value returns before
    // the viewer's camera goes on drawing.
    const bool wasFogOn = std::exchange(fog.enabled, false);
    camera.Render();
    fog.enabled = wasFogOn;
    camera.GetTransform()->SetPosition(eye);
    camera.invertCulling = false;

    for (const Ref<Material>& material : meshRenderer->SharedMaterials()) {
        if (material)
            material->SetTexture("_ReflectionTex", m_ReflectionTexture);
    }
    RenderSettings::PixelLightCount() = oldPixelLightCount;
}

// The texture is remade when its size setting changes, while the camera is kept. That camera is
// disabled because RenderReflection calls Render on it explicitly.
void MirrorReflection::CreateMirrorObjects(const Camera& current)
{
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        m_ReflectionTexture = New<RenderTexture>(m_TextureSize, m_TextureSize);
        m_ReflectionTexture->name = fmt::format("__MirrorReflection{}", InstanceId());
        m_OldReflectionTextureSize = m_TextureSize;
    }
    if (reflectionCamera)
        return;
    const Handle<EngineObject> object =
        EngineObject::Create(fmt::format("Mirror Refl Camera id{} for {}", InstanceId(), current.InstanceId()));
    reflectionCamera = object->AddComponent<Camera>();
    reflectionCamera->SetEnabled(false);
    object->GetTransform()->SetPosition(GetTransform()->Position());
    object->GetTransform()->SetRotation(GetTransform()->Rotation());
}

REGISTER_COMPONENT(MirrorReflection);

} // namespace Orvel
