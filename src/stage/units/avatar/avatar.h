#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "masterdata/units/model_resource.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvel {

class Animator;
class Avatar;
class AvatarPool;
struct BuiltMaterials;
class CostumePartsReference;
class EyeController;
class FacePartsReference;
class FacialAction;
class FakeShadow;
class LookAtTarget;
class SpringBoneCollider;
class SpringBoneController;
class TimelineDirector;
struct ChangeHandAccessoryMessage;
enum class AccessoryHandType : int32_t;
struct FixedCameraMessage;

/// The current set-up of one avatar: its ids and the components of its parts, registered in the `AvatarContext` by
/// stage position.
class AvatarInfo {
public:
    AvatarInfo(int avatarId, int costumeId, float scale, Handle<EngineObject> faceObject,
               Handle<EngineObject> costumeObject, Handle<Transform> hairTransform, Orvel::BodyType bodyType);

    /// Finds the components on the face and costume objects.
    void GetComponents();
    /// Forgets the avatar and every part; ids, scale and body type stay.
    void Clear();
    void ActiveFaceAnimator(bool isActive);

    Handle<Avatar> avatar;
    int32_t positionIndex = 0;
    int avatarId = 0;
    int costumeId = 0;
    Handle<FacePartsReference> facePartsReference;
    Handle<CostumePartsReference> costumePartsReference;
    Handle<EyeController> eyeController;
    Handle<FacialAction> facialAction;
    Handle<EngineObject> faceParts;
    Handle<EngineObject> costumeParts;
    Handle<Transform> hair;
    Handle<Animator> faceAnimator;
    /// The character's height correction.
    float scale = 1;
    Orvel::BodyType bodyType{};
};

/// One pooled idol model: the parts that the factory puts on it, its accessories, the offsets that timelines give it,
/// its spring bones, look-at and shadows. Returning it to the pool clears and destroys everything attached.
class Avatar final : public Component {
public:
    static constexpr float SlenderBodyValue = 100;

    void SetAvatarInfo(Ref<AvatarInfo> info);
    /// Registers the info at that stage position. It requires an info.
    void SetupPosition(int32_t positionIndex, bool hasShadow);
    void RegisterAvatarContext();
    void SetCreateGuid(std::string id) { createGuid = std::move(id); }

    void SetupAccessory(Handle<Transform> accessory, AttachmentTarget attachmentTarget);
    void DeleteAccessories();
    void ChangeHandAccessory(Handle<Transform> accessory, AccessoryHandType handType);
    void AddHeadAccessory(Handle<Transform> accessory);
    void OnChangeHandAccessory(const ChangeHandAccessoryMessage& message);

    /// From the costume's material setting; an empty slot keeps the model's own material.
    void SetCostumeMaterial(const BuiltMaterials& setting);
    /// From the face's material setting; the eyes keep theirs.
    void SetFaceMaterial(const BuiltMaterials& setting);
    void CleanupMaterials();
    void ChangeToFlatScale();

    void SetEnableSpringBoneUpdate(bool enabled, float delaySeconds);
    void SetIsLookAtCamera(bool isDisable);
    void OnFixedCameraMessage(bool isFixed);
    void StartAnimationOffsetMessage(Vector3 offset);
    void EndAnimationOffsetMessage();

    void SetupTimelineDirector(const std::string& name, Handle<TimelineDirector> director);
    void DeleteTimelineDirectors();
    void OnFinish(Handle<TimelineDirector> director);
    void SetOnAnimationFinish(std::function<void()> action) { onAnimationFinish = std::move(action); }

    void ReturnPool();
    void BeforeReturnPool();
    void ClearAttachedInstance();
    void DeleteOutOfControlCostume();

    bool IsInUse() const { return !createGuid.empty(); }
    bool IsActiveTransformOffset() const;
    static Handle<Orvel::AvatarPool> AvatarPool();

    const std::string& CreateGuid() const { return createGuid; }
    int32_t PositionIndex() const { return positionIndex; }
    const Ref<Orvel::AvatarInfo>& AvatarInfo() const { return avatarInfo; }
    const Handle<Orvel::CostumePartsReference>& CostumePartsReference() const { return costumePartsReference; }
    const Handle<Orvel::FacePartsReference>& FacePartsReference() const { return facePartsReference; }
    Handle<Orvel::FacialAction> FacialAction() const { return facialAction; }
    Handle<Orvel::EyeController> EyeController() const { return eyeController; }
    Handle<Orvel::LookAtTarget> LookAtTarget() const { return lookAtTarget; }
    Handle<Animator> RootAnimator() const { return rootAnimator; }
    Handle<Orvel::SpringBoneController> SpringBoneController() const { return springBoneController; }
    Handle<SpringBoneCollider> ForCameraCollider() const { return forCameraCollider; }
    const std::vector<Handle<Transform>>& HandAccessories() const { return handAccessories; }
    const std::vector<Handle<Transform>>& HeadAccessories() const { return headAccessories; }
    const std::map<std::string, Handle<TimelineDirector>>& TimelineDirectors() const { return timelineDirectors; }
    bool DisableLookAtTarget() const { return disableLookAtTarget; }
    bool IsDisableLookAtCamera() const { return isDisableLookAtCamera; }
    Vector3 CurrentTransformOffset() const { return currentTransformOffset; }
    Handle<FakeShadow> FakeShadowL() const { return fakeShadowL; }
    Handle<FakeShadow> FakeShadowR() const { return fakeShadowR; }

    int AvatarId = 0;
    int CostumeId = 0;
    Handle<EngineObject> FaceParts;
    Handle<EngineObject> CostumeParts;
    Handle<Animator> FaceAnimator;
    /// Keeps it from the pool on a destroy message of another load. Cleared whenever it returns.
    bool DontReturnOnDestroyAvatarMessage = false;

    void OnWake() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    OptionalHandle<Animator> rootAnimator;
    OptionalHandle<FakeShadow> fakeShadowL;
    OptionalHandle<FakeShadow> fakeShadowR;
    OptionalHandle<Orvel::SpringBoneController> springBoneController;
    std::string shadowObjectLeftPrefix = "Left";
    std::string shadowObjectRightPrefix = "Right";
    /// Read by the stage cameras, which keep out of it.
    OptionalHandle<SpringBoneCollider> forCameraCollider;
    FIELDS(rootAnimator, fakeShadowL, fakeShadowR, springBoneController, shadowObjectLeftPrefix,
           shadowObjectRightPrefix, forCameraCollider)

    int32_t positionIndex = 0;
    std::vector<Handle<Transform>> handAccessories;
    Handle<Orvel::CostumePartsReference> costumePartsReference;
    Ref<Orvel::AvatarInfo> avatarInfo;
    std::vector<Handle<Transform>> headAccessories;
    std::map<std::string, Handle<TimelineDirector>> timelineDirectors;
    std::map<const void*, Subscription> finishSubscriptions;
    Handle<Transform> transformCache;
    Handle<Orvel::FacePartsReference> facePartsReference;
    Handle<Orvel::EyeController> eyeController;
    Handle<Orvel::LookAtTarget> lookAtTarget;
    std::function<void()> onAnimationFinish;
    Handle<Orvel::FacialAction> facialAction;
    Vector3 currentTransformOffset{0};
    bool disableLookAtTarget = false;
    bool isDisableLookAtCamera = false;
    /// Of the load that uses it; empty while it is free.
    std::string createGuid;
};

} // namespace Orvel
