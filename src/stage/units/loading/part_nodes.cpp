/*
 * Finds a model's nodes by name and fits its hair and skirts with spring physics according to name
 * prefixes. PartNodes walks the tree once in its constructor, so nodes added later are not found.
 * PrepareSpringBones does its own walks and needs no PartNodes object; it alters the model by
 * adding components.
 */
#include "stage/units/loading/part_nodes.h"

#include "engine/animation/spring_bone.h"
#include "engine/scene/engine_object.h"
#include "stage/units/body/spring_bone_controller.h"

namespace Orvel {
namespace {

const std::vector<std::string> HairColliderNames{"SpringCollider_Head", "SpringCollider_Neck", "SpringCollider_Chest"};
const std::vector<std::string> SkirtColliderNames{"SpringCollider_UpperLeg_L", "SpringCollider_UpperLeg_R",
                                                  "SpringCollider_LowerLeg_L", "SpringCollider_LowerLeg_R"};

} // namespace

PartNodes::PartNodes(const Handle<Transform>& root)
{
    if (!root)
        return;
    inOrder = root->GetComponentsInChildren<Transform>(Inactive::Include);
    // try_emplace leaves an existing entry alone, so the first node of a name wins. Later
    // namesakes remain in inOrder, where SpringColliders still sees them.
    for (const Handle<Transform>& node : inOrder)
        byName.try_emplace(node->ObjectName(), node);
}

Handle<Transform> PartNodes::Find(std::string_view name) const
{
    if (const auto found = byName.find(name); found != byName.end())
        return found->second;
    // The face's meshes may be named like their fields, or with a capital.
    if (name.starts_with("geo")) {
        // The exact spelling has been tried first; then "geoEyeL" is looked up as "GeoEyeL". It
        // does not work the other way round: asking for "GeoEyeL" will not find "geoEyeL".
        if (const auto found = byName.find("G" + std::string(name.substr(1))); found != byName.end())
            return found->second;
    }
    return nullptr;
}

std::vector<Handle<SpringBoneCollider>> PartNodes::SpringColliders() const
{
    std::vector<Handle<SpringBoneCollider>> colliders;
    for (const Handle<Transform>& node : inOrder) {
        // Although the method is const, it can add components to the model's nodes.
        if (node->ObjectName().starts_with(SpringColliderPrefix))
            colliders.push_back(node->GetOrAddComponent<SpringBoneCollider>());
    }
    return colliders;
}

void PrepareSpringBones(const Handle<Transform>& root)
{
    if (!root)
        return;
    for (const Handle<Transform>& node : root->GetComponentsInChildren<Transform>(Inactive::Include)) {
        const std::string& name = node->ObjectName();
        // "Hair_Front_1" starts a chain; "Hair_Front_2" and "Hair_Front_11" do not, since neither
        // ends in "_1".
        const bool isChainRoot =
            (name.starts_with(PartNodes::HairChainPrefix) || name.starts_with(PartNodes::SkirtChainPrefix)) &&
            name.ends_with("_1");
        if (isChainRoot && !node->GetComponent<SpringBoneChain>())
            node->AddComponent<SpringBoneChain>();
    }
    // This second walk has to follow the first, so that it covers the chains just added as well as
    // those the model already had. A chain that has a reference keeps it, and one with neither
    // prefix gets none.
    for (const Handle<SpringBoneChain>& chain : root->GetComponentsInChildren<SpringBoneChain>(Inactive::Include)) {
        if (chain->GetComponent<SpringBoneColliderReference>())
            continue;
        const std::string& name = chain->ObjectName();
        if (name.starts_with(PartNodes::HairChainPrefix))
            chain->AddComponent<SpringBoneColliderReference>()->Setup(chain, HairColliderNames);
        else if (name.starts_with(PartNodes::SkirtChainPrefix))
            chain->AddComponent<SpringBoneColliderReference>()->Setup(chain, SkirtColliderNames);
    }
}

} // namespace Orvel
