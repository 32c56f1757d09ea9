#pragma once

#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "stage/dance/dance_scene_info.h"

namespace Orvel {

struct BattleMusicData;
struct StageResourceData;
class Avatar;
class AvatarPool;
class LipSyncVocalPlayer;
struct LipSyncData;
class TimelineAsset;
class TimelineDirector;

/// The dancers' side of building a dance scene, and of swapping its dancers: loading each of them with her motions
/// and accessory. Everything that it starts is held in `compositeDisposable`, so that `Abort` stops it.
class DanceSceneCreateAvatarBase : public Component {
public:
    const Row<BattleMusicData>& CurrentBattleMusic() const { return currentBattleMusic; }

    virtual void Abort();
    virtual void Clear() { Abort(); }

protected:
    /// What the stage's screen plays while the scene is prepared.
    static std::string MoviePath();
    static Handle<AvatarPool> avatarPool();

    /// Loads one dancer, puts her at her position and hands her to `observer`; a dancer who cannot be loaded is
    /// handed over empty.
    Routine LoadAvatar(std::function<void(Handle<Avatar>)> observer, int avatarId, int costumeId, int hairId, int index,
                       bool hasShadow);
    /// Says when the stage's directors stand to take the dancers' motions. Empty when they stand already.
    using BindGate = std::function<bool()>;

    Routine LoadDanceMotionTask(Handle<Avatar> avatar, BindGate canBind);
    /// A costume without a motion of its own loads nothing.
    Routine LoadCostumeMotionTask(Handle<Avatar> avatar, BindGate canBind);
    /// The song's accessory for her position, in place of what she wore.
    Routine LoadAccessoryTask(Handle<Avatar> avatar);
    /// Her three part loads, side by side; her motions are bound as soon as they and the stage are there.
    Routine LoadParts(std::vector<Handle<Avatar>> avatars, BindGate canBind = {});
    /// A motion, when it has loaded and the gate is open; empty when it could not be loaded.
    RoutineOf<Ref<TimelineAsset>> LoadMotion(std::string path, BindGate canBind);
    /// Hands her motion to the stage's director of her position, which binds it on her.
    void BindAvatar(Handle<Avatar> avatar, Ref<TimelineAsset> timeline);
    void BindCostume(Handle<Avatar> avatar, Ref<TimelineAsset> timeline);
    struct Dancer {
        int AvatarId = 0;
        int CostumeId = 0;
        int HairId = 0;
        int Index = 0;
        bool HasShadow = false;
    };
    /// Loads the dancers side by side, and answers those that came, in the order asked.
    RoutineOf<std::vector<Handle<Avatar>>> LoadAvatars(std::vector<Dancer> dancers);

    Lifetime compositeDisposable;
    Row<BattleMusicData> currentBattleMusic;
};

/// Builds the scene of a recipe for the `DanceSceneManager`: the stage, its timeline for the song, the dancers, and
/// the song; then starts the performance. The mouths of a sung song follow its channel through the
/// `LipSyncVocalPlayer` on the same object.
class DanceSceneFactory final : public DanceSceneCreateAvatarBase {
public:
    using FinishCallback = std::function<void(double duration)>;

    /// `onFinish` follows each start of the scene; for a scene built anew, once its stage shows. An unknown song or
    /// stage is logged, and builds nothing.
    void Create(Ref<DanceSceneCreateInfo> info, FinishCallback onFinish);
    /// Lets the stage's camera draw, uncovers the stage and starts its screen's movie.
    void PrePlayOnScreen();
    /// Starts the performance of the scene that stands, again if it has started before.
    void Play();
    void OnLoadStageSceneComplete() { PrePlayOnScreen(); }

    void Abort() override;
    void Clear() override;

private:
    Routine Build(Row<StageResourceData> stage);
    /// `Play` but for telling that it started: false when a dancer is missing, and nothing plays.
    bool StartPlaying();
    Routine LoadStageScene(Row<StageResourceData> stage);
    Routine LoadStageTimeline(Row<StageResourceData> stage);
    /// The dancers at their positions, with their parts.
    Routine LoadDancers(BindGate canBind);
    /// The mouths of a sung song; none for one without words.
    Routine LoadLipSync();
    void StartSong();
    Handle<LipSyncVocalPlayer> LipSyncPlayer() const;

    Ref<DanceSceneCreateInfo> danceSceneCreateInfo;
    double currentDanceSceneDuration = 0;
    FinishCallback onFinish;
    int32_t bgmChannel = -1;
    Ref<LipSyncData> lipSyncData;
};

/// Swaps dancers in the running scene, for the `DanceSceneManager`, while the cut-in camera covers the change.
class DanceSceneChangeAvatar final : public DanceSceneCreateAvatarBase {
public:
    void ChangeAvatar(const std::vector<DanceChangeInfo>& changeInfo, int battleMusicId);
    /// While arriving dancers load.
    bool IsLoading() const { return isLoading; }

    void Abort() override;
    void Clear() override;

private:
    Routine ChangeDanceAvatarsCoroutine();
    Routine LoadArrivals(std::vector<DanceChangeInfo> changes);

    RoutineHandle changeDanceAvatarsCoroutine;
    bool isLoading = false;
};

} // namespace Orvel
