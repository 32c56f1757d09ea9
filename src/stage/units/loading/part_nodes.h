#pragma once

#include "engine/scene/handle.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

class SpringBoneChain;
class SpringBoneCollider;
class Transform;

/// The nodes of a part model by name, and the names that a model without our components must carry.
class PartNodes {
public:
    static constexpr std::string_view RootBone = "Root";
    static constexpr std::string_view HeadBone = "Head";
    static constexpr std::string_view HandL = "Hand_L";
    static constexpr std::string_view HandR = "Hand_R";
    static constexpr std::string_view ToeL = "Toe_L";
    static constexpr std::string_view ToeR = "Toe_R";
    static constexpr std::string_view AttachHead = "Attach_Head";
    static constexpr std::string_view AttachHandL = "Attach_Hand_L";
    static constexpr std::string_view AttachHandR = "Attach_Hand_R";
    static constexpr std::string_view AttachHeadset = "Attach_Headset";
    static constexpr std::string_view Body = "Body";
    static constexpr std::string_view IkGoalL = "IkGoal_L";
    static constexpr std::string_view IkGoalR = "IkGoal_R";
    static constexpr std::string_view IkAreaL = "IkArea_L";
    static constexpr std::string_view IkAreaR = "IkArea_R";
    static constexpr std::string_view GeoBase = "geoBase";
    static constexpr std::string_view GeoEyeL = "geoEyeL";
    static constexpr std::string_view GeoEyeR = "geoEyeR";
    static constexpr std::string_view GeoEyebrow = "geoEyebrow";
    static constexpr std::string_view GeoUpper = "geoUpper";
    static constexpr std::string_view GeoLower = "geoLower";
    /// The root nodes of a costume and a face, whose extras say what the model is.
    static constexpr std::string_view CostumeRoot = "Costume";
    static constexpr std::string_view FaceRoot = "Face";
    static constexpr std::string_view SpringColliderPrefix = "SpringCollider_";
    static constexpr std::string_view HairChainPrefix = "Hair_";
    static constexpr std::string_view SkirtChainPrefix = "Skirt_";

    /// Every node under `root`, itself included, active or not. Of two of one name the first counts.
    explicit PartNodes(const Handle<Transform>& root);

    /// The face's meshes, "geoBase" and the like, may also be written with a capital.
    Handle<Transform> Find(std::string_view name) const;
    /// The colliders on the "SpringCollider_" nodes, each given one when it has none.
    std::vector<Handle<SpringBoneCollider>> SpringColliders() const;

private:
    std::map<std::string, Handle<Transform>, std::less<>> byName;
    std::vector<Handle<Transform>> inOrder;
};

/// Makes a spring chain of every "Hair_<name>_1" and "Skirt_<k>_1" node under `root` that is none yet, and gives each
/// chain that lacks one a collider reference: hair keeps off the head, neck and chest, a skirt off the legs.
void PrepareSpringBones(const Handle<Transform>& root);

} // namespace Orvel
