#pragma once

#include "masterdata/events/game_mode.h"
#include "town/battle/effects/overlay_effect.h"

namespace Orvel {

class UILocalizationText;
class UITextureLoader;

namespace Battle {

class TriangleAnimation;

/// Announces the start of a live.
class StartEffect final : public OverlayEffect {
public:
    /// One of those members speaks.
    void Play(GameMode mode, const std::vector<int>& useCharacterIds);

private:
    Handle<UILocalizationText> modeText;
    Handle<UILocalizationText> modeEffectText;
    std::string stageTitleLocalizationKey = "Eff_BattleStart-01";
    std::string bossTitleLocalizationKey = "Eff_BattleStart-03";
    std::string lessonTitleLocalizationKey = "Eff_BattleStart-05";
    FIELDS_WITH_BASE(OverlayEffect, modeText, modeEffectText, stageTitleLocalizationKey, bossTitleLocalizationKey,
                     lessonTitleLocalizationKey)
};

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
};

} // namespace Battle
} // namespace Orvel
