/*
 * Builds a show of one avatar on a stage and controls her motion. The manager clears the old show
 * and passes the request to the factory, which starts five loads under one lifetime and waits for
 * them all. The loads of the motion and of the stage setting first wait until the avatar's load
 * has ended, with or without an avatar. The factory then moves the parts under the stage, starts
 * the timelines and publishes the stage and camera messages. Its callback gives the motion to the
 * player and marks the show as loaded.
 */
#include "stage/dance/motion_show.h"

#include "base/log.h"
#include "content/bundles/resource_disposable_manager.h"
#include "core/objects/component_locator.h"
#include "core/objects/object_extensions.h"
#include "core/objects/prefab_spawner.h"
#include "core/scenes/scene_transition.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/music.h"
#include "stage/camera/virtual_camera_messages.h"
#include "stage/graphics/rendering_unit_animation_reference.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_messages.h"
#include "stage/stages/stage_override_setting.h"
#include "stage/stages/stage_reference.h"
#include "stage/stages/stage_scene_loader.h"
#include "stage/timeline/timeline_bindings.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/loading/parts_references.h"
#include "stage/units/loading/unit_load_info.h"
#include "stage/units/loading/unit_loader.h"

namespace Orvel {

REGISTER_COMPONENT(MotionShowFactory);
REGISTER_COMPONENT(MotionShowPlayer);
REGISTER_COMPONENT(MotionShowManager);

MotionShowSceneCreateInfo::MotionShowSceneCreateInfo(int32_t avatarId, int32_t costumeId, int32_t hairId,
                                                     int32_t stageId, std::string backgroundAnimationName,
                                                     std::string avatarAnimationName)
    : AvatarId(avatarId),
      CostumeId(costumeId),
      HairId(hairId),
      StageId(stageId),
      BackgroundAnimationName(std::move(backgroundAnimationName)),
      AvatarAnimationName(std::move(avatarAnimationName))
{
}

// `StageId` stays 0 here. `Create` reads it only when the main background name is empty.
MotionShowSceneCreateInfo::MotionShowSceneCreateInfo(int32_t avatarId, int32_t costumeId, int32_t hairId,
                                                     std::string overrideSettingName, std::string mainBackgroundName,
                                                     std::string backgroundAnimationName,
                                                     std::string avatarAnimationName, std::string subBackgroundName)
    : AvatarId(avatarId),
      CostumeId(costumeId),
      HairId(hairId),
      OverrideSettingName(std::move(overrideSettingName)),
      MainBackgroundName(std::move(mainBackgroundName)),
      SubBackgroundName(std::move(subBackgroundName)),
      BackgroundAnimationName(std::move(backgroundAnimationName)),
      AvatarAnimationName(std::move(avatarAnimationName))
{
}

Handle<StageReference> MotionShowFactory::StageReference()
{
    return ComponentLocator::GetOrNull<Orvel::StageReference>();
}

void MotionShowFactory::Create(const MotionShowSceneCreateInfo& createInfo, FinishCallback finish)
{
    std::string stageName = createInfo.MainBackgroundName;
    std::string subStageName = createInfo.SubBackgroundName;
    // The main name alone decides: when it is empty, both names come from the stage record, and a
    // sub background name given in the request is replaced too.
    if (stageName.empty()) {
        const auto stage = Table<StageResourceData>().FirstOrDefault(createInfo.StageId);
        // This return comes before any field changes, so the finish callback is neither stored nor
        // called, and a manager that asked stays not loaded.
        if (!stage)
            return LogError("No such StageId. StageId: {0}", createInfo.StageId);
        stageName = stage->MainSceneName;
        subStageName = stage->SubPrefabName;
    }
    // Loads of an earlier build must stop before the fields are reset, or they could write their
    // results into the new build.
    currentTask.DropAll();
    onFinish = std::move(finish);
    // The flag is kept apart from the avatar handle because a failed load also ends. Loads that
    // waited for the handle itself would then wait forever.
    isAvatarLoadEnded = false;
    currentAvatar = nullptr;
    animationReference = nullptr;
    currentAvatarAnimation = nullptr;
    currentStageAnimation = nullptr;
    currentStageOverrideSetting = nullptr;
    spawnRoot = EngineObject::Create("Spawned", GetTransform())->GetTransform();
    std::vector<RoutineHandle> loads;
    // All five routines are started before any is awaited, so they run side by side. The stage
    // names are final by now, whether they came from the request or from the record.
    loads.push_back(RunRoutine(currentTask, LoadStage(stageName, subStageName)));
    loads.push_back(
        RunRoutine(currentTask, LoadStageAnimation(stageName, subStageName, createInfo.BackgroundAnimationName)));
    loads.push_back(RunRoutine(currentTask, LoadAvatar(createInfo.AvatarId, createInfo.CostumeId, createInfo.HairId)));
    loads.push_back(RunRoutine(currentTask, LoadAvatarMotion(createInfo.AvatarAnimationName)));
    // The setting's path is made of the main background's name even when the background comes from a stage record.
    loads.push_back(
        RunRoutine(currentTask, LoadOverrideSetting(createInfo.MainBackgroundName, createInfo.OverrideSettingName)));
    // The handles and the factory are passed as parameters, not captured. A coroutine keeps its
    // parameters in its own frame, but captures live in the lambda object, which is gone at the
    // end of this statement while the routine still waits.
    RunRoutine(currentTask, [](std::vector<RoutineHandle> all, MotionShowFactory* self) -> Routine {
        // Awaiting them in turn costs no extra time: a load that has ended earlier is simply
        // passed, and the total wait is that of the slowest one.
        for (RoutineHandle& load : all)
            co_await load;
        self->Complete();
    }(std::move(loads), this));
}

Routine MotionShowFactory::LoadStage(std::string stageName, std::string subStageName)
{
    // The callback and the waiting routine share ownership of the flag, so the callback never
    // writes through a reference into a coroutine frame that may be gone.
    const auto finished = std::make_shared<bool>(false);
    const bool isAccepted = ComponentLocator::Get<StageSceneLoader>()->LoadStage(
        stageName, subStageName, false, Owner(currentTask).Guard([finished] {
            Broker::Publish(OffscreenUncoverMessage{});
            *finished = true;
        }));
    // A refused load must end this routine here rather than wait for the flag, since `Complete`
    // runs only after all five routines have ended.
    if (!isAccepted) {
        LogError("Stage {} was not loaded, and the motion show goes on without it", stageName);
        co_return;
    }
    co_await WaitUntil([finished] { return *finished; });
}

Routine MotionShowFactory::LoadStageAnimation(std::string stageName, std::string subStageName,
                                              std::string animationName)
{
    const auto finished = std::make_shared<bool>(false);
    const auto loader = ComponentLocator::Get<StageAnimationLoader>();
    loader->Load(stageName, subStageName, animationName, loader->GetTransform(),
                 Owner(currentTask).Guard([this, finished](Handle<TimelineDirector> director) {
                     // A null director is stored as it is and still ends the wait. `Complete` then
                     // neither moves nor starts a stage animation.
                     currentStageAnimation = director;
                     *finished = true;
                 }));
    co_await WaitUntil([finished] { return *finished; });
}

// One animation name leads to a different path for each bone type, because the motion has to fit
// the skeleton of the costume she wears. The avatar must therefore be loaded before this is asked.
std::string MotionShowFactory::GetAvatarAnimationPath(const Avatar& avatar, const std::string& animationName)
{
    const auto parts = avatar.CostumePartsReference();
    if (!parts)
        return "";
    switch (parts->CostumeBoneType()) {
    case CostumeBoneType::Mini: return ResourcePaths::Format(PathType::AvatarOutGameMiniBoneMotion, animationName);
    case CostumeBoneType::Long: return ResourcePaths::Format(PathType::AvatarOutGameLongBoneMotion, animationName);
    case CostumeBoneType::Panier: return ResourcePaths::Format(PathType::AvatarOutGamePanierBoneMotion, animationName);
    case CostumeBoneType::Pants: return ResourcePaths::Format(PathType::AvatarOutGamePantsBoneMotion, animationName);
    }
    // Reached for a bone type outside the four cases. `LoadAvatarMotion` takes the empty path as
    // "no motion" and spawns nothing.
    return "";
}

Routine MotionShowFactory::LoadAvatar(int32_t avatarId, int32_t costumeId, int32_t hairId)
{
    ComponentLocator::Get<UnitLoader>()->Load(UnitLoaderInfo(avatarId, costumeId, hairId),
                                              Owner(currentTask).Guard([this](Handle<Avatar> avatar) {
                                                  // The handle is stored before the flag is set,
                                                  // because the routines that wait for the flag read
                                                  // the handle right after it.
                                                  currentAvatar = avatar;
                                                  isAvatarLoadEnded = true;
                                              }),
                                              true);
    co_await WaitUntil([this] { return isAvatarLoadEnded; });
    // The failure is only logged. The flag is set all the same, so the motion load skips its work
    // and the setting load goes on.
    if (!currentAvatar)
        LogError("The motion show goes on without avatar {}, who did not come", avatarId);
}

Routine MotionShowFactory::LoadAvatarMotion(std::string animationName)
{
    // The path depends on the bone type of her costume, which is unknown until she has loaded.
    co_await WaitUntil([this] { return isAvatarLoadEnded; });
    const std::string path = currentAvatar ? GetAvatarAnimationPath(*currentAvatar, animationName) : "";
    // Without a path `animationReference` stays null, and the finish callback receives that null.
    // The player then ignores requests to play or stop.
    if (path.empty())
        co_return;
    const auto finished = std::make_shared<bool>(false);
    // The callback sets the flag before it checks anything, so its early return on a failed spawn
    // ends the wait as well.
    ComponentLocator::Get<PrefabSpawner>()->Spawn<RenderingUnitAnimationReference>(
        path, spawnRoot, currentTask, [this, finished, path](Handle<RenderingUnitAnimationReference> reference) {
            *finished = true;
            // The avatar is checked again because she may have gone while the motion was being
            // spawned.
            if (!reference || !currentAvatar)
                return LogError("The motion {} could not be loaded, and the member stands still", path);
            const auto parts = currentAvatar->CostumePartsReference();
            // Each child director can get two bindings: the animator of the costume drives the
            // reaction track, and the animator of the avatar's root drives the position track. The
            // two are checked separately, so a missing one leaves out its own track only.
            for (const Handle<TimelineDirector>& director : reference->ChildDirectors()) {
                if (parts && parts->Animator())
                    BindTrackTimeline::Bind(director, BindInfo(std::string(AvatarTimelineTrackNames::ReactionTrack),
                                                               parts->Animator(), false));
                if (currentAvatar->RootAnimator())
                    BindTrackTimeline::Bind(director, BindInfo(std::string(AvatarTimelineTrackNames::PositionTrackName),
                                                               currentAvatar->RootAnimator(), false));
            }
            currentAvatar->SetEnableSpringBoneUpdate(true, 1.0f);
            currentAvatar->SetupPosition(0, true);
            // The root director is stored only on success, so `Complete` can use it as the sign
            // that there is a motion to start.
            currentAvatarAnimation = reference->RootDirector();
            animationReference = reference;
        });
    co_await WaitUntil([finished] { return *finished; });
}

Routine MotionShowFactory::LoadOverrideSetting(std::string mainBackgroundName, std::string overrideSettingName)
{
    // Nothing in the path comes from the avatar. The wait only places this spawn after her load.
    co_await WaitUntil([this] { return isAvatarLoadEnded; });
    const std::string path =
        ResourcePaths::Format(PathType::GuildRaidBackgroundSetting, mainBackgroundName, overrideSettingName);
    const auto finished = std::make_shared<bool>(false);
    ComponentLocator::Get<PrefabSpawner>()->Spawn<StageOverrideSetting>(
        path, spawnRoot, currentTask, [this, finished, path](Handle<StageOverrideSetting> setting) {
            if (!setting)
                LogError("The stage setting {} could not be loaded, and the stage keeps its looks", path);
            // On failure this stores null, and `Complete` then publishes no custom setting.
            currentStageOverrideSetting = setting;
            *finished = true;
        });
    co_await WaitUntil([finished] { return *finished; });
}

// Runs once all five loads have ended, and each of them may have brought nothing, so every part is
// checked before use.
void MotionShowFactory::Complete()
{
    // `Clear` hands her back to the pool itself, through `ReturnPool`.
    if (currentAvatar)
        currentAvatar->DontReturnOnDestroyAvatarMessage = true;
    if (const auto stage = StageReference()) {
        const Handle<Transform> root = stage->GetTransform();
        // The parts keep their local placement, so each one stands relative to the stage's root: a
        // part at local (0, 0, 2) ends up 2 units from it along its z axis. What moves here from
        // `spawnRoot` no longer goes when that root is destroyed.
        for (const Handle<SceneMember>& part : std::initializer_list<Handle<SceneMember>>{
                 currentAvatar, currentAvatarAnimation, currentStageAnimation, currentStageOverrideSetting}) {
            if (part)
                part->GetTransform()->SetParent(root, Keep::Local);
        }
    }
    // Both timelines start in the same call, after the parts have been moved, so they begin
    // together and in place. Of the motion, only the root director starts here; `PlayAvatarMotion`
    // also starts its children.
    if (currentAvatarAnimation)
        currentAvatarAnimation->Play();
    if (currentStageAnimation)
        currentStageAnimation->Play();
    if (currentAvatar)
        Broker::Publish(ModelsLayerChangerMessage{std::vector<Handle<Avatar>>{currentAvatar}, std::nullopt});
    Broker::Publish(DefaultVirtualCameraMessage{{false}});
    Broker::Publish(FixedVirtualCameraMessage{{false}});
    ManualSwitchCameraMessage manualOff;
    manualOff.Setup(ManualSwitchCameraType::Default);
    Broker::Publish(manualOff);
    Broker::Publish(StageTimelineObjectBindStartMessage{});
    // Nobody sings in a show, so the stage's big screen plays the stage's own movie rather than a live picture.
    Broker::Publish(StageScreenMovieMessage{ResourcePaths::Get(PathType::StageBackgroundScreenMovie)});
    if (currentStageOverrideSetting)
        Broker::Publish(StageCustomSettingMessage{currentStageOverrideSetting});
    // The callback comes last, so whoever it tells finds the show assembled and playing. The
    // motion it receives is null when none was loaded.
    if (onFinish)
        onFinish(animationReference);
}

void MotionShowFactory::Clear()
{
    // Loads left running would bind to what this lets go of, and spawns would add to a stage that is gone.
    currentTask.DropAll();
    // The exchange empties the field as the object is destroyed, so a second clear finds nothing
    // left to destroy.
    if (spawnRoot)
        DestroyObject(std::exchange(spawnRoot, {}));
    // The loaders are looked up with `GetOrNull` because a clear can come when they do not exist.
    // The manager also clears before its very first build.
    if (const auto accessories = ComponentLocator::GetOrNull<AccessoryLoader>())
        accessories->Clear();
    if (const auto stages = ComponentLocator::GetOrNull<StageSceneLoader>())
        stages->UnloadStage();
    if (const auto units = ComponentLocator::GetOrNull<UnitLoader>())
        units->Clear();
    if (const auto animations = ComponentLocator::GetOrNull<StageAnimationLoader>())
        animations->Cleanup();
    if (currentAvatar)
        std::exchange(currentAvatar, {})->ReturnPool();
}

void MotionShowPlayer::PlayAvatarMotion()
{
    if (!currentAvatarMotion)
        return;
    currentAvatarMotion->RootDirector()->Play();
    // Starting the children in the same call as the root keeps the parts of the motion in step.
    for (const Handle<TimelineDirector>& director : currentAvatarMotion->ChildDirectors())
        director->Play();
}

void MotionShowPlayer::StopAvatarMotion()
{
    if (!currentAvatarMotion)
        return;
    currentAvatarMotion->RootDirector()->Stop();
    for (const Handle<TimelineDirector>& director : currentAvatarMotion->ChildDirectors())
        director->Stop();
}

void MotionShowPlayer::Clear()
{
    // The whole object that carries the motion is destroyed, not just its directors. The handle is
    // emptied with it, so playing or stopping afterwards does nothing.
    if (currentAvatarMotion)
        Destroy(std::exchange(currentAvatarMotion, {})->GetObject());
}

void MotionShowManager::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void MotionShowManager::Create(const MotionShowSceneCreateInfo& info)
{
    // The old show goes even if the new request then names an unknown stage. In that case no show
    // is left and `isLoaded` stays false.
    Clear();
    motionShowFactory->Create(info, [this](Handle<RenderingUnitAnimationReference> reference) {
        // The player has the motion before `isLoaded` becomes true, so a caller that polls
        // `IsLoaded` can play it at once.
        motionShowPlayer->SetAvatarMotion(reference);
        isLoaded = true;
    });
}

void MotionShowManager::Clear()
{
    isLoaded = false;
    motionShowFactory->Clear();
    motionShowPlayer->Clear();
    // The unload is requested last, when the factory and the player have let go of what they held.
    ResourceDisposableManager::RequestUnload();
}

void MotionShowManager::PlayAvatarMotion()
{
    motionShowPlayer->PlayAvatarMotion();
}

void MotionShowManager::StopAvatarMotion()
{
    motionShowPlayer->StopAvatarMotion();
}

} // namespace Orvel
