/*
 * Builds a tree of engine objects from an asset's nodes and copies it for each instance. The tree
 * is made once, on first use, and kept in `root`. A first pass walks from the root nodes down and
 * creates the objects; a second adds renderers and extras, since a skinned mesh may name bones
 * anywhere in the tree. Nodes, meshes and materials refer to each other by index, and `objects`
 * runs parallel to `nodes`, with an empty entry for a node that the walk did not reach.
 */
#include "engine/model/model_asset.h"

#include "engine/animation/animator.h"
#include "engine/animation/motion_clip.h"
#include "engine/model/gltf_import.h"
#include "engine/model/model_extras.h"
#include "engine/model/model_node.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

namespace Orvel {

namespace {

void AddRenderer(const ModelAsset& asset, const ModelNode& node, EngineObject& object,
                 std::span<const Handle<EngineObject>> objects)
{
    const Ref<Mesh>& mesh = asset.Meshes()[static_cast<size_t>(node.mesh)];
    std::vector<Ref<Material>> materials;
    for (const int slot : node.materials)
        materials.push_back(asset.Materials()[static_cast<size_t>(slot)]);
    if (!node.isSkinned) {
        const Handle<MeshRenderer> renderer = object.AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->SetSharedMaterials(std::move(materials));
        return;
    }
    const Handle<SkinnedMeshRenderer> renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterials(std::move(materials));
    // A joint outside the scene stays where the mesh was bound.
    for (const int bone : node.bones) {
        // This `object` hides the parameter of the same name. A bone without an object still gets
        // a null entry, so that bone i keeps matching `bindPoses[i]`.
        const Handle<EngineObject>& object = objects[static_cast<size_t>(bone)];
        renderer->bones.push_back(object ? object->GetTransform() : nullptr);
    }
    renderer->bindPoses = node.bindPoses;
    // Null when the first joint is outside the scene; `front()` needs the check for an empty list.
    if (!node.bones.empty())
        renderer->rootBone = renderer->bones.front();
    for (size_t shape = 0; shape < node.blendShapeWeights.size(); ++shape)
        renderer->SetBlendShapeWeight(static_cast<int>(shape), node.blendShapeWeights[shape]);
}

void AddExtras(const ModelNode& node, EngineObject& object)
{
    if (!node.extras.empty())
        object.AddComponent<ModelExtras>()->json = node.extras;
    if (node.collider) {
        const Handle<SpringBoneCollider> collider = object.AddComponent<SpringBoneCollider>();
        collider->shape = node.collider->shape;
        collider->radius = node.collider->radius;
        collider->height = node.collider->height;
        collider->center = node.collider->center;
    }
    if (node.trigger) {
        const Handle<TriggerVolume> trigger = object.AddComponent<TriggerVolume>();
        trigger->shape = node.trigger->shape;
        trigger->radius = node.trigger->radius;
        trigger->size = node.trigger->size;
        trigger->center = node.trigger->center;
    }
    if (node.chain) {
        const Handle<SpringBoneChain> chain = object.AddComponent<SpringBoneChain>();
        chain->damping = node.chain->damping;
        chain->elasticity = node.chain->elasticity;
        chain->inertia = node.chain->inertia;
        chain->radius = node.chain->radius;
    }
}

} // namespace

REGISTER_COMPONENT(ModelExtras);

ModelAsset::ModelAsset() = default;

ModelAsset::~ModelAsset()
{
    // Nothing to destroy if the template was never built, or if TakeTemplate() has handed it over.
    if (ownsTemplate && root)
        Destroy(root);
}

Ref<ModelAsset> ModelAsset::Decode(std::string_view bytes, std::string name)
{
    return GltfImport::Decode(bytes, std::move(name));
}

Handle<EngineObject> ModelAsset::Template()
{
    if (root)
        return root;
    std::vector<Handle<EngineObject>> objects(nodes.size());
    // A file with one root node is that node; with more, they stand under a root named after the file.
    const bool isOneNode = roots.size() == 1;
    // A file without root nodes also comes here as "more than one": it gives an empty object with
    // the file's name.
    root = EngineObject::CreateTemplate(isOneNode ? nodes[static_cast<size_t>(roots[0])].name : name);
    // Parents before children, in the file's order among siblings.
    std::vector<int> pending(roots.rbegin(), roots.rend());
    // `pending` is a stack, so siblings go in reversed to come out in order. With roots 0 and 3,
    // and 1 and 2 under 0, it holds 3, 0, then 3, 2, 1, and the nodes are built as 0, 1, 2, 3.
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const ModelNode& node = nodes[static_cast<size_t>(index)];
        // The parent's entry is filled by now, because children are pushed only when their parent
        // is handled.
        const Handle<Transform> parent =
            node.parent >= 0 ? objects[static_cast<size_t>(node.parent)]->GetTransform() : root->GetTransform();
        // A lone root node reuses the template object itself, and the parent worked out above goes
        // unused.
        const Handle<EngineObject> object =
            isOneNode && node.parent < 0 ? root : EngineObject::Create(node.name, parent);
        const Handle<Transform> transform = object->GetTransform();
        transform->SetLocalPosition(node.position);
        transform->SetLocalRotation(node.rotation);
        transform->SetLocalScale(node.scale);
        objects[static_cast<size_t>(index)] = object;
        pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
    }
    for (size_t index = 0; index < nodes.size(); ++index) {
        if (!objects[index])
            continue;
        if (nodes[index].mesh >= 0)
            AddRenderer(*this, nodes[index], *objects[index], objects);
        AddExtras(nodes[index], *objects[index]);
    }
    // The clips go on the top object, and a model without any gets no Animator.
    if (!clips.empty())
        root->AddComponent<Animator>()->AddClips(clips);
    return root;
}

Handle<EngineObject> ModelAsset::TakeTemplate()
{
    const Handle<EngineObject> taken = Template();
    // Cleared only after Template() has returned; `root` stays set, so later calls give the same
    // object and Instantiate() still copies it.
    ownsTemplate = false;
    return taken;
}

Handle<EngineObject> ModelAsset::Instantiate(Handle<Transform> parent)
{
    return Orvel::Instantiate(Template(), std::move(parent));
}

} // namespace Orvel
