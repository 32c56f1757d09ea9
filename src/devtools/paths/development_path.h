#pragma once

#include <string>
#include <string_view>

namespace Orvel::Development::DevelopmentPath {

/// The kinds of 3D content whose development copies can stand in for the released ones.
enum class Development3dPath {
    Costume,
    CostumeMaterial,
    Face,
    FaceMaterial,
    Hair,
    Accessory,
    DanceMotion,
    IdleMotion,
    StageMain,
    StageSub,
    StageMainAnimation,
    StageSubAnimation,
    MotionShow,
};

/// Which parts of one avatar come from its development copies.
struct DevelopmentAvatar3dInfo {
    std::string AvatarKey;
    bool CanReplaceCostumePath = false;
    bool CanReplaceCostumeMaterialSettingPath = false;
    bool CanReplaceFacePath = false;
    bool CanReplaceFaceMaterialSettingPath = false;
    bool CanReplaceHairPath = false;

    void ResetAll() { *this = {}; }
};

struct DevelopmentAvatarAnimation3dInfo {
    bool CanReplaceMotionShowPath = false;
    bool CanReplaceDanceMotionPath = false;
};

struct DevelopmentStage3dInfo {
    bool CanReplaceStageMainPath = false;
    bool CanReplaceStageSubPath = false;
    bool CanReplaceStageMainAnimationPath = false;
    bool CanReplaceStageSubAnimationPath = false;
};

/// Rewrites content paths so that artists' copies in "_develop" folders load in place of the released files. Plain
/// string work on state that lasts the process; it loads nothing.
namespace DevelopmentPathUtility {

inline constexpr int MaxDevelopment3dInfoCount = 10;

inline constexpr std::string_view ReleaseUnitPath = "DlcAssets/Units";
inline constexpr std::string_view DevelopmentUnitPath = "DlcAssets/Units/_develop";
inline constexpr std::string_view ReleaseDanceMotionPath = "DlcAssets/Animations";
/// Unlike the others, a folder of the project rather than of the content.
inline constexpr std::string_view DevelopmentDanceMotionPath =
    "Assets/App/DevelopmentResources/Resources/DlcAssets/Animations/_develop";
inline constexpr std::string_view ReleaseMotionShowPath = "DlcAssets/AnimatorControllers";
inline constexpr std::string_view DevelopmentMotionShowPath = "DlcAssets/AnimatorControllers/_develop";
inline constexpr std::string_view ReleaseIdleMotionPath = "DlcAssets/IdleAnimations";
inline constexpr std::string_view DevelopmentIdleMotionPath = "DlcAssets/IdleAnimations/_develop";
inline constexpr std::string_view ReleaseStageMainPath = "DlcScenes/Stages";
inline constexpr std::string_view DevelopmentStageMainPath = "DlcScenes/Stages/_develop";
inline constexpr std::string_view ReleaseStageSubPath = "DlcAssets/Stages";
inline constexpr std::string_view DevelopmentStageSubPath = "DlcAssets/Stages/_develop";
inline constexpr std::string_view ReleaseStageMainAnimationsPath = "DlcAssets/StageMainAnimations";
inline constexpr std::string_view DevelopmentStageMainAnimationsPath = "DlcAssets/StageMainAnimations/_develop";
inline constexpr std::string_view ReleaseStageSubAnimationsPath = "DlcAssets/StageSubAnimations";
inline constexpr std::string_view DevelopmentStageSubAnimationsPath = "DlcAssets/StageSubAnimations/_develop";
inline constexpr std::string_view ReleaseBgmPath = "Sounds/BGM";
inline constexpr std::string_view DevelopmentBgmPath = "Sounds/BGM/_develop";

/// Remembers one avatar's flags, replacing its earlier entry. With ten avatars known, the oldest entry goes first, even
/// when the key is one of them. An empty key changes nothing.
void AddDevelopment3dInfo(const DevelopmentAvatar3dInfo& info);
void SetDevelopmentAnimation3dInfo(const DevelopmentAvatarAnimation3dInfo& info);
void SetDevelopmentStage3dInfo(const DevelopmentStage3dInfo& info);
void SetDevelopmentAccessoryFlag(bool isDevelopment);
void SetDevelopmentSoundFlag(bool isDevelopment);
/// Back to nothing replaced.
void Reset();
int AvatarCount();

std::string ReplaceDelimiter(std::string_view path);
/// These always rewrite every occurrence.
std::string ReplaceUnitPath(std::string_view path);
std::string ReplaceDanceMotionPath(std::string_view path);
std::string ReplaceMotionShowPath(std::string_view path);
std::string ReplaceIdleMotionPath(std::string_view path);
std::string ReplaceStageMainPath(std::string_view path);
std::string ReplaceStageSubPath(std::string_view path);
std::string ReplaceStageMainAnimationPath(std::string_view path);
std::string ReplaceStageSubAnimationPath(std::string_view path);
/// These only while their flag is on.
std::string ReplaceAccessoryPath(std::string_view path);
std::string ReplaceBgmPath(std::string_view path);

/// For the kinds of one avatar; the path as it stands for an avatar that is not known.
std::string Replace(Development3dPath type, std::string_view avatarKey, std::string_view path);
/// For the motions and the stages.
std::string Replace(Development3dPath type, std::string_view path);

} // namespace DevelopmentPathUtility
} // namespace Orvel::Development::DevelopmentPath
