#include "stage/dance/motion_show.h"

#include "base/log.h"
#include "core/component_locator.h"
#include "core/object_extensions.h"
#include "core/prefab_spawner.h"
#include "core/scenes/scene_transition.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/music.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "stage/camera/virtual_camera_messages.h"
#include "stage/graphics/rendering_unit_animation_reference.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_override_setting.h"
#include "stage/stages/stage_reference.h"
#include "stage/stages/stage_scene_loader.h"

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

Handle<CommonOffscreenViewLayer> MotionShowFactory::OffscreenView()
{
    return ComponentLocator::GetOrNull<CommonOffscreenViewLayer>();
}

Handle<StageReference> MotionShowFactory::StageReference()
{
    return ComponentLocator::GetOrNull<Orvel::StageReference>();
}

void MotionShowFactory::Create(const MotionShowSceneCreateInfo& createInfo, FinishCallback finish)
{
    std::string stageName = createInfo.MainBackgroundName;
    std::string subStageName = createInfo.SubBackgroundName;
    if (stageName.empty()) {
        const auto stage = Table<StageResourceData>().FirstOrDefault(createInfo.StageId);
        if (!stage)
            return LogError("該当するStageIdが存在しません。StageId：{}", createInfo.StageId);
        stageName = stage->MainSceneName;
        subStageName = stage->SubPrefabName;
    }
    currentTask.DropAll();
    onFinish = std::move(finish);
    isAvatarLoadEnded = false;
    currentAvatarAnimation = nullptr;
    currentStageAnimation = nullptr;
    currentStageOverrideSetting = nullptr;
    spawnRoot = EngineObject::Create("Spawned", GetTransform())->GetTransform();
    std::vector<RoutineHandle> loads;
    loads.push_back(RunRoutine(currentTask, LoadStage(stageName, subStageName)));
    loads.push_back(
        RunRoutine(currentTask, LoadStageAnimation(stageName, subStageName, createInfo.BackgroundAnimationName)));
    loads.push_back(RunRoutine(currentTask, LoadAvatar(createInfo.AvatarId, createInfo.CostumeId, createInfo.HairId)));
    loads.push_back(RunRoutine(currentTask, LoadAvatarMotion(createInfo.AvatarAnimationName)));
    // The setting's path is made of the main background's name even when the background comes from a stage record.
    loads.push_back(
        RunRoutine(currentTask, LoadOverrideSetting(createInfo.MainBackgroundName, createInfo.OverrideSettingName)));
    RunRoutine(currentTask, [](std::vector<RoutineHandle> all, MotionShowFactory* self) -> Routine {
        for (RoutineHandle& load : all)
            co_await load;
        self->Complete();
    }(std::move(loads), this));
}

Routine MotionShowFactory::LoadStage(std::string stageName, std::string subStageName)
{
    const auto finished = std::make_shared<bool>(false);
    const bool isAccepted = ComponentLocator::Get<StageSceneLoader>()->LoadStage(
        stageName, subStageName, false, Owner(currentTask).Guard([finished] {
            if (const auto view = OffscreenView())
                view->FadeIn(true);
            *finished = true;
        }));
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
                     currentStageAnimation = director;
                     *finished = true;
                 }));
    co_await WaitUntil([finished] { return *finished; });
}

Routine MotionShowFactory::LoadAvatar(int32_t /*avatarId*/, int32_t /*costumeId*/, int32_t /*hairId*/)
{
    // TODO(units): load the member with the UnitLoader, letting it abort its earlier loads, and keep the first avatar.
    isAvatarLoadEnded = true;
    co_return;
}

Routine MotionShowFactory::LoadAvatarMotion(std::string /*animationName*/)
{
    co_await WaitUntil([this] { return isAvatarLoadEnded; });
    // TODO(units): spawn the motion at the avatar's path under this object, bind its "ReactionTrack" and
    // "PositionTrack" to her, switch her springs on and put her at position 0.
}

Routine MotionShowFactory::LoadOverrideSetting(std::string mainBackgroundName, std::string overrideSettingName)
{
    co_await WaitUntil([this] { return isAvatarLoadEnded; });
    const std::string path =
        ResourcePaths::Format(PathType::GuildRaidBackgroundSetting, mainBackgroundName, overrideSettingName);
    const auto finished = std::make_shared<bool>(false);
    ComponentLocator::Get<PrefabSpawner>()->Spawn<StageOverrideSetting>(
        path, spawnRoot, currentTask, [this, finished, path](Handle<StageOverrideSetting> setting) {
            if (!setting)
                LogError("The stage setting {} could not be loaded, and the stage keeps its looks", path);
            currentStageOverrideSetting = setting;
            *finished = true;
        });
    co_await WaitUntil([finished] { return *finished; });
}

void MotionShowFactory::Complete()
{
    // TODO(units): keep the avatar from going back to the pool on a destroy-avatar message, and move her too.
    if (const auto stage = StageReference()) {
        const Handle<Transform> root = stage->GetTransform();
        for (const Handle<SceneMember>& part : std::initializer_list<Handle<SceneMember>>{
                 currentAvatarAnimation, currentStageAnimation, currentStageOverrideSetting}) {
            if (part)
                part->GetTransform()->SetParent(root, Keep::Local);
        }
    }
    if (currentAvatarAnimation)
        currentAvatarAnimation->Play();
    if (currentStageAnimation)
        currentStageAnimation->Play();
    // TODO(units): show the avatar on her layer.
    Broker::Publish(DefaultVirtualCameraMessage{{false}});
    Broker::Publish(FixedVirtualCameraMessage{{false}});
    ManualSwitchCameraMessage manualOff;
    manualOff.Setup(ManualSwitchCameraType::Default);
    Broker::Publish(manualOff);
    Broker::Publish(StageTimelineObjectBindStartMessage{});
    if (currentStageOverrideSetting)
        Broker::Publish(StageCustomSettingMessage{currentStageOverrideSetting});
    if (onFinish)
        onFinish(animationReference);
}

void MotionShowFactory::Clear()
{
    // Loads left running would bind to what this lets go of, and spawns would add to a stage that is gone.
    currentTask.DropAll();
    if (spawnRoot)
        DestroyObject(std::exchange(spawnRoot, {}));
    // TODO(units): clear the AccessoryLoader.
    if (const auto stages = ComponentLocator::GetOrNull<StageSceneLoader>())
        stages->UnloadStage();
    // TODO(units): clear the UnitLoader, and return the avatar to the pool.
    if (const auto animations = ComponentLocator::GetOrNull<StageAnimationLoader>())
        animations->Cleanup();
}

void MotionShowPlayer::PlayAvatarMotion()
{
    if (!currentAvatarMotion)
        return;
    currentAvatarMotion->RootDirector()->Play();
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
    if (currentAvatarMotion)
        Destroy(std::exchange(currentAvatarMotion, {})->GetObject());
}

void MotionShowManager::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void MotionShowManager::Create(const MotionShowSceneCreateInfo& info)
{
    Clear();
    motionShowFactory->Create(info, [this](Handle<RenderingUnitAnimationReference> reference) {
        motionShowPlayer->SetAvatarMotion(reference);
        isLoaded = true;
    });
}

void MotionShowManager::Clear()
{
    isLoaded = false;
    motionShowFactory->Clear();
    motionShowPlayer->Clear();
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
