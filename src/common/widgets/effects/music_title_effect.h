#pragma once

#include "engine/scene/component.h"
#include "view/overlays/overlay_objects.h"

#include <optional>

namespace Orvel {

class TimelineDirector;
class UITextureLoader;

namespace Effects {

class TriangleAnimation;

/// A song's title card, which loops until it is released, so that a stage can load behind it.
class MusicTitleEffect final : public Component {
public:
    /// One of those members speaks at the release.
    void Play(int musicId, std::vector<int> characterIds);
    void PlayWithSelectTrackName(int musicId, const std::vector<std::string>& selectTrackNames);
    void ReleaseLoop();

    bool IsLooping() const { return isLooping; }
    /// The loading indicator follows it.
    void SetLooping(bool value);

    void OnWake() override;

private:
    Handle<TimelineDirector> playableDirector;
    std::string startAnimationId = "PlayTriangle";
    std::string backwardsAnimationId = "BackwardsTriangle";
    std::string loopAnimationId = "LoopStart";
    Handle<TriangleAnimation> triangleAnimation;
    Handle<UITextureLoader> musicTitleImage;
    std::string defaultActiveTrackName = "EVENT_START";
    std::vector<std::string> switchTrackNames{"EVENT_START", "1ST_ANNIVERSARY"};
    FIELDS(playableDirector, startAnimationId, backwardsAnimationId, loopAnimationId, triangleAnimation,
           musicTitleImage, defaultActiveTrackName, switchTrackNames)

    std::vector<int> useCharacterIds;
    int loopCueCount = 0;
    bool isLooping = false;
    /// Up while it loops.
    std::optional<BusyMark> loopMark;
};

} // namespace Effects
} // namespace Orvel
