/*
 * Builds materials from costume and face settings, and finds the parts of costume and face models
 * by node name. BuildMaterials first loads the textures, then makes the materials, so a build
 * never waits on a load. Each ResolveFromNodes fills just the fields that are still empty, so
 * references that a model brought along win over a search by name. On a costume the order of the
 * fills matters: later ones read the animator and head aim set by earlier ones.
 */
#include "stage/units/loading/parts_references.h"

#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "engine/animation/animator.h"
#include "engine/animation/head_look.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "stage/units/body/ik_collider.h"
#include "stage/units/body/look_at_target.h"
#include "stage/units/loading/part_nodes.h"

namespace Orvel {
namespace {

// Writes only to an empty field, so several calls on one field form a list of fallbacks. The
// argument is worked out either way: a GetOrAddComponent passed here runs even when the field is
// already set.
template <class T>
void Fill(OptionalHandle<T>& field, const Handle<T>& found)
{
    if (!field)
        field = found;
}

template <class T>
Handle<T> ComponentAt(const PartNodes& nodes, std::string_view name)
{
    const Handle<Transform> node = nodes.Find(name);
    return node ? node->GetComponent<T>() : nullptr;
}

// All three nodes must exist before anything is added, so a model without hand IK nodes gets no
// stray triggers and a null animation.
Handle<IkColliderAnimation> MakeHandIk(const PartNodes& nodes, std::string_view hand, std::string_view area,
                                       std::string_view goal, AvatarIkGoal ikGoal, const Handle<Animator>& animator)
{
    const Handle<Transform> handNode = nodes.Find(hand);
    const Handle<Transform> areaNode = nodes.Find(area);
    const Handle<Transform> goalNode = nodes.Find(goal);
    if (!handNode || !areaNode || !goalNode)
        return nullptr;
    const auto trigger = handNode->GetOrAddComponent<TriggerVolume>();
    const auto areaTrigger = areaNode->GetOrAddComponent<TriggerVolume>();
    const auto collider = handNode->GetOrAddComponent<IkCollider>();
    collider->Setup(trigger, {areaTrigger});
    const auto animation = handNode->GetOrAddComponent<IkColliderAnimation>();
    animation->Setup(handNode, collider, ikGoal, goalNode, animator);
    return animation;
}

} // namespace

RoutineOf<BuiltMaterials> BuildMaterials(Ref<CostumeMaterialSetting> costume, Ref<FaceMaterialSetting> face)
{
    // These pointers reach into the settings objects, which the by-value Ref parameters keep alive
    // across the waits below.
    std::vector<const MaterialSettings*> all;
    if (costume) {
        for (const MaterialSettings& settings : costume->CostumeMaterials())
            all.push_back(&settings);
    }
    if (face) {
        all.push_back(&face->EyebrowMaterial());
        all.push_back(&face->FaceMaterial());
        for (const MaterialSettings& settings : face->UpperFaceMaterials())
            all.push_back(&settings);
    }

    std::map<std::string, Ref<Texture>, std::less<>> textures;
    for (const MaterialSettings* settings : all) {
        for (const MaterialTexture& texture : settings->textures) {
            if (texture.path.empty() || textures.contains(texture.path))
                continue;
            const auto load = AssetBundleSpawner::LoadAsync<Texture>(texture.path);
            co_await load;
            // A failed load is stored as null, so the same path is not tried again for the next
            // setting that names it.
            textures[texture.path] = load->IsError ? nullptr : load->Result;
        }
    }
    // Gives null for a setting without a shader and for a build that throws. The null is still
    // pushed, so costume slot 2 stays sub-mesh 2 even when slot 1 failed.
    const auto build = [&](const MaterialSettings& settings) -> Ref<Material> {
        if (settings.shader.empty())
            return nullptr;
        Ref<Material> material;
        RunGuarded(fmt::format("The material {}", settings.name), [&] {
            material = settings.Build([&](std::string_view path) {
                const auto found = textures.find(path);
                return found == textures.end() ? nullptr : found->second;
            });
        });
        return material;
    };

    BuiltMaterials built;
    if (costume) {
        for (const MaterialSettings& settings : costume->CostumeMaterials())
            built.costume.push_back(build(settings));
    }
    if (face) {
        built.eyebrow = build(face->EyebrowMaterial());
        built.face = build(face->FaceMaterial());
        for (const MaterialSettings& settings : face->UpperFaceMaterials())
            built.upperFace.push_back(build(settings));
    }
    co_return built;
}

REGISTER_COMPONENT(CostumePartsReference);
REGISTER_COMPONENT(FacePartsReference);

// A null target only clears the field; the target set before stays where it is in the scene.
void CostumePartsReference::SetTargetTransformHead(Handle<Transform> target)
{
    TargetTransform = target;
    if (target)
        target->SetParent(constrainHead, Keep::Local);
}

void CostumePartsReference::ResolveFromNodes(Orvel::CostumeBoneType boneType)
{
    const PartNodes nodes(GetTransform());
    costumeBoneType = boneType;
    Fill(root, nodes.Find(PartNodes::RootBone));
    Fill(referenceRoot, nodes.Find(PartNodes::RootBone));
    Fill(constrainHead, nodes.Find(PartNodes::AttachHead));
    Fill(constrainHandL, nodes.Find(PartNodes::AttachHandL));
    Fill(constrainHandR, nodes.Find(PartNodes::AttachHandR));
    Fill(toeL, nodes.Find(PartNodes::ToeL));
    Fill(toeR, nodes.Find(PartNodes::ToeR));
    Fill(skinnedMeshRenderer, ComponentAt<Orvel::SkinnedMeshRenderer>(nodes, PartNodes::Body));
    // Second choice, used when the body node is missing or has no skinned renderer: a child that
    // has one, inactive ones included.
    Fill(skinnedMeshRenderer, GetComponentInChildren<Orvel::SkinnedMeshRenderer>(Inactive::Include));
    Fill(animator, GetOrAddComponent<Orvel::Animator>());
    // Must follow the line above, since one animator then serves both roles. The hand IK below is
    // given this field.
    Fill(costumeAnimator, animator);

    if (!headAim) {
        headAim = GetOrAddComponent<HeadLookSolver>();
        // Before any motion plays, so that the head's rest pose is the model's own.
        headAim->SetHead(nodes.Find(PartNodes::HeadBone));
        // The solver starts switched off, and nothing in this class turns it on.
        headAim->SetEnabled(false);
    }
    // Comes after the head aim, which it is handed here. A look-at target that came with the model
    // keeps its own setup.
    if (!lookAtTarget) {
        lookAtTarget = GetOrAddComponent<Orvel::LookAtTarget>();
        lookAtTarget->SetHeadAim(headAim);
    }
    Fill(leftIkAnimation, MakeHandIk(nodes, PartNodes::HandL, PartNodes::IkAreaL, PartNodes::IkGoalL,
                                     AvatarIkGoal::LeftHand, costumeAnimator));
    Fill(rightIkAnimation, MakeHandIk(nodes, PartNodes::HandR, PartNodes::IkAreaR, PartNodes::IkGoalR,
                                      AvatarIkGoal::RightHand, costumeAnimator));
    if (colliders.empty())
        colliders = nodes.SpringColliders();
}

// Adds nothing to the model: a node or renderer that is missing leaves its field empty.
void FacePartsReference::ResolveFromNodes()
{
    const PartNodes nodes(GetTransform());
    Fill(constrainHeadset, nodes.Find(PartNodes::AttachHeadset));
    Fill(geoBase, ComponentAt<MeshRenderer>(nodes, PartNodes::GeoBase));
    Fill(geoEyeL, ComponentAt<MeshRenderer>(nodes, PartNodes::GeoEyeL));
    Fill(geoEyeR, ComponentAt<MeshRenderer>(nodes, PartNodes::GeoEyeR));
    Fill(geoEyebrow, ComponentAt<SkinnedMeshRenderer>(nodes, PartNodes::GeoEyebrow));
    Fill(geoLower, ComponentAt<SkinnedMeshRenderer>(nodes, PartNodes::GeoLower));
    Fill(geoUpper, ComponentAt<SkinnedMeshRenderer>(nodes, PartNodes::GeoUpper));
}

} // namespace Orvel
