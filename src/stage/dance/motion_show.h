#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Avatar;
class RenderingUnitAnimationReference;
class StageOverrideSetting;
class StageReference;
class TimelineDirector;

/// What a motion show presents: one member, in a motion of her own, on a stage background.
struct MotionShowSceneCreateInfo {
    /// The background of a stage record.
    MotionShowSceneCreateInfo(int32_t avatarId, int32_t costumeId, int32_t hairId, int32_t stageId,
                              std::string backgroundAnimationName, std::string avatarAnimationName);
    /// A background by its names, which makes the stage record unused.
    MotionShowSceneCreateInfo(int32_t avatarId, int32_t costumeId, int32_t hairId, std::string overrideSettingName,
                              std::string mainBackgroundName, std::string backgroundAnimationName,
                              std::string avatarAnimationName, std::string subBackgroundName);

    int32_t AvatarId = 0;
    int32_t CostumeId = 0;
    int32_t HairId = 0;
    /// Used only without a main background name.
    int32_t StageId = 0;
    std::string OverrideSettingName;
    std::string MainBackgroundName;
    std::string SubBackgroundName;
    std::string BackgroundAnimationName;
    std::string AvatarAnimationName;
};

/// Loads a motion show's stage, its animation, the member, her motion and the stage's setting, all at once.
class MotionShowFactory final : public Component {
public:
    using FinishCallback = std::function<void(Handle<RenderingUnitAnimationReference>)>;

    /// `onFinish` follows once everything stands, also when some of it could not be loaded, which is logged. A stage
    /// that the master data lacks is logged and builds nothing.
    void Create(const MotionShowSceneCreateInfo& createInfo, FinishCallback onFinish);
    /// Stops what loads and lets go of what was loaded.
    void Clear();
    /// By the bone type of her costume; empty for a type that has no such motions.
    static std::string GetAvatarAnimationPath(const Avatar& avatar, const std::string& animationName);

    static Handle<Orvel::StageReference> StageReference();

private:
    Routine LoadStage(std::string stageName, std::string subStageName);
    Routine LoadStageAnimation(std::string stageName, std::string subStageName, std::string animationName);
    Routine LoadAvatar(int32_t avatarId, int32_t costumeId, int32_t hairId);
    Routine LoadAvatarMotion(std::string animationName);
    Routine LoadOverrideSetting(std::string mainBackgroundName, std::string overrideSettingName);
    void Complete();

    /// Holds the five loads of the current build.
    Lifetime currentTask;
    /// What the current build spawns goes under this, so that a clear stops spawns under way.
    Handle<Transform> spawnRoot;
    Handle<TimelineDirector> currentAvatarAnimation;
    Handle<Avatar> currentAvatar;
    Handle<TimelineDirector> currentStageAnimation;
    bool isAvatarLoadEnded = false;
    FinishCallback onFinish;
    Handle<RenderingUnitAnimationReference> animationReference;
    Handle<StageOverrideSetting> currentStageOverrideSetting;
};

/// Starts and stops the member's motion of a motion show.
class MotionShowPlayer final : public Component {
public:
    void SetAvatarMotion(Handle<RenderingUnitAnimationReference> motion) { currentAvatarMotion = motion; }
    /// The root's director, then the others in order. Nothing without a motion.
    void PlayAvatarMotion();
    void StopAvatarMotion();
    /// Destroys the motion.
    void Clear();

private:
    Handle<RenderingUnitAnimationReference> currentAvatarMotion;
};

/// Where the guild raid asks for its boss on a stage. It is made at boot, and found through the `ComponentLocator`.
class MotionShowManager final : public Component {
public:
    void Create(const MotionShowSceneCreateInfo& info);
    void Clear();
    void PlayAvatarMotion();
    void StopAvatarMotion();
    bool IsLoaded() const { return isLoaded; }

    void OnWake() override;

private:
    Handle<MotionShowFactory> motionShowFactory;
    Handle<MotionShowPlayer> motionShowPlayer;
    FIELDS(motionShowFactory, motionShowPlayer)

    bool isLoaded = false;
};

} // namespace Orvel
