/*
 * Builds up and strips down a pooled avatar around one shared info object. `SetAvatarInfo` copies
 * the info's handles into the avatar and wires them to its shadows, spring bones and look-at
 * target; `SetupPosition` then registers that same info in the `AvatarContext`, through which
 * timeline messages find their way back to the avatar's methods. Accessories, materials and
 * timeline directors come on top. `BeforeReturnPool` takes it all down through
 * `ClearAttachedInstance`, but only while a create guid marks the avatar as in use. An offset set
 * by message is applied once, in the late update.
 */
#include "stage/units/avatar/avatar.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/animation/animator.h"
#include "engine/animation/head_look.h"
#include "engine/reactive/broker.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "messages/timeline_messages.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/body/fake_shadow.h"
#include "stage/units/body/look_at_target.h"
#include "stage/units/body/spring_bone_controller.h"
#include "stage/units/face/eye_controller.h"
#include "stage/units/face/facial_action.h"
#include "stage/units/loading/parts_references.h"

namespace Orvel {
namespace {

constexpr float SameOffsetSquared = 1e-10f;

void Attach(const Handle<Transform>& child, const Handle<Transform>& parent)
{
    // With either end missing, the child stays under its present parent.
    if (child && parent)
        child->SetParent(parent, Keep::Local);
}

/// A slot that the setting leaves empty keeps the material that the model came with.
void PutMaterials(Renderer3D& renderer, const std::vector<Ref<Material>>& wanted)
{
    // Works on a copy of the renderer's list, which is put back whole. Two wanted slots {A, empty}
    // on a model with three give A, old second, old third; four wanted on a model with two
    // lengthen the list to four.
    std::vector<Ref<Material>> materials = renderer.SharedMaterials();
    materials.resize(std::max(materials.size(), wanted.size()));
    for (size_t slot = 0; slot < wanted.size(); ++slot) {
        if (wanted[slot])
            materials[slot] = wanted[slot];
    }
    renderer.SetSharedMaterials(std::move(materials));
}

} // namespace

REGISTER_COMPONENT(Avatar);

AvatarInfo::AvatarInfo(int avatarId, int costumeId, float scale, Handle<EngineObject> faceObject,
                       Handle<EngineObject> costumeObject, Handle<Transform> hairTransform, Orvel::BodyType bodyType)
    : avatarId(avatarId),
      costumeId(costumeId),
      faceParts(faceObject),
      costumeParts(costumeObject),
      hair(hairTransform),
      scale(scale),
      bodyType(bodyType)
{
    // The handles must be found here, since `Avatar::SetAvatarInfo` only copies them and does not
    // search the objects again.
    GetComponents();
}

void AvatarInfo::GetComponents()
{
    if (faceParts) {
        facePartsReference = faceParts->GetComponent<FacePartsReference>();
        faceAnimator = faceParts->GetComponent<Animator>();
        facialAction = faceParts->GetComponent<FacialAction>();
        eyeController = faceParts->GetComponent<EyeController>();
    }
    if (costumeParts)
        costumePartsReference = costumeParts->GetComponent<CostumePartsReference>();
}

// The info is shared with the `AvatarContext`, so it is emptied in place: another holder then
// finds null handles instead of the parts of an avatar that has gone back.
void AvatarInfo::Clear()
{
    avatar = nullptr;
    facePartsReference = nullptr;
    costumePartsReference = nullptr;
    eyeController = nullptr;
    facialAction = nullptr;
    faceParts = nullptr;
    costumeParts = nullptr;
    hair = nullptr;
    faceAnimator = nullptr;
}

void AvatarInfo::ActiveFaceAnimator(bool isActive)
{
    if (faceAnimator)
        faceAnimator->SetEnabled(isActive);
}

Handle<AvatarPool> Avatar::AvatarPool()
{
    return ComponentLocator::Get<Orvel::AvatarPool>();
}

bool Avatar::IsActiveTransformOffset() const
{
    return glm::dot(currentTransformOffset, currentTransformOffset) >= SameOffsetSquared;
}

void Avatar::OnWake()
{
    // At once rather than in the first frame: a model whose parts are loaded already is put together as it is rented.
    if (!rootAnimator)
        rootAnimator = GetComponent<Animator>();
    if (!springBoneController)
        springBoneController = GetComponent<Orvel::SpringBoneController>();
    // Inactive children are searched too, as a shadow may be switched off. The first name that
    // begins with the prefix wins, and a shadow assigned beforehand is kept.
    for (const Handle<FakeShadow>& shadow : GetComponentsInChildren<FakeShadow>(Inactive::Include)) {
        if (!fakeShadowL && shadow->ObjectName().starts_with(shadowObjectLeftPrefix))
            fakeShadowL = shadow;
        if (!fakeShadowR && shadow->ObjectName().starts_with(shadowObjectRightPrefix))
            fakeShadowR = shadow;
    }
    // While `SetIsLookAtCamera` has turned the look-at off, or the avatar is inactive, the message
    // is dropped whole, so `disableLookAtTarget` keeps its earlier value too.
    Broker::Receive<FixedCameraMessage>()
        .Where([this] { return IsActiveInHierarchy() && !isDisableLookAtCamera; })
        .Subscribe(this, [this](const FixedCameraMessage& message) { OnFixedCameraMessage(message.IsFixed); });
}

void Avatar::OnEnable()
{
    transformCache = GetTransform();
    if (costumePartsReference && costumePartsReference->HeadAim())
        costumePartsReference->HeadAim()->SetEnabled(true);
}

void Avatar::OnLateUpdate()
{
    if (!IsActiveTransformOffset())
        return;
    // The offset is spent in one frame: zeroing it keeps the next late update from adding it a
    // second time.
    transformCache->SetLocalPosition(transformCache->LocalPosition() + currentTransformOffset);
    currentTransformOffset = Vector3(0);
}

void Avatar::SetAvatarInfo(Ref<Orvel::AvatarInfo> info)
{
    avatarInfo = info;
    info->avatar = this;
    GetObject()->SetName(std::to_string(info->avatarId));
    AvatarId = info->avatarId;
    CostumeId = info->costumeId;
    FaceParts = info->faceParts;
    CostumeParts = info->costumeParts;
    facePartsReference = info->facePartsReference;
    costumePartsReference = info->costumePartsReference;
    FaceAnimator = info->faceAnimator;
    if (CostumeParts)
        CostumeParts->GetTransform()->SetLocalScale(Vector3(info->scale));
    facialAction = info->facialAction;
    eyeController = info->eyeController;
    lookAtTarget = costumePartsReference ? costumePartsReference->LookAtTarget() : nullptr;
    if (springBoneController)
        springBoneController->BindSpringBoneColliders(false);
    if (fakeShadowL && costumePartsReference)
        fakeShadowL->SetToe(costumePartsReference->ToeL());
    if (fakeShadowR && costumePartsReference)
        fakeShadowR->SetToe(costumePartsReference->ToeR());
    if (info->bodyType == BodyType::Slender && costumePartsReference && costumePartsReference->SkinnedMeshRenderer()) {
        const auto body = costumePartsReference->SkinnedMeshRenderer();
        for (int index = 0; index < body->BlendShapeCount(); ++index)
            body->SetBlendShapeWeight(index, SlenderBodyValue);
    }
    // Last, because it spares whichever costume `costumePartsReference` names, and that must be
    // the new one by now.
    DeleteOutOfControlCostume();
}

void Avatar::DeleteOutOfControlCostume()
{
    const auto costumes = GetComponentsInChildren<Orvel::CostumePartsReference>(Inactive::Include);
    if (costumes.size() < 2)
        return;
    // Whatever is not the current costume goes, such as an old one still under the avatar; with no
    // current costume, that means each of them.
    for (const auto& costume : costumes) {
        if (costume != costumePartsReference)
            Destroy(costume->GetObject());
    }
}

void Avatar::SetupPosition(int32_t index, bool hasShadow)
{
    if (!avatarInfo)
        throw NullReferenceError("The avatar has no info to place.");
    positionIndex = index;
    avatarInfo->positionIndex = index;
    // One that its scene has not taken comes up from far below the stage, to stand where its timelines put it.
    const Handle<Orvel::AvatarPool> pool = AvatarPool();
    if (GetTransform()->Parent() == pool->GetTransform())
        GetTransform()->SetParent(pool->StageRoot(), Keep::Local);
    AvatarContext::Instance()->Register(index, avatarInfo);
    if (fakeShadowL)
        fakeShadowL->SetActive(hasShadow);
    if (fakeShadowR)
        fakeShadowR->SetActive(hasShadow);
}

// Puts the info back at the last position set, replacing what stands there. Before any
// `SetupPosition`, and after a clearing, that is position 0.
void Avatar::RegisterAvatarContext()
{
    if (avatarInfo)
        AvatarContext::Instance()->Register(positionIndex, avatarInfo);
}

void Avatar::SetupAccessory(Handle<Transform> accessory, AttachmentTarget attachmentTarget)
{
    // Old accessories go even when there is no costume to carry the new one, which is then not
    // recorded in either list.
    DeleteAccessories();
    if (!costumePartsReference)
        return;
    switch (attachmentTarget) {
    case AttachmentTarget::LeftHand:
        handAccessories.push_back(accessory);
        Attach(accessory, costumePartsReference->ConstrainHandL());
        break;
    case AttachmentTarget::RightHand:
        handAccessories.push_back(accessory);
        Attach(accessory, costumePartsReference->ConstrainHandR());
        break;
    case AttachmentTarget::BothHands: {
        handAccessories.push_back(accessory);
        Attach(accessory, costumePartsReference->ConstrainHandL());
        // One transform cannot hang from two parents, so the right hand gets a copy. Both are
        // recorded, so that `DeleteAccessories` destroys both.
        const Handle<Transform> copy = Instantiate(accessory);
        handAccessories.push_back(copy);
        Attach(copy, costumePartsReference->ConstrainHandR());
        break;
    }
    case AttachmentTarget::Head: AddHeadAccessory(accessory); break;
    default: break;
    }
}

void Avatar::AddHeadAccessory(Handle<Transform> accessory)
{
    headAccessories.push_back(accessory);
    if (facePartsReference)
        Attach(accessory, facePartsReference->ConstrainHeadset());
}

void Avatar::ChangeHandAccessory(Handle<Transform> accessory, AccessoryHandType handType)
{
    if (!costumePartsReference)
        return;
    if (handType == AccessoryHandType::Left)
        Attach(accessory, costumePartsReference->ConstrainHandL());
    else if (handType == AccessoryHandType::Right)
        Attach(accessory, costumePartsReference->ConstrainHandR());
}

void Avatar::DeleteAccessories()
{
    for (const Handle<Transform>& accessory : handAccessories)
        Destroy(accessory ? accessory->GetObject() : nullptr);
    for (const Handle<Transform>& accessory : headAccessories)
        Destroy(accessory ? accessory->GetObject() : nullptr);
    handAccessories.clear();
    headAccessories.clear();
}

void Avatar::OnChangeHandAccessory(const ChangeHandAccessoryMessage& message)
{
    // Acts only on a single hand accessory that still exists. The pair made for both hands makes
    // two entries and is left as it is.
    if (handAccessories.size() != 1 || !handAccessories.front())
        return;
    const Handle<Transform> accessory = handAccessories.front();
    // Offsets are local, and `Attach` keeps local values, so they count from whichever hand the
    // accessory ends up on.
    accessory->SetLocalPosition(message.PositionOffset);
    accessory->SetLocalRotation(Quaternion::Euler(message.RotationOffset));
    ChangeHandAccessory(accessory, message.AccessoryHandType);
}

void Avatar::SetCostumeMaterial(const BuiltMaterials& setting)
{
    if (costumePartsReference && costumePartsReference->SkinnedMeshRenderer())
        PutMaterials(*costumePartsReference->SkinnedMeshRenderer(), setting.costume);
}

void Avatar::SetFaceMaterial(const BuiltMaterials& setting)
{
    if (!facePartsReference)
        return;
    // The base and the lower part share the one face material, while the upper part takes a list,
    // slot by slot.
    if (const auto base = facePartsReference->GeoBase())
        PutMaterials(*base, {setting.face});
    if (const auto eyebrow = facePartsReference->GeoEyebrow())
        PutMaterials(*eyebrow, {setting.eyebrow});
    if (const auto lower = facePartsReference->GeoLower())
        PutMaterials(*lower, {setting.face});
    if (const auto upper = facePartsReference->GeoUpper())
        PutMaterials(*upper, setting.upperFace);
}

void Avatar::CleanupMaterials()
{
    if (!costumePartsReference)
        return;
    // Letting go of a renderer's own copies frees them; the shared materials stay with the model asset.
    for (const Handle<Renderer3D>& renderer : costumePartsReference->GetComponentsInChildren<Renderer3D>()) {
        const int slots = static_cast<int>(renderer->SharedMaterials().size());
        for (int slot = 0; slot < slots; ++slot) {
            if (renderer->HasOwnMaterial(slot)) {
                renderer->SetSharedMaterials({});
                break;
            }
        }
    }
}

void Avatar::ChangeToFlatScale()
{
    if (CostumeParts)
        CostumeParts->GetTransform()->SetLocalScale(Vector3(1));
}

void Avatar::SetEnableSpringBoneUpdate(bool enabled, float delaySeconds)
{
    if (springBoneController)
        springBoneController->SetEnableSpringBoneUpdate(enabled, delaySeconds);
}

// True turns the look-at off. The flag is remembered only when both the target and the eyes exist;
// otherwise the call changes nothing.
void Avatar::SetIsLookAtCamera(bool isDisable)
{
    if (!lookAtTarget || !eyeController)
        return;
    lookAtTarget->DisableLookAtTarget(isDisable);
    eyeController->DisableEyeOffsetStrength(isDisable);
    isDisableLookAtCamera = isDisable;
}

void Avatar::OnFixedCameraMessage(bool isFixed)
{
    // Stored before the check for target and eyes, because the animation offset messages obey it
    // even on an avatar that has neither.
    disableLookAtTarget = isFixed;
    if (!lookAtTarget || !eyeController)
        return;
    lookAtTarget->DisableLookAtTarget(isFixed);
    eyeController->DisableEyeOffsetStrength(isFixed);
}

void Avatar::StartAnimationOffsetMessage(Vector3 offset)
{
    if (!disableLookAtTarget)
        currentTransformOffset = offset;
}

void Avatar::EndAnimationOffsetMessage()
{
    if (!disableLookAtTarget)
        currentTransformOffset = Vector3(0);
}

void Avatar::SetupTimelineDirector(const std::string& name, Handle<TimelineDirector> director)
{
    // The first director under a name stays; a second one under the same name is neither moved nor
    // listened to.
    if (timelineDirectors.contains(name) || !director)
        return;
    timelineDirectors.emplace(name, director);
    director->GetTransform()->SetParent(GetTransform(), Keep::Local);
    // Keyed by the director's identity, so that `OnFinish` can find and end this very subscription
    // when the director stops.
    finishSubscriptions[director.Identity()] =
        director->OnStopped().Subscribe(this, [this, director] { OnFinish(director); });
}

void Avatar::DeleteTimelineDirectors()
{
    for (const auto& [name, director] : timelineDirectors)
        Destroy(director ? director->GetObject() : nullptr);
    timelineDirectors.clear();
    finishSubscriptions.clear();
}

void Avatar::OnFinish(Handle<TimelineDirector> director)
{
    if (const auto found = finishSubscriptions.find(director.Identity()); found != finishSubscriptions.end()) {
        // Ending the subscription makes the report one-shot: a director that is played and stopped
        // again no longer calls back.
        found->second.Dispose();
        finishSubscriptions.erase(found);
    }
    // One action serves all directors, so with two of them it runs as each one stops.
    if (onAnimationFinish)
        onAnimationFinish();
}

void Avatar::ReturnPool()
{
    AvatarPool()->Return(this);
}

void Avatar::BeforeReturnPool()
{
    // The flag is reset even for a free avatar. `ClearAttachedInstance` empties the create guid,
    // so a second return finds nothing in use and skips the clearing.
    DontReturnOnDestroyAvatarMessage = false;
    if (IsInUse())
        ClearAttachedInstance();
}

void Avatar::ClearAttachedInstance()
{
    // Unregistering needs the old position and the info together, so it comes before
    // `positionIndex` is set back to 0.
    if (avatarInfo) {
        avatarInfo->Clear();
        // Another avatar may hold this position by now; it keeps it.
        AvatarContext::Instance()->Unregister(positionIndex, avatarInfo);
    }
    handAccessories.clear();
    headAccessories.clear();
    DeleteTimelineDirectors();
    if (fakeShadowL)
        fakeShadowL->Clear();
    if (fakeShadowR)
        fakeShadowR->Clear();
    createGuid.clear();
    facePartsReference = nullptr;
    eyeController = nullptr;
    lookAtTarget = nullptr;
    onAnimationFinish = nullptr;
    facialAction = nullptr;
    AvatarId = 0;
    CostumeId = 0;
    FaceParts = nullptr;
    CostumeParts = nullptr;
    FaceAnimator = nullptr;
    // Has to precede the destruction of the costume: it walks the renderers under
    // `costumePartsReference` and returns at once when that is null.
    CleanupMaterials();
    if (costumePartsReference) {
        Destroy(costumePartsReference->GetObject());
        costumePartsReference = nullptr;
    }
    positionIndex = 0;
    // Drops an offset that no late update has applied yet, so the next user of the model does not
    // start out shifted.
    currentTransformOffset = Vector3(0);
}

} // namespace Orvel
