#pragma once

#include "base/ref.h"
#include "engine/render/material_settings.h"
#include "engine/scene/component.h"
#include "stage/units/loading/unit_load_info.h"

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

/// The materials of a costume's body, in the order of its sub-meshes, which the factory puts on after the model is
/// made. A data asset.
class CostumeMaterialSetting {
public:
    const std::vector<MaterialSettings>& CostumeMaterials() const { return costumeMaterials; }

private:
    std::vector<MaterialSettings> costumeMaterials;

public:
    FIELDS(costumeMaterials)
};

/// The materials of a face, which follow the hair style. A data asset.
class FaceMaterialSetting {
public:
    const MaterialSettings& EyebrowMaterial() const { return eyebrowMaterial; }
    const MaterialSettings& FaceMaterial() const { return faceMaterial; }
    const std::vector<MaterialSettings>& UpperFaceMaterials() const { return upperFaceMaterials; }

private:
    MaterialSettings eyebrowMaterial;
    MaterialSettings faceMaterial;
    std::vector<MaterialSettings> upperFaceMaterials;

public:
    FIELDS(eyebrowMaterial, faceMaterial, upperFaceMaterials)
};

/// Materials built from settings, with the pictures that they name.
struct BuiltMaterials {
    std::vector<Ref<Material>> costume;
    Ref<Material> eyebrow;
    Ref<Material> face;
    std::vector<Ref<Material>> upperFace;
};

/// Loads the pictures of the settings, then builds their materials. A setting without a shader gives an empty slot,
/// which keeps the model's own material.
RoutineOf<BuiltMaterials> BuildMaterials(Ref<CostumeMaterialSetting> costume, Ref<FaceMaterialSetting> face);

} // namespace Orvel
