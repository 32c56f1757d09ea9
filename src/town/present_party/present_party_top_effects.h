#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CanvasGroup;
class ParticleEmitter;
class TimelineDirector;
class TweenAnimation;
class UILocalizationText;
class UnitTypeIcon;
struct PresentPartyMemberData;
struct PresentPartyRankData;

namespace PresentParty {

class PresentPartyRankHeart;

// The top screen's panels come and go by the tweens of these ids.
inline constexpr std::string_view TopInId = "top-in";
inline constexpr std::string_view ButtonInId = "button-in";
inline constexpr std::string_view SelectInId = "select-in";
inline constexpr std::string_view MessageInId = "message-in";

/// Brings the main panel and its buttons in.
class PresentPartyStartAnimation final : public Component {
public:
    void Play();
    void PlayButtonIn();

private:
    Handle<CanvasGroup> canvasGroup;
    Handle<TweenAnimation> topInAnimation;
    Handle<TweenAnimation> buttonInAnimation;
    FIELDS(canvasGroup, topInAnimation, buttonInAnimation)
};

/// The canvas groups and tweens of the main panel and the gift panel, between which the two below move.
class PresentPartyPanelSwitch : public Component {
protected:
    Handle<CanvasGroup> selectRightCanvasGroup;
    Handle<TweenAnimation> topInAnimation;
    Handle<TweenAnimation> selectInAnimation;
    Handle<CanvasGroup> topRightCanvasGroup;
    Handle<CanvasGroup> topLeftCanvasGroup;
    FIELDS(selectRightCanvasGroup, topInAnimation, selectInAnimation, topRightCanvasGroup, topLeftCanvasGroup)
};

/// From the main panel to the gift panel.
class PresentPartyGiftAnimation final : public PresentPartyPanelSwitch {
public:
    void Play();
};

/// From the gift panel back to the main one, closing the member's window.
class PresentPartyGiftToStartAnimation final : public PresentPartyPanelSwitch {
public:
    void Play();
};

/// Back from the rank-up effect to the gift panel.
class PresentPartyRankupToGiftAnimation final : public Component {
public:
    void Play();

private:
    Handle<TweenAnimation> selectInAnimation;
    Handle<TweenAnimation> buttonInAnimation;
    Handle<CanvasGroup> selectRightCanvasGroup;
    FIELDS(selectInAnimation, buttonInAnimation, selectRightCanvasGroup)
};

/// What the member says to a present, in a window beside her.
class PresentPartyMemberMessageWindow final : public Component {
public:
    void PlayMessage(const PresentPartyMemberData& member, const std::string& message);
    void PlayReverse();

private:
    Handle<TweenAnimation> messageInAnimation;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> messageText;
    FIELDS(messageInAnimation, unitTypeIcon, nameText, messageText)
};

/// Hearts and stars over the gift, and a light whose end goes on.
class PresentPartyGiftEffectAnimation final : public Component {
public:
    void OnWake() override;
    void Play(std::function<void()> onDone);

private:
    void OnCompleteSelectLight();

    Handle<ParticleEmitter> particleHeart;
    Handle<ParticleEmitter> particleStar;
    Handle<TweenAnimation> selectLight;
    std::string seName = "SE_1650";
    FIELDS(particleHeart, particleStar, selectLight, seName)

    std::function<void()> done;
};

/// The trust rank going up: the old heart, the new one, and a line of the member's. Its timeline stops at "Pause" and
/// waits for the close button to play its closing part.
class PresentPartyRankupEffectAnimation final : public Component {
public:
    static constexpr std::string_view PauseId = "Pause";
    static constexpr std::string_view RankUpVoiceId = "RankUpVoice";

    void OnWake() override;
    void Play(const PresentPartyRankData& beforeRank, const PresentPartyRankData& afterRank,
              std::function<void()> onRankUpVoice, std::function<void()> onDone);
    void Resume();
    /// Wired to the skip control.
    void PublishMessage();

    bool IsPaused() const { return isPaused; }

private:
    void OnCue(std::string_view id);

    Handle<TweenAnimation> selectInAnimation;
    Handle<TimelineDirector> rankUpDirector;
    Handle<ParticleEmitter> loopParticleTriangle;
    Handle<CanvasGroup> selectRightCanvasGroup;
    Handle<TweenAnimation> buttonInAnimation;
    Handle<PresentPartyRankHeart> beforeRankHeart;
    Handle<PresentPartyRankHeart> afterRankHeart;
    Handle<EngineObject> rankUpText;
    Handle<EngineObject> rankMaxText;
    Handle<UILocalizationText> commentText;
    std::string rankupCommentLocalizationKey = "Eff_PresentPartyRankup-RankUpComment";
    std::string rankMaxCommentLocalizationKey = "Eff_PresentPartyRankup-RankMaxComment";
    FIELDS(selectInAnimation, rankUpDirector, loopParticleTriangle, selectRightCanvasGroup, buttonInAnimation,
           beforeRankHeart, afterRankHeart, rankUpText, rankMaxText, commentText, rankupCommentLocalizationKey,
           rankMaxCommentLocalizationKey)

    std::function<void()> onRankUpVoice;
    std::function<void()> done;
    bool isPaused = false;
    double directorTime = 0;
};

} // namespace PresentParty
} // namespace Orvel
