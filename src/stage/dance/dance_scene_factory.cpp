#include "stage/dance/dance_scene_factory.h"

#include "base/collections.h"
#include "base/log.h"
#include "core/component_locator.h"
#include "core/coroutine_runner.h"
#include "core/scenes/scene_transition.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/music.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "media/sound/sound_manager.h"
#include "media/sound/sound_manager_extensions.h"
#include "stage/camera/view_virtual_camera.h"
#include "stage/dance/dance_messages.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_scene_loader.h"
#include "stage/timeline/timeline_loader.h"

namespace Orvel {

REGISTER_COMPONENT(DanceSceneFactory);
REGISTER_COMPONENT(DanceSceneChangeAvatar);

std::string DanceSceneCreateAvatarBase::MoviePath()
{
    return ResourcePaths::Get(PathType::StageBackgroundScreenMovie);
}

void DanceSceneCreateAvatarBase::Abort()
{
    compositeDisposable.DropAll();
    // TODO(units): clear the AccessoryLoader.
    if (const auto timelines = ComponentLocator::GetOrNull<TimelineLoader>())
        timelines->Clear();
}

Handle<CommonOffscreenViewLayer> DanceSceneFactory::OffscreenView()
{
    return ComponentLocator::GetOrNull<CommonOffscreenViewLayer>();
}

void DanceSceneFactory::Create(Ref<DanceSceneCreateInfo> info, FinishCallback finish)
{
    danceSceneCreateInfo = std::move(info);
    onFinish = std::move(finish);
    currentBattleMusic = Table<BattleMusicData>().FirstOrDefault(danceSceneCreateInfo->BattleMusicId);
    if (!currentBattleMusic)
        return LogError("該当するBattleMusicIdが存在しません。BattleMusicId：{}", danceSceneCreateInfo->BattleMusicId);
    const auto stage = Table<StageResourceData>().FirstOrDefault(danceSceneCreateInfo->StageId);
    if (!stage)
        return LogError("該当するStageIdが存在しません。StageId：{}", danceSceneCreateInfo->StageId);
    RunRoutine(compositeDisposable, Build(stage));
}

Routine DanceSceneFactory::Build(Row<StageResourceData> stage)
{
    co_await LoadStageScene(stage);
    co_await LoadStageTimeline(stage);
    // TODO(units): load every dancer of the recipe, switch her springs on, and load her motions and accessory.
    StartSong();
    Play();
}

Routine DanceSceneFactory::LoadStageScene(Row<StageResourceData> stage)
{
    const auto finished = std::make_shared<bool>(false);
    const bool isAccepted = ComponentLocator::Get<StageSceneLoader>()->LoadStage(
        stage->MainSceneName, stage->SubPrefabName, false, Owner(compositeDisposable).Guard([this, finished] {
            PrePlayOnScreen();
            *finished = true;
        }));
    if (!isAccepted) {
        LogError("Stage {} was not loaded, and the dance goes on without it", stage->MainSceneName);
        co_return;
    }
    co_await WaitUntil([finished] { return *finished; });
}

Routine DanceSceneFactory::LoadStageTimeline(Row<StageResourceData> stage)
{
    const auto finished = std::make_shared<bool>(false);
    const auto loader = ComponentLocator::Get<StageAnimationLoader>();
    loader->Load(stage->MainSceneName, stage->SubPrefabName, currentBattleMusic->AnimationId, loader->GetTransform(),
                 Owner(compositeDisposable).Guard([this, finished](Handle<TimelineDirector> director) {
                     // Without its timeline the stage stands still, and the song still loops at its own length.
                     currentDanceSceneDuration = director ? director->Duration() : currentBattleMusic->EndTime;
                     *finished = true;
                 }));
    co_await WaitUntil([finished] { return *finished; });
}

void DanceSceneFactory::StartSong()
{
    if (danceSceneCreateInfo->BgmChannel >= 0) {
        bgmChannel = danceSceneCreateInfo->BgmChannel;
        return;
    }
    bgmChannel = PlayBGMFromResource(ComponentLocator::Get<SoundManager>(), currentBattleMusic->SoundName, 0, 0, 0,
                                     0.5f, 0.5f, 0, 0, false);
}

void DanceSceneFactory::PrePlayOnScreen()
{
    if (const auto view = OffscreenView())
        view->FadeIn(true);
    Broker::Publish(StageScreenMovieMessage{MoviePath()});
}

void DanceSceneFactory::Play()
{
    // TODO(units): take the avatars in use from the AvatarPool; if one is gone, finish without announcing anything.
    // Otherwise show them on their layers first.
    Broker::Publish(PlayTimelineMessage{bgmChannel});
    // TODO(units): aim the centre-position cameras at the costume root of the dancer at position 0.
    ManualSwitchCameraMessage manualOff;
    manualOff.Setup(ManualSwitchCameraType::Default);
    Broker::Publish(manualOff);
    // TODO(units): hand the camera colliders of every avatar in use to the cameras.
    if (onFinish)
        onFinish(currentDanceSceneDuration);
}

void DanceSceneFactory::Abort()
{
    DanceSceneCreateAvatarBase::Abort();
    if (const auto stages = ComponentLocator::GetOrNull<StageSceneLoader>())
        stages->UnloadStage();
    // TODO(units): clear the UnitLoader.
    if (const auto animations = ComponentLocator::GetOrNull<StageAnimationLoader>())
        animations->Cleanup();
}

void DanceSceneFactory::Clear()
{
    Abort();
    currentDanceSceneDuration = 0;
}

void DanceSceneChangeAvatar::ChangeAvatar(const std::vector<DanceChangeInfo>& changeInfo, int battleMusicId)
{
    const auto song = Table<BattleMusicData>().FirstOrDefault(battleMusicId);
    if (!song)
        return LogError("該当するBattleMusicIdが存在しません。BattleMusicId：{}", battleMusicId);
    currentBattleMusic = song;
    std::vector<DanceChangeInfo> kept =
        Where(changeInfo, [&song](const DanceChangeInfo& change) { return change.Index < song->MaxDanceAvatarNum; });
    if (kept.empty())
        return;
    changeDanceAvatarsCoroutine.Stop();
    isLoading = true;
    changeDanceAvatarsCoroutine = CoroutineRunner::Run(ChangeDanceAvatarsCoroutine());
    RunRoutine(compositeDisposable, LoadArrivals(std::move(kept)));
}

Routine DanceSceneChangeAvatar::LoadArrivals(std::vector<DanceChangeInfo> /*changes*/)
{
    // TODO(units): return each leaving dancer to the AvatarPool, load the arriving ones with their motions and
    // accessories, then show every avatar in use on its layer.
    co_await NextFrame();
    isLoading = false;
    ResourceDisposableManager::RequestUnload();
}

Routine DanceSceneChangeAvatar::ChangeDanceAvatarsCoroutine()
{
    Broker::Publish(StageScreenMovieMessage{MoviePath()});
    Broker::Publish(CutinVirtualCameraMessage{{true}});
    // A stage without a cut-in camera covers the change for no time at all.
    const auto cutin = ComponentLocator::GetOrNull<CutinVirtualCamera>();
    co_await WaitSeconds(cutin ? cutin->EffectTime() : 0);
    co_await WaitWhile([this] { return isLoading; });
    Broker::Publish(CutinVirtualCameraMessage{{false}});
    Broker::Publish(StageScreenRenderTextureMessage{});
}

void DanceSceneChangeAvatar::Abort()
{
    DanceSceneCreateAvatarBase::Abort();
    isLoading = false;
    // TODO(units): clear the UnitLoader.
}

void DanceSceneChangeAvatar::Clear()
{
    Abort();
}

} // namespace Orvel
