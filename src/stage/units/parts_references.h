#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "stage/units/unit_load_info.h"

#include <vector>

namespace Orvel {

class Animator;
class HeadLookSolver;
class IkColliderAnimation;
class LookAtTarget;
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpringBoneCollider;

/// Where things are on a costume model: its constraints, toes, body, animators, head aim and hand IK.
class CostumePartsReference final : public Component {
public:
    Orvel::CostumeBoneType CostumeBoneType() const { return costumeBoneType; }
    Handle<Transform> ReferenceRoot() const { return referenceRoot; }
    Handle<Transform> ConstrainHead() const { return constrainHead; }
    Handle<Transform> ConstrainHandL() const { return constrainHandL; }
    Handle<Transform> ConstrainHandR() const { return constrainHandR; }
    Handle<Transform> ToeL() const { return toeL; }
    Handle<Transform> ToeR() const { return toeR; }
    Handle<Transform> Root() const { return root; }
    Handle<Orvel::SkinnedMeshRenderer> SkinnedMeshRenderer() const { return skinnedMeshRenderer; }
    Handle<HeadLookSolver> HeadAim() const { return headAim; }
    Handle<Orvel::LookAtTarget> LookAtTarget() const { return lookAtTarget; }
    Handle<Orvel::Animator> Animator() const { return animator; }
    Handle<Orvel::Animator> CostumeAnimator() const { return costumeAnimator; }
    Handle<IkColliderAnimation> LeftIkAnimation() const { return leftIkAnimation; }
    Handle<IkColliderAnimation> RightIkAnimation() const { return rightIkAnimation; }
    const std::vector<Handle<SpringBoneCollider>>& Colliders() const { return colliders; }

    /// A target attached to the head.
    Handle<Transform> TargetTransform;
    void SetTargetTransformHead(Handle<Transform> target);

    /// For a model that came without this component: fills it from the node names, adding what the model lacks.
    void ResolveFromNodes(Orvel::CostumeBoneType boneType);

private:
    Orvel::CostumeBoneType costumeBoneType = Orvel::CostumeBoneType::Pants;
    OptionalHandle<Transform> referenceRoot;
    OptionalHandle<Transform> constrainHead;
    OptionalHandle<Transform> constrainHandL;
    OptionalHandle<Transform> constrainHandR;
    OptionalHandle<Transform> toeL;
    OptionalHandle<Transform> toeR;
    OptionalHandle<Transform> root;
    OptionalHandle<Orvel::SkinnedMeshRenderer> skinnedMeshRenderer;
    OptionalHandle<HeadLookSolver> headAim;
    OptionalHandle<Orvel::LookAtTarget> lookAtTarget;
    OptionalHandle<Orvel::Animator> animator;
    OptionalHandle<Orvel::Animator> costumeAnimator;
    OptionalHandle<IkColliderAnimation> leftIkAnimation;
    OptionalHandle<IkColliderAnimation> rightIkAnimation;
    std::vector<Handle<SpringBoneCollider>> colliders;
    FIELDS(costumeBoneType, referenceRoot, constrainHead, constrainHandL, constrainHandR, toeL, toeR, root,
           skinnedMeshRenderer, headAim, lookAtTarget, animator, costumeAnimator, leftIkAnimation, rightIkAnimation,
           colliders)
};

/// Where things are on a face model: its headset constraint and its six renderers.
class FacePartsReference final : public Component {
public:
    Handle<Transform> ConstrainHeadset() const { return constrainHeadset; }
    Handle<MeshRenderer> GeoBase() const { return geoBase; }
    Handle<MeshRenderer> GeoEyeL() const { return geoEyeL; }
    Handle<MeshRenderer> GeoEyeR() const { return geoEyeR; }
    Handle<SkinnedMeshRenderer> GeoEyebrow() const { return geoEyebrow; }
    Handle<SkinnedMeshRenderer> GeoLower() const { return geoLower; }
    Handle<SkinnedMeshRenderer> GeoUpper() const { return geoUpper; }

    /// For a model that came without this component: fills it from the node names.
    void ResolveFromNodes();

private:
    OptionalHandle<Transform> constrainHeadset;
    OptionalHandle<MeshRenderer> geoBase;
    OptionalHandle<MeshRenderer> geoEyeL;
    OptionalHandle<MeshRenderer> geoEyeR;
    OptionalHandle<SkinnedMeshRenderer> geoEyebrow;
    OptionalHandle<SkinnedMeshRenderer> geoLower;
    OptionalHandle<SkinnedMeshRenderer> geoUpper;
    FIELDS(constrainHeadset, geoBase, geoEyeL, geoEyeR, geoEyebrow, geoLower, geoUpper)
};

/// The materials of a costume's body, which the factory puts on after the model is made: a model file of materials
/// alone, in the order of the body's sub-meshes.
class CostumeMaterialSetting {
public:
    static Ref<CostumeMaterialSetting> Decode(std::string_view bytes);

    const std::vector<Ref<Material>>& CostumeMaterials() const { return costumeMaterials; }

private:
    std::vector<Ref<Material>> costumeMaterials;

public:
    FIELDS(costumeMaterials)
};

/// The materials of a face, which follow the hair style: a model file of materials alone, the eyebrows', the face's and
/// the two of the upper face.
class FaceMaterialSetting {
public:
    static Ref<FaceMaterialSetting> Decode(std::string_view bytes);

    const Ref<Material>& EyebrowMaterial() const { return eyebrowMaterial; }
    const Ref<Material>& FaceMaterial() const { return faceMaterial; }
    const std::vector<Ref<Material>>& UpperFaceMaterials() const { return upperFaceMaterials; }

private:
    Ref<Material> eyebrowMaterial;
    Ref<Material> faceMaterial;
    std::vector<Ref<Material>> upperFaceMaterials{nullptr, nullptr};

public:
    FIELDS(eyebrowMaterial, faceMaterial, upperFaceMaterials)
};

} // namespace Orvel
