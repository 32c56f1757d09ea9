/*
 * Draws meshes in the scene, rigid ones and ones moved by bones and blend shapes, and tells a
 * renderer when cameras begin or cease to see it. Enabled renderers stand in one list, which
 * UpdateVisibility walks in the render phase, testing their world bounds against the cameras. A
 * Draw sets the shader's values, binds the mesh and draws one slot; the skinned kind first works
 * out its bone matrices and morphed vertices and keeps them between calls. Materials stay shared
 * until GetMaterial or GetMaterials swaps in copies of the renderer's own.
 */
#include "engine/render/mesh/mesh_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace Orvel {
namespace {

constexpr std::string_view InstanceSuffix = " (Instance)";

// Plain pointers in the order of enabling; OnDisable and OnDestroy take them out.
std::vector<Renderer3D*> enabledRenderers;

const FrameHook visibilityHook(FramePhase::Render, [] { Renderer3D::UpdateVisibility(); });

// A property that holds another type counts as absent: GetFloat on one that was set as a vector
// answers 0.
template <class T>
T ValueOr(const ShaderValues& values, std::string_view property, T fallback)
{
    const auto found = values.find(property);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

// Makes a new material at each call, so two slots filled from here do not share one.
Ref<Material> DefaultMaterial()
{
    return New<Material>(StockShaders::Lit);
}

} // namespace

REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(SkinnedMeshRenderer);

void MaterialPropertyBlock::SetFloat(std::string_view property, float value)
{
    Set(property, value);
}

void MaterialPropertyBlock::SetVector(std::string_view property, glm::vec4 value)
{
    Set(property, value);
}

// Stored as a vector with red in x and alpha in w, so GetVector reads a colour back.
void MaterialPropertyBlock::SetColor(std::string_view property, Color value)
{
    SetVector(property, {value.r, value.g, value.b, value.a});
}

void MaterialPropertyBlock::SetTexture(std::string_view property, Ref<Texture> value)
{
    Set(property, std::move(value));
}

void MaterialPropertyBlock::Set(std::string_view property, ShaderValue value)
{
    SetShaderValue(values, property, std::move(value));
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const
{
    return ValueOr(values, property, 0.0f);
}

glm::vec4 MaterialPropertyBlock::GetVector(std::string_view property) const
{
    return ValueOr(values, property, glm::vec4(0));
}

// True whatever type is held, so it can hold for a property for which GetFloat answers its
// fallback.
bool MaterialPropertyBlock::HasProperty(std::string_view property) const
{
    return values.contains(property);
}

void MaterialPropertyBlock::Clear()
{
    values.clear();
}

// A view into the live list: enabling or disabling a renderer while walking it can invalidate the
// view, which is why UpdateVisibility takes a copy.
std::span<Renderer3D* const> Renderer3D::All()
{
    return enabledRenderers;
}

void Renderer3D::SetSharedMaterials(std::vector<Ref<Material>> materials)
{
    sharedMaterials = std::move(materials);
}

void Renderer3D::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    propertyBlock = block;
}

void Renderer3D::GetPropertyBlock(MaterialPropertyBlock& block) const
{
    block = propertyBlock;
}

Ref<Material> Renderer3D::SharedMaterial() const
{
    return sharedMaterials.empty() ? Ref<Material>() : sharedMaterials.front();
}

// Changes the first slot and leaves the others as they are.
void Renderer3D::SetSharedMaterial(Ref<Material> material)
{
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

Ref<Material> Renderer3D::GetMaterial()
{
    // GetMaterials returns one entry for each shared material, so without this the front of an
    // empty list would be read.
    if (sharedMaterials.empty())
        sharedMaterials.push_back(DefaultMaterial());
    return GetMaterials().front();
}

// Puts a copy of each shared material in its place, so that changing one does not touch other
// renderers. The copies are remembered, and a second call finds them in the slots and makes no
// more.
const std::vector<Ref<Material>>& Renderer3D::GetMaterials()
{
    // Drops the copies of slots that are gone and adds empty ones for new slots.
    ownMaterials.resize(sharedMaterials.size());
    for (size_t slot = 0; slot < sharedMaterials.size(); ++slot) {
        Ref<Material>& shared = sharedMaterials[slot];
        // A copy that was replaced by another shared material is made again from that one.
        if (ownMaterials[slot] && ownMaterials[slot].Get() == shared.Get())
            continue;
        // An empty slot gets a default material, so the list returned has none empty.
        ownMaterials[slot] = shared ? shared->Clone(InstanceSuffix) : DefaultMaterial();
        shared = ownMaterials[slot];
    }
    return sharedMaterials;
}

// A negative slot turns into a huge index and fails the first test. The last test turns false as
// soon as another shared material is put in the slot.
bool Renderer3D::HasOwnMaterial(int slot) const
{
    const auto index = static_cast<size_t>(slot);
    return index < ownMaterials.size() && index < sharedMaterials.size() && ownMaterials[index] &&
           ownMaterials[index].Get() == sharedMaterials[index].Get();
}

void Renderer3D::UpdateVisibility()
{
    // Callbacks may enable, disable or destroy renderers and cameras, so the walk takes a copy; a destroyed renderer's
    // memory stays until the frame ends, which lets the copy hold plain pointers. Kept between frames, so that a frame
    // allocates nothing.
    static std::vector<Renderer3D*> renderers;
    renderers.assign(enabledRenderers.begin(), enabledRenderers.end());
    // The cameras as they stand when the walk begins: a callback that moves one is answered in the next frame.
    const std::vector<CameraView>& cameras = Camera::WorldViews();
    for (Renderer3D* renderer : renderers) {
        // An earlier callback in this same walk may have destroyed it.
        if (renderer->IsDestroyed())
            continue;
        const int32_t layer = renderer->GetObject()->RenderLayer();
        const Bounds bounds = renderer->WorldBounds();
        const bool seen = Camera::AnySees(cameras, bounds, layer);
        // The callback runs on a change alone, and the flag is set before it, so a callback that
        // asks sees the new state.
        if (seen != renderer->isVisible) {
            renderer->isVisible = seen;
            renderer->visibilityChanged.Invoke(seen);
        }
    }
    // Empties the list but keeps its memory for the next frame.
    renderers.clear();
}

void Renderer3D::OnEnable()
{
    enabledRenderers.push_back(this);
}

// Out of the list before the callback runs. A renderer that was seen reports false here, as the
// walk no longer reaches it to do so.
void Renderer3D::OnDisable()
{
    std::erase(enabledRenderers, this);
    if (isVisible) {
        isVisible = false;
        visibilityChanged.Invoke(false);
    }
}

// Does nothing if OnDisable has already taken it out.
void Renderer3D::OnDestroy()
{
    std::erase(enabledRenderers, this);
}

// The cast needs the original to be a renderer too, as it is when a component is cloned into its
// own kind.
void Renderer3D::OnCloned(const Component& original)
{
    propertyBlock = static_cast<const Renderer3D&>(original).propertyBlock;
}

// Without a mesh this is an empty box at the object's own position.
Bounds MeshRenderer::WorldBounds() const
{
    const Bounds local = mesh ? mesh->bounds : Bounds();
    return local.Transformed(GetTransform()->LocalToWorld());
}

// No mesh means no slots. Draw reads the mesh without a check, so it is to be called for slots
// below this count.
int MeshRenderer::SlotCount() const
{
    return mesh ? mesh->SubMeshCount() : 0;
}

void MeshRenderer::Draw(const DrawContext& context, int slot) const
{
    context.program.Set("_ObjectToWorld", GetTransform()->LocalToWorld());
    if (mesh->Bind())
        mesh->DrawSubMesh(slot);
}

int SkinnedMeshRenderer::BlendShapeCount() const
{
    return mesh ? static_cast<int>(mesh->blendShapes.size()) : 0;
}

const std::string& SkinnedMeshRenderer::BlendShapeName(int index) const
{
    // The count is 0 without a mesh, so this test also keeps the line below from reading a null
    // one.
    if (index < 0 || index >= BlendShapeCount())
        throw std::out_of_range(fmt::format("\"{}\" has no blend shape {}", ObjectName(), index));
    return mesh->blendShapes[static_cast<size_t>(index)].name;
}

int SkinnedMeshRenderer::BlendShapeIndex(std::string_view name) const
{
    return mesh ? mesh->BlendShapeIndex(name) : -1;
}

void SkinnedMeshRenderer::OnCloned(const Component& original)
{
    Renderer3D::OnCloned(original);
    const auto& source = static_cast<const SkinnedMeshRenderer&>(original);
    bindPoses = source.bindPoses;
    localBounds = source.localBounds;
    blendShapeWeights = source.blendShapeWeights;
}

// The list of weights may be shorter than the shapes, as it grows at the first weight set; what
// lies past its end reads as 0.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    if (index < 0 || index >= BlendShapeCount())
        throw std::out_of_range(fmt::format("\"{}\" has no blend shape {}", ObjectName(), index));
    const auto slot = static_cast<size_t>(index);
    return slot < blendShapeWeights.size() ? blendShapeWeights[slot] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (index < 0 || index >= BlendShapeCount())
        throw std::out_of_range(fmt::format("\"{}\" has no blend shape {}", ObjectName(), index));
    const auto slot = static_cast<size_t>(index);
    if (blendShapeWeights.size() <= slot)
        blendShapeWeights.resize(mesh->blendShapes.size(), 0.0f);
    // Setting the weight that is already there leaves the morph as it is and saves working out and
    // sending each vertex again.
    if (blendShapeWeights[slot] != weight) {
        blendShapeWeights[slot] = weight;
        morphChanged = true;
    }
}

// An unknown name reads as 0, and setting one does nothing, whereas an index out of range throws.
float SkinnedMeshRenderer::GetBlendShapeWeight(std::string_view name) const
{
    const int index = mesh ? mesh->BlendShapeIndex(name) : -1;
    return index < 0 ? 0.0f : GetBlendShapeWeight(index);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view name, float weight)
{
    if (const int index = mesh ? mesh->BlendShapeIndex(name) : -1; index >= 0)
        SetBlendShapeWeight(index, weight);
}

// Bounds given by hand win and follow the root bone. Otherwise the mesh's own box follows this
// object, unless the renderer is to be kept current offscreen and has bones, when the box is built
// around those.
Bounds SkinnedMeshRenderer::WorldBounds() const
{
    const Handle<Transform> root = rootBone ? rootBone : GetTransform();
    if (localBounds)
        return localBounds->Transformed(root->LocalToWorld());
    const Bounds meshBounds = mesh ? mesh->bounds : Bounds();
    if (!updateWhenOffscreen || bones.empty())
        return meshBounds.Transformed(GetTransform()->LocalToWorld());
    // Around the bones, with room for the flesh on them: the mesh's smallest half size.
    Bounds around{root->Position(), Vector3(0)};
    for (const Handle<Transform>& bone : bones) {
        if (bone)
            around.Encapsulate(bone->Position());
    }
    // Half sizes of (0.5, 0.9, 0.2) widen the box by 0.2 on each side; without a mesh nothing is
    // added.
    const float flesh = std::min({meshBounds.extents.x, meshBounds.extents.y, meshBounds.extents.z});
    around.extents += Vector3(flesh);
    return around;
}

int SkinnedMeshRenderer::SlotCount() const
{
    return mesh ? mesh->SubMeshCount() : 0;
}

// Uses the same test as Draw, so the shader is built for skinning just when the bone matrices are
// going to be set.
std::string_view SkinnedMeshRenderer::Defines() const
{
    return mesh && mesh->IsSkinned() ? "#define SKINNED\n" : "";
}

// Gives each bone a matrix that takes a vertex from the mesh's space to the bone's bind space and
// from there to where the bone stands in the world.
void SkinnedMeshRenderer::UpdateSkin() const
{
    const Matrix4 self = GetTransform()->LocalToWorld();
    const size_t count = std::min(bones.size(), static_cast<size_t>(MaxBones));
    // The starting value for each bone: one that is null keeps it, and its vertices then move with
    // this object.
    skin.assign(count, self);
    // Bones without a bind pose are bound where they stood when first drawn.
    for (size_t index = bindPoses.size() + firstPoses.size(); index < count; ++index)
        firstPoses.push_back(bones[index] ? glm::inverse(bones[index]->LocalToWorld()) * self : Matrix4(1));
    // The poses recorded at the first drawing continue where the bind poses end: with 3 bind poses
    // and 5 bones, bones 3 and 4 use firstPoses 0 and 1. Such a pose undoes the bone's place at
    // that time, so the mesh looks unmoved until the bone moves.
    for (size_t index = 0; index < count; ++index) {
        const Matrix4& pose = index < bindPoses.size() ? bindPoses[index] : firstPoses[index - bindPoses.size()];
        if (const Transform* bone = bones[index].Get())
            skin[index] = bone->LocalToWorld() * pose;
    }
}

// Answers the buffer to draw from, or null when no shape has any weight and the mesh's own buffer
// will do.
const GpuObject* SkinnedMeshRenderer::UpdateMorph() const
{
    const Mesh& shape = *mesh;
    // Another mesh has other vertices, so the copy is out of date even if no weight changed.
    if (morphedMesh != &shape) {
        morphedMesh = &shape;
        morphChanged = true;
    }
    // Returning before Use leaves the copy's frame to age, so a face back at rest gives up its
    // buffer after a while.
    const bool anyWeight = std::ranges::any_of(blendShapeWeights, [](float weight) { return weight != 0; });
    if (!anyWeight)
        return nullptr;
    // Called before the test for changes, since it also notes the copy as used in this frame; a
    // new buffer is empty and has to be filled.
    if (morphed.Use())
        morphChanged = true;
    if (!morphChanged)
        return &morphed.Buffer();
    const size_t count = shape.positions.size();
    std::vector<float>& vertices = MorphedVertices::Staging();
    // Six floats for each vertex. What an earlier morph left in the shared list is overwritten in
    // full by the loop below.
    vertices.resize(count * 6);
    for (size_t vertex = 0; vertex < count; ++vertex) {
        const Vector3 normal = shape.normals.empty() ? Vector3(0, 0, -1) : shape.normals[vertex];
        std::copy_n(&shape.positions[vertex].x, 3, &vertices[vertex * 6]);
        std::copy_n(&normal.x, 3, &vertices[vertex * 6 + 3]);
    }
    // Both limits are needed, as weights set for an earlier mesh may outnumber the shapes of this
    // one.
    for (size_t index = 0; index < blendShapeWeights.size() && index < shape.blendShapes.size(); ++index) {
        // Weights run to 100 for the full shape, so 50 adds half of each delta.
        const float weight = blendShapeWeights[index] / 100.0f;
        if (weight == 0)
            continue;
        const BlendShape& blend = shape.blendShapes[index];
        const bool isWhole = blend.vertices.empty();
        for (size_t at = 0; at < blend.positionDeltas.size(); ++at) {
            // With the vertices {4, 7, 9}, the third delta goes to vertex 9, whose position begins
            // at float 54 and whose normal begins at 57.
            float* position = &vertices[(isWhole ? at : blend.vertices[at]) * 6];
            position[0] += blend.positionDeltas[at].x * weight;
            position[1] += blend.positionDeltas[at].y * weight;
            position[2] += blend.positionDeltas[at].z * weight;
        }
        // A loop of its own, since a shape may have no normal deltas at all.
        for (size_t at = 0; at < blend.normalDeltas.size(); ++at) {
            float* normal = &vertices[(isWhole ? at : blend.vertices[at]) * 6 + 3];
            normal[0] += blend.normalDeltas[at].x * weight;
            normal[1] += blend.normalDeltas[at].y * weight;
            normal[2] += blend.normalDeltas[at].z * weight;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, morphed.Buffer().Name());
    // GL copies the data during this call, so the next renderer may overwrite the shared list at
    // once.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    morphChanged = false;
    return &morphed.Buffer();
}

void SkinnedMeshRenderer::Draw(const DrawContext& context, int slot) const
{
    // The morph reads every list, so it waits until they are known to fit together.
    if (!mesh->IsIntact())
        return;
    // Bones are worked out anew for each slot drawn, as they may have moved since the last one.
    if (mesh->IsSkinned()) {
        UpdateSkin();
        context.program.Set("_Bones", std::span<const Matrix4>(skin));
        context.program.Set("_BoneCount", static_cast<float>(skin.size()));
    }
    context.program.Set("_ObjectToWorld", GetTransform()->LocalToWorld());
    // Comes before Bind, which needs the buffer made and filled to point the attributes at it.
    // With null, Bind goes back to the mesh's own positions and normals.
    const GpuObject* morph = UpdateMorph();
    if (mesh->Bind(morph))
        mesh->DrawSubMesh(slot);
}

} // namespace Orvel
