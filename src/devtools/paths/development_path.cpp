#include "devtools/paths/development_path.h"

#include "base/text/text.h"

#include <algorithm>
#include <vector>

namespace Orvel::Development::DevelopmentPath::DevelopmentPathUtility {
namespace {

struct State {
    /// In the order of their adding, which decides the one that goes when the table is full.
    std::vector<DevelopmentAvatar3dInfo> avatars;
    DevelopmentAvatarAnimation3dInfo animation;
    DevelopmentStage3dInfo stage;
    bool isAccessoryDevelopment = false;
    bool isSoundDevelopment = false;
};

State& Current()
{
    static State state;
    return state;
}

const DevelopmentAvatar3dInfo* FindAvatar(std::string_view key)
{
    const auto& avatars = Current().avatars;
    const auto found = std::ranges::find(avatars, key, &DevelopmentAvatar3dInfo::AvatarKey);
    return found == avatars.end() ? nullptr : &*found;
}

} // namespace

void AddDevelopment3dInfo(const DevelopmentAvatar3dInfo& info)
{
    if (info.AvatarKey.empty())
        return;
    auto& avatars = Current().avatars;
    if (std::ssize(avatars) >= MaxDevelopment3dInfoCount)
        avatars.erase(avatars.begin());
    const auto found = std::ranges::find(avatars, info.AvatarKey, &DevelopmentAvatar3dInfo::AvatarKey);
    if (found != avatars.end())
        *found = info;
    else
        avatars.push_back(info);
}

void SetDevelopmentAnimation3dInfo(const DevelopmentAvatarAnimation3dInfo& info)
{
    Current().animation = info;
}

void SetDevelopmentStage3dInfo(const DevelopmentStage3dInfo& info)
{
    Current().stage = info;
}

void SetDevelopmentAccessoryFlag(bool isDevelopment)
{
    Current().isAccessoryDevelopment = isDevelopment;
}

void SetDevelopmentSoundFlag(bool isDevelopment)
{
    Current().isSoundDevelopment = isDevelopment;
}

void Reset()
{
    Current() = {};
}

int AvatarCount()
{
    return static_cast<int>(Current().avatars.size());
}

std::string ReplaceDelimiter(std::string_view path)
{
    return Orvel::Replace(path, "\\", "/");
}

std::string ReplaceUnitPath(std::string_view path)
{
    return Orvel::Replace(path, ReleaseUnitPath, DevelopmentUnitPath);
}

std::string ReplaceDanceMotionPath(std::string_view path)
{
    return Orvel::Replace(path, ReleaseDanceMotionPath, DevelopmentDanceMotionPath);
}

std::string ReplaceMotionShowPath(std::string_view path)
{
    return Orvel::Replace(path, ReleaseMotionShowPath, DevelopmentMotionShowPath);
}

std::string ReplaceIdleMotionPath(std::string_view path)
{
    return Orvel::Replace(ReplaceDelimiter(path), ReleaseIdleMotionPath, DevelopmentIdleMotionPath);
}

std::string ReplaceStageMainPath(std::string_view path)
{
    return Orvel::Replace(path, ReleaseStageMainPath, DevelopmentStageMainPath);
}

std::string ReplaceStageSubPath(std::string_view path)
{
    return Orvel::Replace(path, ReleaseStageSubPath, DevelopmentStageSubPath);
}

std::string ReplaceStageMainAnimationPath(std::string_view path)
{
    return Orvel::Replace(path, ReleaseStageMainAnimationsPath, DevelopmentStageMainAnimationsPath);
}

std::string ReplaceStageSubAnimationPath(std::string_view path)
{
    return Orvel::Replace(path, ReleaseStageSubAnimationsPath, DevelopmentStageSubAnimationsPath);
}

std::string ReplaceAccessoryPath(std::string_view path)
{
    return Current().isAccessoryDevelopment ? ReplaceUnitPath(path) : std::string(path);
}

std::string ReplaceBgmPath(std::string_view path)
{
    if (!Current().isSoundDevelopment)
        return std::string(path);
    return Orvel::Replace(ReplaceDelimiter(path), ReleaseBgmPath, DevelopmentBgmPath);
}

std::string Replace(Development3dPath type, std::string_view avatarKey, std::string_view path)
{
    const DevelopmentAvatar3dInfo* info = FindAvatar(avatarKey);
    if (!info)
        return std::string(path);
    bool canReplace = false;
    switch (type) {
    case Development3dPath::Costume: canReplace = info->CanReplaceCostumePath; break;
    case Development3dPath::CostumeMaterial: canReplace = info->CanReplaceCostumeMaterialSettingPath; break;
    case Development3dPath::Face: canReplace = info->CanReplaceFacePath; break;
    case Development3dPath::FaceMaterial: canReplace = info->CanReplaceFaceMaterialSettingPath; break;
    case Development3dPath::Hair: canReplace = info->CanReplaceHairPath; break;
    default: break;
    }
    return canReplace ? ReplaceUnitPath(path) : std::string(path);
}

std::string Replace(Development3dPath type, std::string_view path)
{
    const State& state = Current();
    switch (type) {
    case Development3dPath::DanceMotion:
        return state.animation.CanReplaceDanceMotionPath ? ReplaceDanceMotionPath(path) : std::string(path);
    case Development3dPath::MotionShow:
        return state.animation.CanReplaceMotionShowPath ? ReplaceMotionShowPath(path) : std::string(path);
    case Development3dPath::StageMain:
        return state.stage.CanReplaceStageMainPath ? ReplaceStageMainPath(path) : std::string(path);
    case Development3dPath::StageSub:
        return state.stage.CanReplaceStageSubPath ? ReplaceStageSubPath(path) : std::string(path);
    case Development3dPath::StageMainAnimation:
        return state.stage.CanReplaceStageMainAnimationPath ? ReplaceStageMainAnimationPath(path) : std::string(path);
    case Development3dPath::StageSubAnimation:
        return state.stage.CanReplaceStageSubAnimationPath ? ReplaceStageSubAnimationPath(path) : std::string(path);
    default: return std::string(path);
    }
}

} // namespace Orvel::Development::DevelopmentPath::DevelopmentPathUtility
