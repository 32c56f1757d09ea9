#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <array>

namespace Orvel {

class Camera;
class MeshRenderer;

/// A mirror surface of a stage: each camera that is about to draw it first draws its reflection into a texture, which
/// the surface's material reads as "_ReflectionTex".
class MirrorReflection final : public Component {
public:
    static constexpr int32_t LayerMax = 32;

    /// The matrix that mirrors space in the plane (normal, distance).
    static Matrix4 CalculateReflectionMatrix(Vector4 plane);
    /// Moves a projection's near plane onto the clip plane, which is given in the camera's space.
    static Matrix4 CalculateObliqueMatrix(Matrix4 projection, Vector4 clipPlane);
    /// The mirror's plane, pushed out by `offset`, in the space of a camera.
    static Vector4 CameraSpacePlane(const Matrix4& worldToCamera, Vector3 position, Vector3 normal, float offset);

    void UpdateMaterialValue(std::string_view propertyName, float value);
    float GetMaterialValue(std::string_view propertyName) const;

    const Ref<RenderTexture>& ReflectionTexture() const { return m_ReflectionTexture; }
    Handle<Camera> ReflectionCamera() const { return reflectionCamera; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWillRenderObject(const Camera& current);
    void CreateMirrorObjects(const Camera& current);
    void RenderReflection(const Camera& current);

    OptionalHandle<MeshRenderer> meshRenderer;
    /// Per-pixel lights are left out of the reflection.
    bool m_DisablePixelLights = true;
    int32_t m_TextureSize = 256;
    /// How far the clip plane stands in front of the surface, so that what touches it is not cut.
    float m_ClipPlaneOffset = 0.07f;
    int32_t m_ReflectLayers = -1;
    bool useLayerCullDistances = true;
    /// Metres: the reflection leaves out what is further away.
    float layerCullDistance = 14;
    FIELDS(meshRenderer, m_DisablePixelLights, m_TextureSize, m_ClipPlaneOffset, m_ReflectLayers, useLayerCullDistances,
           layerCullDistance)

    Ref<RenderTexture> m_ReflectionTexture;
    Handle<Camera> reflectionCamera;
    int32_t m_OldReflectionTextureSize = 0;
    std::array<float, LayerMax> layerCullDistances{};
};

} // namespace Orvel
