/*
 * Builds a dance scene and swaps its dancers, as coroutines that wait on callback loaders through
 * small shared flags. A build loads the stage, the dancers and the mouth table side by side, then
 * starts the song, publishes the play messages and lifts the hold on drawing. A swap returns the
 * leaving dancers, loads the arriving ones and keeps the cut-in camera up meanwhile. Both work on
 * the shared base's song row, which must be set before any motion or accessory is loaded, and
 * reach the stage's directors and cameras through the broker.
 */
#include "stage/dance/dance_scene_factory.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "content/bundles/resource_disposable_manager.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/animation/spring_bone.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/music.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "stage/camera/view_virtual_camera.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_messages.h"
#include "stage/stages/stage_scene_loader.h"
#include "stage/timeline/timeline_loader.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/face/lip_sync_data.h"
#include "stage/units/loading/parts_references.h"
#include "stage/units/loading/unit_load_info.h"
#include "stage/units/loading/unit_loader.h"

#include <cmath>

namespace Orvel {
namespace {

/// The frames that a stage's timeline may take to play its first one, as it starts and when it plays every other
/// frame: a stage without one, or one that is not played, is shown after them all the same.
constexpr int FirstFrameWaitLimit = 4;

} // namespace

REGISTER_COMPONENT(DanceSceneFactory);
REGISTER_COMPONENT(DanceSceneChangeAvatar);

std::string DanceSceneCreateAvatarBase::MoviePath()
{
    return ResourcePaths::Get(PathType::StageBackgroundScreenMovie);
}

Handle<AvatarPool> DanceSceneCreateAvatarBase::avatarPool()
{
    return ComponentLocator::GetOrNull<AvatarPool>();
}

// Turns the unit loader's callback into something a coroutine can await. The flag is shared, so
// the callback and the waiting routine each keep it alive. `observer` is called before the flag is
// set, so whoever awaits this finds the result already delivered.
Routine DanceSceneCreateAvatarBase::LoadAvatar(std::function<void(Handle<Avatar>)> observer, int avatarId,
                                               int costumeId, int hairId, int index, bool hasShadow)
{
    const auto finished = std::make_shared<bool>(false);
    ComponentLocator::Get<UnitLoader>()->Load(
        UnitLoaderInfo(avatarId, costumeId, hairId), Owner(compositeDisposable).Guard([=, this](Handle<Avatar> avatar) {
            // The loader may answer with nobody or with a dancer of another id; both count as not
            // having come.
            if (avatar && avatar->AvatarId == avatarId) {
                avatar->SetupPosition(index, hasShadow);
                // Out of the pool, far below, onto the stage, where her dance's position track places her. The
                // manager's object outlives every stage, and the pool takes her back when she returns.
                avatar->GetTransform()->SetParent(GetTransform(), Keep::Local);
                avatar->GetTransform()->SetLocalPosition(Vector3(0));
            } else
                LogError("Avatar {} did not come, and position {} dances without her", avatarId, index);
            observer(avatar && avatar->AvatarId == avatarId ? avatar : nullptr);
            *finished = true;
        }),
        false);
    co_await WaitUntil([finished] { return *finished; });
}

RoutineOf<std::vector<Handle<Avatar>>> DanceSceneCreateAvatarBase::LoadAvatars(std::vector<Dancer> dancers)
{
    // Each dancer has a slot of her own, so the order of arrival does not matter. If the third of
    // three comes first and the second fails, the slots end as first, empty, third, and the answer
    // is first, third.
    const auto arrived = std::make_shared<std::vector<Handle<Avatar>>>(dancers.size());
    std::vector<RoutineHandle> loads;
    for (size_t i = 0; i < dancers.size(); ++i) {
        const Dancer& dancer = dancers[i];
        loads.push_back(
            RunRoutine(compositeDisposable,
                       LoadAvatar([arrived, i](Handle<Avatar> avatar) { (*arrived)[i] = avatar; }, dancer.AvatarId,
                                  dancer.CostumeId, dancer.HairId, dancer.Index, dancer.HasShadow)));
    }
    // The loads are all running by now, so awaiting them in turn takes only as long as the
    // slowest.
    for (RoutineHandle& load : loads)
        co_await load;
    co_return Where(*arrived, [](const Handle<Avatar>& avatar) { return static_cast<bool>(avatar); });
}

// Waits for all the parts of all the dancers. `canBind` is copied into the motion loads only;
// accessories need no director and are put on without waiting for the stage.
Routine DanceSceneCreateAvatarBase::LoadParts(std::vector<Handle<Avatar>> avatars, BindGate canBind)
{
    std::vector<RoutineHandle> loads;
    for (const Handle<Avatar>& avatar : avatars) {
        loads.push_back(RunRoutine(compositeDisposable, LoadDanceMotionTask(avatar, canBind)));
        loads.push_back(RunRoutine(compositeDisposable, LoadCostumeMotionTask(avatar, canBind)));
        loads.push_back(RunRoutine(compositeDisposable, LoadAccessoryTask(avatar)));
    }
    for (RoutineHandle& load : loads)
        co_await load;
}

RoutineOf<Ref<TimelineAsset>> DanceSceneCreateAvatarBase::LoadMotion(std::string path, BindGate canBind)
{
    // Empty until the load has ended; then the motion, or nothing for one that failed.
    const auto loaded = std::make_shared<std::optional<Ref<TimelineAsset>>>();
    ComponentLocator::Get<TimelineLoader>()->Load(
        path, compositeDisposable, [loaded](const Ref<TimelineAsset>& timeline) { *loaded = timeline; },
        [loaded] { *loaded = Ref<TimelineAsset>(); });
    // An optional that holds an empty reference means a failed load, while one that holds nothing
    // means a load still running. A plain reference could not tell these apart, and a failed
    // motion would be waited for without end.
    co_await WaitUntil([loaded] { return loaded->has_value(); });
    // The gate is asked only after the load has ended, so loading overlaps with the building of
    // the stage. An empty function tests false and skips the wait.
    if (canBind)
        co_await WaitUntil(canBind);
    co_return **loaded;
}

Routine DanceSceneCreateAvatarBase::LoadDanceMotionTask(Handle<Avatar> avatar, BindGate canBind)
{
    const Ref<TimelineAsset> timeline =
        co_await LoadMotion(AvatarTimelineInfo(*avatar, currentBattleMusic->AnimationId).Path, canBind);
    // The dancer may have gone while her motion loaded or waited at the gate, so her handle is
    // tested again after the await.
    if (avatar && timeline)
        BindAvatar(avatar, timeline);
}

Routine DanceSceneCreateAvatarBase::LoadCostumeMotionTask(Handle<Avatar> avatar, BindGate canBind)
{
    const CostumeTimelineInfo info(*avatar, currentBattleMusic->AnimationId);
    if (!info.IsValid())
        co_return;
    const Ref<TimelineAsset> timeline = co_await LoadMotion(info.Path, canBind);
    if (avatar && timeline)
        BindCostume(avatar, timeline);
}

Routine DanceSceneCreateAvatarBase::LoadAccessoryTask(Handle<Avatar> avatar)
{
    // The song and her position together choose the accessory. When several records match, the
    // first is taken.
    const auto records = Table<ResolveBattleMusicAccessoryData>().Where([this, &avatar](const auto& record) {
        return record.BattleMusicId == currentBattleMusic->Id && record.position == avatar->PositionIndex();
    });
    // Her old accessories go before the lookup is judged, so a position without a record ends up
    // with none instead of keeping the last song's.
    avatar->DeleteAccessories();
    if (records.empty())
        co_return;
    const AccessoryLoadInfo info(records.front()->AccessoryId);
    if (!info.Path)
        co_return;
    const auto finished = std::make_shared<bool>(false);
    ComponentLocator::Get<AccessoryLoader>()->Load(
        info,
        Owner(compositeDisposable).Guard([avatar, finished, type = info.AccessoryType](Handle<Transform> accessory) {
            // The loader hands over a shared source object; she wears an instance of it, provided
            // she is still there.
            if (avatar && accessory)
                avatar->SetupAccessory(Instantiate(accessory), type);
            *finished = true;
        }));
    co_await WaitUntil([finished] { return *finished; });
}

// Pairs track names with the parts of her that they move. A part she lacks leaves out its track,
// and the message goes out all the same: without a face animator, the position and dance tracks
// are still bound. `PositionIndex` tells which director the timeline is for.
void DanceSceneCreateAvatarBase::BindAvatar(Handle<Avatar> avatar, Ref<TimelineAsset> timeline)
{
    std::vector<BindInfo> binds;
    if (avatar && avatar->FaceAnimator)
        binds.emplace_back(std::string(AvatarTimelineTrackNames::EyeTrackName), avatar->FaceAnimator->GetTransform());
    if (avatar && avatar->RootAnimator())
        binds.emplace_back(std::string(AvatarTimelineTrackNames::PositionTrackName), avatar->RootAnimator(), false);
    if (const auto parts = avatar ? avatar->CostumePartsReference() : nullptr; parts && parts->Animator())
        binds.emplace_back(std::string(AvatarTimelineTrackNames::DanceMotionTrackName), parts->Animator(), true);
    Broker::Publish(StageAvatarTimelineDirectorSetMessage{avatar->PositionIndex(), std::move(timeline), binds});
}

// Does the same for the costume's own timeline, which has a single track and a message type of its
// own.
void DanceSceneCreateAvatarBase::BindCostume(Handle<Avatar> avatar, Ref<TimelineAsset> timeline)
{
    std::vector<BindInfo> binds;
    if (const auto parts = avatar ? avatar->CostumePartsReference() : nullptr; parts && parts->CostumeAnimator())
        binds.emplace_back(std::string(AvatarTimelineTrackNames::CostumeTrack), parts->CostumeAnimator(), false);
    Broker::Publish(StageCostumeTimelineDirectorSetMessage{avatar->PositionIndex(), std::move(timeline), binds});
}

void DanceSceneCreateAvatarBase::Abort()
{
    // The running routines are dropped before the loaders are cleared, so that none of them goes
    // on with a load that has been thrown away. The loaders are looked up with `GetOrNull`, as an
    // abort may come when they are not there.
    compositeDisposable.DropAll();
    if (const auto accessories = ComponentLocator::GetOrNull<AccessoryLoader>())
        accessories->Clear();
    if (const auto timelines = ComponentLocator::GetOrNull<TimelineLoader>())
        timelines->Clear();
}

// Looks up both rows before anything is started. When either is missing, no routine runs and
// `finish` is not called.
void DanceSceneFactory::Create(Ref<DanceSceneCreateInfo> info, FinishCallback finish)
{
    danceSceneCreateInfo = std::move(info);
    onFinish = std::move(finish);
    currentBattleMusic = Table<BattleMusicData>().FirstOrDefault(danceSceneCreateInfo->BattleMusicId);
    if (!currentBattleMusic)
        return LogError("No such BattleMusicId. BattleMusicId: {0}", danceSceneCreateInfo->BattleMusicId);
    const auto stage = Table<StageResourceData>().FirstOrDefault(danceSceneCreateInfo->StageId);
    if (!stage)
        return LogError("No such StageId. StageId: {0}", danceSceneCreateInfo->StageId);
    RunRoutine(compositeDisposable, Build(stage));
}

Routine DanceSceneFactory::Build(Row<StageResourceData> stage)
{
    // Until the dancers stand on it, the stage is neither shown nor drawn.
    OffscreenRenderingCamera::Hold(true);
    // The song's mouth table and the dancers, with their motions, need nothing of the stage, and load beside it: only
    // the binding of their motions waits for the stage's timeline.
    RoutineHandle lipSync = RunRoutine(compositeDisposable, LoadLipSync());
    // Opened once both stage steps have ended, even if the scene was refused or the timeline came
    // back empty; otherwise the dancers' motions would wait at the gate forever.
    const auto stageStands = std::make_shared<bool>(false);
    RoutineHandle dancers = RunRoutine(compositeDisposable, LoadDancers([stageStands] { return *stageStands; }));
    co_await LoadStageScene(stage);
    co_await LoadStageTimeline(stage);
    *stageStands = true;
    // This await must follow the opening of the gate: the dancers' routine ends only after their
    // motions are bound, so awaiting it earlier would leave each side waiting for the other.
    co_await dancers;
    co_await lipSync;
    // The song comes before the performance because the play message and the mouths both carry its
    // channel.
    StartSong();
    const bool isPlaying = StartPlaying();
    // When nothing plays there is no first frame to wait for, so the listener is told at once.
    if (!isPlaying && onFinish)
        onFinish(currentDanceSceneDuration);
    // Until the timeline's first frame, a frame or two after it starts, the dancers stand together at the stage's
    // centre.
    const auto timeline = ComponentLocator::GetOrNull<PlayStageTimeline>();
    // Ends with the first frame played or after four frames, whichever comes first; a stage
    // without a timeline is not waited for at all.
    for (int frame = 0; frame < FirstFrameWaitLimit && timeline && !timeline->HasPlayedFirstFrame(); ++frame)
        co_await NextFrame();
    PrePlayOnScreen();
    // Told only once the stage shows, so that what opens the live comes over the stage and not over its cover.
    if (isPlaying && onFinish)
        onFinish(currentDanceSceneDuration);
}

Routine DanceSceneFactory::LoadStageScene(Row<StageResourceData> stage)
{
    const auto finished = std::make_shared<bool>(false);
    const bool isAccepted = ComponentLocator::Get<StageSceneLoader>()->LoadStage(
        stage->MainSceneName, stage->SubPrefabName, false,
        Owner(compositeDisposable).Guard([finished] { *finished = true; }));
    // A refused load is logged and left at once instead of being waited for, and the build goes on
    // to the timeline.
    if (!isAccepted) {
        LogError("Stage {} was not loaded, and the dance goes on without it", stage->MainSceneName);
        co_return;
    }
    co_await WaitUntil([finished] { return *finished; });
}

// Settles `currentDanceSceneDuration`, which the mouths and `onFinish` are given later, so it has
// to end before the performance starts.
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

Routine DanceSceneFactory::LoadDancers(BindGate canBind)
{
    std::vector<Dancer> dancers;
    for (const auto& dancer : danceSceneCreateInfo->AvatarCostumeInfoList) {
        // Positions count from 0, so with a limit of 5 the dancers at 0 to 4 are loaded and one at
        // 5 is left out.
        if (dancer.Index < danceSceneCreateInfo->MaxDanceAvatarNum)
            dancers.push_back({dancer.AvatarId, dancer.CostumeId, dancer.HairId, dancer.Index,
                               danceSceneCreateInfo->HasAvatarShadow});
    }
    const std::vector<Handle<Avatar>> avatars = co_await LoadAvatars(std::move(dancers));
    // `LoadAvatars` has already dropped those that did not come, so no handle here is empty.
    for (const Handle<Avatar>& avatar : avatars)
        avatar->SetEnableSpringBoneUpdate(true, 1.0f);
    co_await LoadParts(avatars, std::move(canBind));
}

Routine DanceSceneFactory::LoadLipSync()
{
    // The last song's table is dropped first, so that a song without words, or an object without a
    // lip sync player, leaves none behind for `StartPlaying` to use.
    lipSyncData = nullptr;
    if (!currentBattleMusic->IsVocal || !LipSyncPlayer())
        co_return;
    const auto finished = std::make_shared<bool>(false);
    LipSyncDataLoader::Load(currentBattleMusic->AnimationId, PathType::BGMLipSyncScriptableData,
                            Owner(compositeDisposable).Guard([this, finished](Ref<LipSyncData> data) {
                                // Without its table the song is sung with closed mouths.
                                lipSyncData = std::move(data);
                                *finished = true;
                            }));
    co_await WaitUntil([finished] { return *finished; });
}

Handle<LipSyncVocalPlayer> DanceSceneFactory::LipSyncPlayer() const
{
    return GetComponent<LipSyncVocalPlayer>();
}

void DanceSceneFactory::StartSong()
{
    // Channel 0 is a valid one: a recipe with 0 or more has its channel taken over and no song is
    // started, while -1 starts the song here.
    if (danceSceneCreateInfo->BgmChannel >= 0) {
        bgmChannel = danceSceneCreateInfo->BgmChannel;
        return;
    }
    bgmChannel = PlayBGMFromResource(ComponentLocator::Get<SoundManager>(), currentBattleMusic->SoundName, 0, 0, 0,
                                     0.5f, 0.5f, 0, 0, false);
}

void DanceSceneFactory::PrePlayOnScreen()
{
    // The stage comes out at once, in the first frame that draws it, from under the curtain that is lifting.
    OffscreenRenderingCamera::Hold(false);
    Broker::Publish(OffscreenUncoverMessage{.IsAnimated = false});
    Broker::Publish(StageScreenMovieMessage{MoviePath()});
}

// Starts the standing scene again with the channel, mouth table and length that its build left
// behind. It loads nothing and leaves the hold on drawing alone. `onFinish` is called whatever
// `StartPlaying` answers.
void DanceSceneFactory::Play()
{
    StartPlaying();
    if (onFinish)
        onFinish(currentDanceSceneDuration);
}

bool DanceSceneFactory::StartPlaying()
{
    const auto pool = avatarPool();
    const std::vector<Handle<Avatar>> avatars = pool ? pool->RentAll() : std::vector<Handle<Avatar>>();
    // One empty handle is enough to call the performance off before any message goes out. An empty
    // list passes, so a scene without dancers still plays.
    if (std::ranges::any_of(avatars, [](const Handle<Avatar>& avatar) { return !avatar; })) {
        ResourceDisposableManager::RequestUnload();
        return false;
    }
    Broker::Publish(ModelsLayerChangerMessage{avatars, std::nullopt});
    Broker::Publish(PlayTimelineMessage{bgmChannel});
    // Without a table the player is given the invalid channel, so the mouths do not follow this
    // song. The length goes over in whole milliseconds: 92.5 seconds becomes 92500.
    if (const auto lipSync = LipSyncPlayer())
        lipSync->Play(lipSyncData ? bgmChannel : LipSyncPlayerBase::InvalidChannel, lipSyncData,
                      std::llround(currentDanceSceneDuration * 1000));
    // Without a centre dancer the centre-position cameras keep what they aimed at.
    const auto centre = std::ranges::find(avatars, 0, &Avatar::PositionIndex);
    // Position 0 is the centre. Besides aiming the centre-position cameras at her, this message
    // hides them, as `SetTarget` does.
    if (centre != avatars.end() && (*centre)->CostumePartsReference())
        Broker::Publish(CenterPositionVirtualCameraTargetMessage{{(*centre)->CostumePartsReference()->Root()}});
    // The message is inactive by default, so this one puts out the manual cameras of all types:
    // those of another type hide because the type differs, the default ones because `IsActive` is
    // false.
    ManualSwitchCameraMessage manualOff;
    manualOff.Setup(ManualSwitchCameraType::Default);
    Broker::Publish(manualOff);
    SetSubAvatarCollidersMessage colliders;
    for (const Handle<Avatar>& avatar : avatars) {
        // A dancer whose camera collider is not a spring bone collider adds nothing to the list.
        if (const auto collider = avatar->ForCameraCollider().As<SpringBoneCollider>())
            colliders.SubAvatarColliders.push_back(collider);
    }
    Broker::Publish(colliders);
    return true;
}

void DanceSceneFactory::Abort()
{
    // The base goes first, so that no build routine is still running when the stage and the
    // dancers are taken away below.
    DanceSceneCreateAvatarBase::Abort();
    // A build stopped midway never reaches `PrePlayOnScreen`, so the hold that it took has to be
    // released here, or the stage camera would stay held.
    OffscreenRenderingCamera::Hold(false);
    // The factory stays for the next stage; the song's table is read again for it.
    lipSyncData = nullptr;
    if (const auto lipSync = LipSyncPlayer())
        lipSync->Stop();
    if (const auto stages = ComponentLocator::GetOrNull<StageSceneLoader>())
        stages->UnloadStage();
    if (const auto units = ComponentLocator::GetOrNull<UnitLoader>())
        units->Clear();
    if (const auto animations = ComponentLocator::GetOrNull<StageAnimationLoader>())
        animations->Cleanup();
}

void DanceSceneFactory::Clear()
{
    Abort();
    // `Abort` alone keeps the last scene's length; only here is it forgotten.
    currentDanceSceneDuration = 0;
    if (const auto units = ComponentLocator::GetOrNull<UnitLoader>())
        units->Clear();
}

// Starts the cover and the loading as two separate routines that meet in `isLoading`. When no
// change has a position within the song's limit, it returns before the cut-in camera is touched.
void DanceSceneChangeAvatar::ChangeAvatar(const std::vector<DanceChangeInfo>& changeInfo, int battleMusicId)
{
    const auto song = Table<BattleMusicData>().FirstOrDefault(battleMusicId);
    if (!song)
        return LogError("No such BattleMusicId. BattleMusicId: {0}", battleMusicId);
    currentBattleMusic = song;
    std::vector<DanceChangeInfo> kept =
        Where(changeInfo, [&song](const DanceChangeInfo& change) { return change.Index < song->MaxDanceAvatarNum; });
    if (kept.empty())
        return;
    // An earlier cover is stopped first, so that its closing messages cannot uncover the stage in
    // the middle of this change.
    changeDanceAvatarsCoroutine.Stop();
    // Raised before the cover starts, since a cover of no length would otherwise find nothing
    // loading and end at once.
    isLoading = true;
    changeDanceAvatarsCoroutine = CoroutineRunner::Run(ChangeDanceAvatarsCoroutine());
    RunRoutine(compositeDisposable, LoadArrivals(std::move(kept)));
}

Routine DanceSceneChangeAvatar::LoadArrivals(std::vector<DanceChangeInfo> changes)
{
    std::vector<Dancer> arrivals;
    for (const DanceChangeInfo& change : changes) {
        // The leaving dancers go back to the pool before the new ones are asked for.
        if (const auto pool = avatarPool())
            pool->ReturnAvatar(change.DeadAvatarId);
        arrivals.push_back({change.MoveAvatarId, change.MoveAvatarCostumeId, change.MoveAvatarHairId, change.Index,
                            change.HasAvatarShadow});
    }
    // No gate is passed, because in a running scene the stage's directors already stand. Dancers
    // who fail to load are left out, and the swap still completes.
    co_await LoadParts(co_await LoadAvatars(std::move(arrivals)));
    isLoading = false;
    const auto pool = avatarPool();
    // The layers are set for everyone the pool lists, not for the arrivals alone.
    Broker::Publish(ModelsLayerChangerMessage{pool ? pool->RentAll() : std::vector<Handle<Avatar>>(), std::nullopt});
    ResourceDisposableManager::RequestUnload();
}

Routine DanceSceneChangeAvatar::ChangeDanceAvatarsCoroutine()
{
    Broker::Publish(StageScreenMovieMessage{MoviePath()});
    Broker::Publish(CutinVirtualCameraMessage{{true}});
    // A stage without a cut-in camera covers the change for no time at all.
    const auto cutin = ComponentLocator::GetOrNull<CutinVirtualCamera>();
    // The two waits together last as long as the longer of effect and loading: with an effect of
    // 1.5 seconds, loading of 0.8 gives 1.5, and loading of 2.3 gives 2.3.
    co_await WaitSeconds(cutin ? cutin->EffectTime() : 0);
    co_await WaitWhile([this] { return isLoading; });
    Broker::Publish(CutinVirtualCameraMessage{{false}});
    Broker::Publish(StageScreenRenderTextureMessage{});
}

void DanceSceneChangeAvatar::Abort()
{
    DanceSceneCreateAvatarBase::Abort();
    // The cover runs outside `compositeDisposable` and is not dropped with the loads. Lowering the
    // flag lets its wait end, so that the cut-in camera goes off again.
    isLoading = false;
    if (const auto units = ComponentLocator::GetOrNull<UnitLoader>())
        units->Clear();
}

void DanceSceneChangeAvatar::Clear()
{
    Abort();
    if (const auto units = ComponentLocator::GetOrNull<UnitLoader>())
        units->Clear();
}

} // namespace Orvel
