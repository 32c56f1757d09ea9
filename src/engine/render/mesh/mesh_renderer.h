#pragma once

#include "engine/reactive/event.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/scene/component.h"

namespace Orvel {

class Camera;
class Transform;

/// Values that one renderer draws with in place of its materials', without copying them.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, glm::vec4 value);
    void SetColor(std::string_view property, Color value);
    void SetTexture(std::string_view property, Ref<Texture> value);

    /// Zero or nothing for a property that the block does not hold.
    float GetFloat(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    bool IsEmpty() const { return values.empty(); }
    void Clear();

    const ShaderValues& Values() const { return values; }

private:
    void Set(std::string_view property, ShaderValue value);

    ShaderValues values;
};

/// Something that a 3D camera draws: its materials, a layer (its object's), bounds and the callbacks of being seen.
class Renderer3D : public Component {
public:
    /// The enabled renderers on active objects.
    static std::span<Renderer3D* const> All();

    /// One material a sub-mesh; the last serves the sub-meshes past the end.
    const std::vector<Ref<Material>>& SharedMaterials() const { return sharedMaterials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    /// The first, or empty.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);

    /// This renderer's own copy of its first material, made on first ask and named after the original with
    /// " (Instance)"; it becomes the shared material. Asking again gives the same copy.
    Ref<Material> GetMaterial();
    /// The same for every slot.
    const std::vector<Ref<Material>>& GetMaterials();
    /// Whether `GetMaterial` has made this slot's copy.
    bool HasOwnMaterial(int slot = 0) const;

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Copies the current block into `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    const MaterialPropertyBlock& PropertyBlock() const { return propertyBlock; }

    /// In world space.
    virtual Bounds WorldBounds() const = 0;
    /// Seen by some enabled camera this frame, whether or not anything was drawn.
    bool IsVisible() const { return isVisible; }
    /// True when some camera began to see it, false when none does any more.
    Event<bool>& OnVisibilityChanged() { return visibilityChanged; }
    /// Once each time a camera is about to draw it, before anything of the world is drawn; not in the extra passes
    /// of image effects.
    Event<const Camera&>& OnWillRender() { return willRender; }

    /// What a camera hands a renderer to draw one slot with: the slot's material is in use, with the camera's values.
    struct DrawContext {
        const Camera& camera;
        ShaderProgram& program;
    };
    /// Sets the object's own uniforms and draws one sub-mesh.
    virtual void Draw(const DrawContext& context, int slot) const = 0;
    /// How many sub-meshes it draws.
    virtual int SlotCount() const = 0;
    /// Lines of source that its shaders need, such as the skinning switch.
    virtual std::string_view Defines() const { return {}; }

    /// Each frame, after the cameras have moved: raises the visibility callbacks of every renderer from what the
    /// enabled cameras see, drawn or not.
    static void UpdateVisibility();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Component& original) override;

    /// Among transparent slots of one render queue, a higher order draws later, and distance decides within an order.
    int32_t sortingOrder = 0;
    FIELDS(sharedMaterials, sortingOrder)

private:
    std::vector<Ref<Material>> sharedMaterials;
    /// The copies that `GetMaterial` made, by slot, to give the same one again.
    std::vector<Ref<Material>> ownMaterials;
    MaterialPropertyBlock propertyBlock;
    Event<bool> visibilityChanged;
    Event<const Camera&> willRender;
    bool isVisible = false;
};

/// Draws a mesh where its object is.
class MeshRenderer : public Renderer3D {
public:
    Bounds WorldBounds() const override;
    void Draw(const DrawContext& context, int slot) const override;
    int SlotCount() const override;

    Ref<Mesh> mesh;
    FIELDS_WITH_BASE(Renderer3D, mesh)
};

/// Draws a mesh bent by bones on the GPU, and moved by weighted blend shapes.
class SkinnedMeshRenderer : public Renderer3D {
public:
    /// Bones beyond this many are drawn as if they stood at their bind pose.
    static constexpr int MaxBones = 96;

    /// From 0 to 100. An index out of range throws; a name that the mesh lacks is passed over. Setting allocates only
    /// the first time.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(std::string_view name) const;
    void SetBlendShapeWeight(std::string_view name, float weight);
    int BlendShapeCount() const;
    /// An index out of range throws.
    const std::string& BlendShapeName(int index) const;
    /// -1 when the mesh has none of that name.
    int BlendShapeIndex(std::string_view name) const;

    /// Where `bones[i]` was, seen from the mesh, when the mesh was bound: the inverse of its world matrix then, times
    /// the renderer's (glTF's inverse bind matrices). Bones past the end are bound where they stand when first drawn.
    std::vector<Matrix4> bindPoses;

    Bounds WorldBounds() const override;
    void Draw(const DrawContext& context, int slot) const override;
    int SlotCount() const override;
    std::string_view Defines() const override;
    /// Keeps the bind poses, bounds and weights, which the field list does not carry.
    void OnCloned(const Component& original) override;

    Ref<Mesh> mesh;
    /// A joint index of the mesh picks one of these.
    std::vector<Handle<Transform>> bones;
    /// The bounds follow this bone; without it, this object.
    Handle<Transform> rootBone;
    /// Around the root bone (or this object), in its space. Unset takes the mesh's.
    std::optional<Bounds> localBounds;
    /// Without `localBounds`, follows the bones for its bounds, so that it is found on screen wherever they take it.
    bool updateWhenOffscreen = false;
    FIELDS_WITH_BASE(Renderer3D, mesh, bones, rootBone, updateWhenOffscreen)

private:
    void UpdateSkin() const;
    /// Answers the buffer of morphed positions and normals, or null when no weight is set.
    const GpuObject* UpdateMorph() const;

    std::vector<float> blendShapeWeights;
    mutable std::vector<Matrix4> skin;
    mutable std::vector<Matrix4> firstPoses;
    MorphedVertices morphed;
    mutable const Mesh* morphedMesh = nullptr;
    mutable bool morphChanged = true;
};

} // namespace Orvel
