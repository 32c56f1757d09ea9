/*
 * Finds the nodes and components of costume and face models by node name and keeps them in
 * reference components, and turns decoded material files into the settings that hold them. A
 * costume is also given components it lacks, such as its animator, head aim and hand colliders.
 * References that are already set are kept, so the lookups only close gaps, and several later
 * steps build on fields that earlier ones filled.
 */
#include "stage/units/parts_references.h"

#include "engine/animation/animator.h"
#include "engine/animation/head_look.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/model/model_asset.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "stage/units/ik_collider.h"
#include "stage/units/look_at_target.h"
#include "stage/units/part_nodes.h"

namespace Orvel {
namespace {

// Sets the field only while it is empty, so the first find wins and a second call on the same
// field acts as a fallback. The argument is worked out before the test, so a lookup that adds a
// component does so even when the field keeps its value.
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

// All three nodes are looked up before anything is added, so a model that lacks one of them gets
// no trigger or collider for that hand, and the result is null.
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

Ref<CostumeMaterialSetting> CostumeMaterialSetting::Decode(std::string_view bytes)
{
    const auto setting = New<CostumeMaterialSetting>();
    setting->costumeMaterials = ModelAsset::Decode(bytes, "CostumeMaterialSetting")->Materials();
    return setting;
}

Ref<FaceMaterialSetting> FaceMaterialSetting::Decode(std::string_view bytes)
{
    const std::vector<Ref<Material>> materials = ModelAsset::Decode(bytes, "FaceMaterialSetting")->Materials();
    const auto setting = New<FaceMaterialSetting>();
    // An index past the end gives null: with three materials in the file, the second upper face
    // entry is null, but the list still has two entries.
    const auto at = [&](size_t index) { return index < materials.size() ? materials[index] : nullptr; };
    setting->eyebrowMaterial = at(0);
    setting->faceMaterial = at(1);
    setting->upperFaceMaterials = {at(2), at(3)};
    return setting;
}

REGISTER_COMPONENT(CostumePartsReference);
REGISTER_COMPONENT(FacePartsReference);

// A null target only empties the field; the node attached before is not moved here.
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
    // Counts only when the body node gave no renderer.
    Fill(skinnedMeshRenderer, GetComponentInChildren<Orvel::SkinnedMeshRenderer>(Inactive::Include));
    Fill(animator, GetOrAddComponent<Orvel::Animator>());
    // Has to come after `animator` is filled, which it falls back on, and before the hand IK
    // below, which is handed `costumeAnimator`.
    Fill(costumeAnimator, animator);

    // A head aim that is already set keeps its own head node and enabled state; one filled in here
    // starts disabled.
    if (!headAim) {
        headAim = GetOrAddComponent<HeadLookSolver>();
        headAim->head = nodes.Find(PartNodes::HeadBone);
        headAim->SetEnabled(false);
    }
    if (!lookAtTarget) {
        lookAtTarget = GetOrAddComponent<Orvel::LookAtTarget>();
        lookAtTarget->SetHeadAim(headAim);
    }
    Fill(leftIkAnimation, MakeHandIk(nodes, PartNodes::HandL, PartNodes::IkAreaL, PartNodes::IkGoalL,
                                     AvatarIkGoal::LeftHand, costumeAnimator));
    Fill(rightIkAnimation, MakeHandIk(nodes, PartNodes::HandR, PartNodes::IkAreaR, PartNodes::IkGoalR,
                                      AvatarIkGoal::RightHand, costumeAnimator));
    // Taken whole or not at all: a single collider already in the list prevents the lookup.
    if (colliders.empty())
        colliders = nodes.SpringColliders();
}

// Adds no components, unlike the costume's, so a node the model lacks leaves its field empty.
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
