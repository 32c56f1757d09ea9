/*
 * Films one pooled avatar into a render texture. Initialize must come before Setup, which does
 * nothing without a texture. Setup then starts a load, OnLoadComplete places the model and spawns
 * the lip-sync timeline, SetupMotion readies the idle motions, and InvokeFinish turns the camera
 * on and reports that she is there. Since the pool can lend the model elsewhere between these
 * steps, they check OwnsAvatar again before touching it. Hide undoes the work to a chosen degree,
 * and what it leaves in place decides how much the next Setup has to repeat.
 */
#include "stage/graphics/rendering_unit_texture.h"

#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "core/objects/prefab_spawner.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/input/input.h"
#include "engine/input/window.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/render_layers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "sound/sound_manager.h"
#include "stage/camera/camera_rig.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/graphics/post_effect_custom.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "stage/stages/post_effect_messages.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/body/idle_motion_player.h"
#include "stage/units/loading/parts_references.h"
#include "stage/units/loading/unit_loader.h"

namespace Orvel {

// Falls back to the root's own position until SetRenderer has supplied a face to turn about.
Vector3 RenderingUnitAvatarRoot::Center() const
{
    return rotationCenter ? rotationCenter->Position() : GetTransform()->Position();
}

void RenderingUnitAvatarRoot::SetRenderer(Handle<Transform> face, Handle<Renderer3D> body)
{
    rotationCenter = face;
    if (!body)
        return;
    const Bounds world = body->WorldBounds();
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(body.Get());
    // The mesh's own height, which does not change as she moves.
    const float height = skinned && skinned->localBounds ? skinned->localBounds->Size().y : world.Size().y;
    centerObject->SetLocalPosition({0, height, 0});
    // Measured once, in the pose she has at this moment, and not updated as she moves.
    size = world.Size();
}

void RenderingUnitTexture::OnWake()
{
    // A tap is answered over her last picture, as over the stage behind the screens: in the frame that takes it, and in
    // one during whose drawing of her it comes.
    renderingCamera->SetKeepsPictureInFrame(Input::WasAnythingPressedOrReleased);
    renderingCamera->SetGivesWay(Window::IsPressWaiting);
    Broker::Receive<PostEffectBloomCullingMaskEnableMessage>().Subscribe(this, [this] { ApplyBloomCullingMask(); });
    Broker::Receive<PlayLipsyncMotionMessage>().Subscribe(this, [this](const PlayLipsyncMotionMessage& message) {
        // Without a timeline the message is dropped whole, so the channel of an earlier voice
        // stays as it was.
        if (!lipsyncDirector)
            return;
        voiceChannel = message.Channel;
        PlayLipsyncMotion();
    });
}

void RenderingUnitTexture::SetVCamPriorityOffset(int32_t offset)
{
    // Zero stands for "not read yet", so the default camera's own priority must be something else.
    // Working from the stored originals keeps repeated calls from adding up: a priority of 10 with
    // offset 100 and then 200 ends at 210, not 310.
    if (sourceDefaultVCamPriority == 0) {
        sourceDefaultVCamPriority = defaultVirtualCamera->priority;
        sourceBustupVCamPriority = bustupVirtualCamera->priority;
    }
    vcamPriorityOffset = offset;
    defaultVirtualCamera->priority = sourceDefaultVCamPriority + offset;
    bustupVirtualCamera->priority = sourceBustupVCamPriority + offset;
}

bool RenderingUnitTexture::IsCameraEnable() const
{
    // Tells the camera object's own switch, whatever its parents are set to.
    return renderingCamera->GetObject()->IsActiveSelf();
}

void RenderingUnitTexture::SetIsCameraEnable(bool isEnabled)
{
    renderingCamera->GetObject()->SetActive(isEnabled);
    defaultVirtualCamera->GetObject()->SetActive(isEnabled);
}

void RenderingUnitTexture::HoldStill(bool isHeld)
{
    if (isHeld) {
        // Remembers that the camera was on before the hold. A second hold finds it already off,
        // and the "or" keeps the first answer.
        isHeldStill = isHeldStill || IsCameraEnable();
        SetIsCameraEnable(false);
    } else if (std::exchange(isHeldStill, false) && !isHidden && OwnsAvatar()) {
        SetIsCameraEnable(true);
    }
}

float RenderingUnitTexture::CameraDepth() const
{
    return renderingCamera->depth;
}

void RenderingUnitTexture::SetCameraDepth(float depth)
{
    renderingCamera->depth = depth;
}

void RenderingUnitTexture::Initialize(float width, float height)
{
    const int32_t w = TruncateToInt(width);
    const int32_t h = TruncateToInt(height);
    // Compares whole pixels, so a change from 512.2 to 512.7 keeps the present texture and the
    // picture in it.
    if (renderTexture && renderTexture->Width() == w && renderTexture->Height() == h)
        return;
    renderTexture = GraphicsSettings::CreateRenderTexture(w, h);
    renderingCamera->targetTexture = renderTexture;
    ApplyActiveGraphicsProfile();
    // Dropped before subscribing again, so that a resize does not leave two handlers for one
    // message.
    graphicsLevelSubscription = {};
    Broker::Receive<GraphicsEffectLevelChangedMessage>().Subscribe(graphicsLevelSubscription,
                                                                   [this] { ApplyActiveGraphicsProfile(); });
}

void RenderingUnitTexture::ReleaseTexture()
{
    // The camera goes off before its target is taken away. Until Initialize makes another texture,
    // Setup returns at once.
    SetIsCameraEnable(false);
    renderTexture = nullptr;
    renderingCamera->targetTexture = nullptr;
    postEffect->ReleaseHandedSource();
}

void RenderingUnitTexture::ApplyActiveGraphicsProfile()
{
    const PostProcessSetting& setting =
        ComponentLocator::Get<GraphicsSettings>()->ActiveProfile()->renderingUnitPostProcessSetting;
    postEffect->SetEnabled(setting.postProcessEnabled);
    postEffect->SetQuality(setting.postEffectQuality);
    postEffect->SizeScale = setting.bloomSizeScale;
    ApplyBloomCullingMask();
}

void RenderingUnitTexture::ApplyBloomCullingMask()
{
    // Switching this on adds the unit layer to whatever the mask holds; switching it off clears
    // the whole mask, not just that layer.
    postEffect->bloom.cullingMask = GraphicsSettings::Switches().IsEnabledBloomCullingMaskLayer
                                        ? postEffect->bloom.cullingMask | RenderLayers::Bit(RenderLayers::RenderingUnit)
                                        : 0;
    postEffect->MarkPropertiesChanged();
}

bool RenderingUnitTexture::OwnsAvatar() const
{
    // Another screen's newer load takes back every model that nobody keeps, and the pool rents it out again at once:
    // a model is ours only while it still carries our load's stamp, however far its new owner's load has come.
    return avatar && avatar->IsInUse() && avatar->CreateGuid() == guid;
}

void RenderingUnitTexture::Setup(Ref<RenderingUnitSettings> newSettings, Ref<RenderingUnitInfo> info)
{
    if (!renderTexture)
        return;
    // An earlier wait would otherwise run out during the new load and report it as finished.
    waitEnableSpringBoneTask.Stop();
    // Read before SetSetting, because the caller may pass the very settings object held here;
    // afterwards the old ids would be overwritten and every set-up would look like the same model.
    const int32_t previousAvatarId = settings ? settings->AvatarId() : 0;
    const int32_t previousCostumeId = settings ? settings->CostumeId() : 0;
    const int32_t previousHairId = settings ? settings->HairId() : 0;
    newSettings->SetSetting(info);
    settings = newSettings;
    isHidden = false;

    const bool isSameModel = previousAvatarId == settings->AvatarId() && previousCostumeId == settings->CostumeId() &&
                             previousHairId == settings->HairId();
    if (isSameModel && OwnsAvatar()) {
        if (!avatar->GetObject()->IsActiveSelf())
            avatar->GetObject()->SetActive(true);
        // After a hide that kept her state, the motions need no new set-up and she is shown at
        // once. Otherwise the idle player is set up afresh and reaches InvokeFinish through its
        // callback.
        if (keptState) {
            SuspendSpringBones();
            InvokeFinish();
        } else {
            SetupMotion();
        }
        return;
    }
    // The load already under way serves this call too, since OnLoadComplete reads the settings as
    // they are when it arrives.
    if (isSameModel && isLoading)
        return;

    // The old model goes back before the new one is asked for, so the unit never holds two.
    ReturnAvatar();
    isLoading = true;
    ComponentLocator::Get<UnitLoader>()->Load(
        UnitLoaderInfo(settings->AvatarId(), settings->CostumeId(), settings->HairId()),
        [self = Handle<RenderingUnitTexture>(this)](Handle<Avatar> loaded) {
            // The load can outlast the unit, hence the handle in place of a bare pointer. A model
            // that arrives for a destroyed unit goes straight to the pool.
            if (self)
                self->OnLoadComplete(loaded);
            else if (loaded)
                loaded->ReturnPool();
        },
        true);
}

// Returns the model only while it is still ours, as returning one that has been lent again would
// take it from its new user. The handle is cleared either way.
void RenderingUnitTexture::ReturnAvatar()
{
    if (OwnsAvatar())
        avatar->ReturnPool();
    avatar = nullptr;
}

void RenderingUnitTexture::OnLoadComplete(Handle<Avatar> newAvatar)
{
    // A model that could not be made leaves the image empty, and nobody waiting for it.
    if (!newAvatar) {
        isLoading = false;
        return;
    }
    // Loads can be overtaken. If costume 1 is asked for and then costume 2, the first arrival does
    // not match and goes back to the pool, while isLoading stays true for the second.
    const bool isWanted =
        settings && newAvatar->AvatarId == settings->AvatarId() && newAvatar->CostumeId == settings->CostumeId();
    if (isWanted && isHidden)
        isLoading = false;
    if (!isWanted || isHidden) {
        newAvatar->ReturnPool();
        return;
    }
    avatar = newAvatar;
    // The stamp OwnsAvatar compares against from here on; nothing before this line may rely on
    // that check for the new model.
    guid = avatar->CreateGuid();
    avatar->GetTransform()->SetParent(renderingUnitAvatarRoot->GetTransform(), Keep::Local);
    const Handle<CostumePartsReference> costume = avatar->CostumePartsReference();
    renderingUnitAvatarRoot->SetRenderer(costume->ConstrainHead(), costume->SkinnedMeshRenderer());

    ComponentLocator::Get<PrefabSpawner>()->Spawn<TimelineDirector>(
        ResourcePaths::Format(PathType::LipSyncMotion), GetTransform(), this,
        [this](Handle<TimelineDirector> director) {
            // Each load spawns its own timeline, so the one of the previous model is removed here.
            if (lipsyncObject)
                Destroy(lipsyncObject);
            lipsyncDirector = director;
            lipsyncObject = director ? director->GetObject() : nullptr;
            // Runs even when no timeline could be spawned: she still appears, only without lip
            // movement.
            SetupMotion();
        });

    if (settings->IsLookAtAvatar())
        defaultVirtualCamera->SetLookAt(renderingUnitAvatarRoot->CenterObject());
    UpdateDefaultCamera();
    UpdateBustupCamera();
}

void RenderingUnitTexture::UpdateCamera(const RenderingUnitSettings&)
{
    UpdateDefaultCamera();
    UpdateBustupCamera();
}

void RenderingUnitTexture::UpdateDefaultCamera()
{
    const Quaternion rotation = Quaternion::Euler(settings->ViewRotate());
    // Steps back from the aim point against the view direction. With the default settings, a turn
    // of 180 degrees about y makes (0, 0, -1) into (0, 0, 1), so the camera stands at (0, 1, 5)
    // from the unit and looks back along -z.
    const Vector3 position =
        GetTransform()->Position() + settings->ViewPosition() + rotation * Vector3(0, 0, -1) * settings->ViewDistance();
    defaultVirtualCamera->GetTransform()->SetPosition(position);
    defaultVirtualCamera->GetTransform()->SetRotation(rotation);
}

void RenderingUnitTexture::UpdateBustupCamera()
{
    bustupVirtualCamera->followOffset = settings->BustupPosition();
    bustupVirtualCamera->GetTransform()->SetRotation(Quaternion::Euler(settings->BustupRotate()));
    // Set on the brain and not on one camera, so the same blend serves the way into the close-up
    // and the way out.
    cameraRigBrain->defaultBlendStyle = settings->BastupStyle();
    cameraRigBrain->defaultBlendTime = settings->BastupTime();
}

void RenderingUnitTexture::SetupMotion()
{
    if (!OwnsAvatar() || !settings)
        return;
    // The player may call this later, when the model could already belong to another screen, so
    // ownership is checked again inside.
    const auto onReady = [this] {
        if (!OwnsAvatar())
            return;
        RestoreSpringBones();
        InvokeFinish();
    };
    if (const auto motions = settings->Motions())
        idleMotionPlayer->Setup(avatar, *motions, onReady);
    else
        idleMotionPlayer->Setup(avatar, onReady);
}

void RenderingUnitTexture::InvokeFinish()
{
    // She may have been hidden while her motions were being prepared; going on would turn the
    // camera back on for a hidden unit.
    if (!OwnsAvatar() || isHidden)
        return;
    SetIsCameraEnable(true);
    // A rig camera that follows stands behind what it follows, so the full view, which stands where the settings put
    // it, only looks; the close-up follows her face.
    const Handle<Transform> face = avatar->CostumePartsReference()->ConstrainHead();
    bustupVirtualCamera->SetFollow(face);
    bustupVirtualCamera->SetLookAt(face);
    // Hide noted whether the close-up was showing. It is brought back once, and the note is
    // cleared so that a later set-up starts in the full view.
    if (std::exchange(bustupActive, false))
        bustupVirtualCamera->GetObject()->SetActive(true);
    avatar->SetupPosition(0, settings->HasShadow());
    avatar->CostumeParts->GetTransform()->SetLocalScale({1, 1, 1});
    const std::string manualMotion = settings->ManualPlayMotionName();
    idleMotionPlayer->Play(manualMotion.empty(), manualMotion);
    waitEnableSpringBoneTask.Stop();
    waitEnableSpringBoneTask = CoroutineRunner::Run(WaitEnableSpringBone());
    // After a fresh load this is called while isLoading is still true, because the wait started
    // above has yet to end.
    if (OnLoadCompleted)
        OnLoadCompleted(this);
}

// Ends the loading state and moves her to the unit's layer. The spring bones themselves are not
// touched here; SetupMotion turns them on again. Inactive parts get the layer too, so that one
// switched on later is drawn as well.
Routine RenderingUnitTexture::WaitEnableSpringBone()
{
    co_await WaitSeconds(WaitEnableSpringBoneTime);
    isLoading = false;
    // Drawn into the texture only from now on, once her first motion has settled.
    if (OwnsAvatar()) {
        for (const Handle<Transform>& part : avatar->GetComponentsInChildren<Transform>(Inactive::Include))
            part->GetObject()->SetRenderLayer(RenderLayers::RenderingUnit);
    }
}

void RenderingUnitTexture::SuspendSpringBones()
{
    if (OwnsAvatar())
        avatar->SetEnableSpringBoneUpdate(false, DelayEnableSpringBoneTime);
}

void RenderingUnitTexture::RestoreSpringBones()
{
    if (OwnsAvatar())
        avatar->SetEnableSpringBoneUpdate(true, DelayEnableSpringBoneTime);
}

void RenderingUnitTexture::Hide(bool keepState)
{
    SetIsCameraEnable(false);
    isHeldStill = false;
    isHidden = true;
    isLoading = false;
    keptState = keepState;
    // Has to be read before HideBustupShot, which switches that camera off and would make the
    // answer false each time.
    bustupActive = bustupVirtualCamera->GetObject()->IsActiveInHierarchy();
    HideBustupShot(keepState);
    idleMotionPlayer->Stop();
    if (keepState) {
        // She stays rented, active and with her timeline in place, which lets the next Setup skip
        // both the load and the motions.
        if (OwnsAvatar())
            avatar->DontReturnOnDestroyAvatarMessage = true;
        return;
    }
    if (lipsyncObject)
        Destroy(lipsyncObject);
    lipsyncObject = nullptr;
    lipsyncDirector = nullptr;
    if (!OwnsAvatar())
        return;
    // An owned avatar implies an earlier Setup, so settings is present here. A model that may not
    // be reloaded is only switched off, and Setup switches it on again; any other goes to the pool
    // and has to be loaded anew.
    if (!settings->CanReload()) {
        avatar->DontReturnOnDestroyAvatarMessage = true;
        avatar->GetObject()->SetActive(false);
    } else {
        ReturnAvatar();
    }
}

void RenderingUnitTexture::ShowBustupShot()
{
    // A second call replaces the first wait instead of adding to it. The tween must end as well,
    // since each of its steps switches the close-up camera off and would undo the shot.
    waitForLoadingTask.Stop();
    fieldOfViewTweener.Kill();
    if (isLoading)
        waitForLoadingTask = StartRoutine(WaitForLoadingThenBustup());
    else
        DoBustupShot();
}

Routine RenderingUnitTexture::WaitForLoadingThenBustup()
{
    co_await WaitWhile([this] { return isLoading; });
    DoBustupShot();
}

// Reads the settings directly, so Setup must have come first. The field of view is left alone
// unless the settings ask for a change.
void RenderingUnitTexture::DoBustupShot()
{
    if (settings->ChangeBustupFieldOfView())
        bustupVirtualCamera->fieldOfView = settings->BustupFieldOfView();
    bustupVirtualCamera->GetObject()->SetActive(true);
}

void RenderingUnitTexture::HideBustupShot(bool keepStateOnDisable)
{
    bustupVirtualCamera->GetObject()->SetActive(false);
    // When her state is kept, the close-up's field of view stays too, ready for when she is shown
    // again.
    if (keepStateOnDisable || !settings || !settings->ChangeBustupFieldOfView())
        return;
    fieldOfViewTweener.Kill();
    // Takes as long as the blend between the cameras, so both end together: with a close-up of 20
    // degrees and a default of 33, it widens from 20 to 33 in half a second.
    fieldOfViewTweener = Tweens::Value(this, bustupVirtualCamera->fieldOfView, settings->DefaultFieldOfView(),
                                       settings->BastupTime(), [this](float value) {
                                           bustupVirtualCamera->GetObject()->SetActive(false);
                                           bustupVirtualCamera->fieldOfView = value;
                                       });
}

// Both conditions must hold, so a close-up that has come to rest answers false.
bool RenderingUnitTexture::IsBustupMoving() const
{
    return cameraRigBrain->ActiveVirtualCamera() == bustupVirtualCamera && cameraRigBrain->IsBlending();
}

void RenderingUnitTexture::PlayVoice(const std::string& voiceFilePath, const std::string& cueName)
{
    // The timeline is required even for a member whose mouth does not move, so no voice plays
    // until it has been spawned.
    if (voiceFilePath.empty() || cueName.empty() || !lipsyncDirector)
        return;
    currentVoiceFileName = voiceFilePath;
    voiceChannel = ComponentLocator::Get<SoundManager>()->PlayVoice(voiceFilePath, cueName);
    PlayLipsyncMotion();
}

void RenderingUnitTexture::PlayLipsyncMotion()
{
    // The watcher of the previous voice would otherwise rewind and stop the motion that starts
    // here. Both callers have already checked that there is a timeline.
    currentEndVoiceTask.Stop();
    if (settings && settings->CanLipSync())
        lipsyncDirector->Play();
    currentEndVoiceTask = CoroutineRunner::Run(EndVoice());
}

Routine RenderingUnitTexture::EndVoice()
{
    const auto sound = ComponentLocator::Get<SoundManager>();
    co_await WaitWhile([sound, this] { return sound->IsVoicePlaying(voiceChannel); });
    if (!lipsyncDirector)
        co_return;
    // Rewinds and leaves one frame for the start of the motion to take effect before the timeline
    // stops. The timeline may be destroyed during that frame, hence the second check.
    lipsyncDirector->SetTime(0);
    co_await NextFrame();
    if (lipsyncDirector)
        lipsyncDirector->Stop();
}

void RenderingUnitTexture::StopVoice()
{
    const auto sound = ComponentLocator::Get<SoundManager>();
    // A negative channel counts as no voice. If the voice has already ended by itself, EndVoice is
    // left to finish the motion.
    if (voiceChannel < 0 || !sound->IsVoicePlaying(voiceChannel))
        return;
    sound->StopVoice(voiceChannel);
    // The timeline is stopped directly below, so the watcher has nothing left to do.
    currentEndVoiceTask.Stop();
    if (lipsyncDirector)
        lipsyncDirector->Stop();
}

bool RenderingUnitTexture::IsVoicePlaying() const
{
    return ComponentLocator::Get<SoundManager>()->IsVoicePlaying(voiceChannel);
}

void RenderingUnitTexture::PlayManualMotion(const std::string& motionName)
{
    SuspendSpringBones();
    // Queued between suspending and restoring the spring bones. Those two calls do nothing once
    // the model is no longer ours, while the motion is queued regardless.
    idleMotionPlayer->EnqueueManualMotion(motionName);
    RestoreSpringBones();
}

void RenderingUnitTexture::OnDestroy()
{
    renderTexture = nullptr;
    if (!currentVoiceFileName.empty()) {
        // Asks for the manager in the form that may answer null, as it can be gone before this
        // unit when everything is torn down.
        if (const auto sound = ComponentLocator::GetOrNull<SoundManager>())
            sound->ReleaseVoice(currentVoiceFileName);
    }
    ReturnAvatar();
    waitEnableSpringBoneTask.Stop();
}

REGISTER_COMPONENT(RenderingUnitAvatarRoot);
REGISTER_COMPONENT(RenderingUnitTexture);

} // namespace Orvel
