#pragma once

#include "town/battle/result/result_effect.h"

namespace Orvel {

class ScreenTransition;
class TweenAnimation;

namespace Produce {

/// The win or loss at the end of a stage's fight, with the stage's win rate and average time. The next fight clears it.
class ResultScreen final : public Component {
public:
    struct EffectInfo {
        Handle<Battle::ResultEffect> Effect;
        bool IsWin = false;
        FIELDS(Effect, IsWin)
    };

    void Setup(bool isWin, GameMode gameMode, const Battle::VoiceCharacter& voiceCharacter, const std::string& deckName,
               int avatarId, const std::optional<Battle::ResultEffect::RewardRows>& rewardParameters);
    /// Silently, and already at its end, with what the fight that it sums up brought.
    void Setup(bool isWin, const std::optional<Battle::ResultEffect::RewardRows>& rewardParameters);
    void Clear();

    void OnWake() override;

private:
    Battle::ResultEffect& Choose(bool isWin);

    std::vector<EffectInfo> effectInfos;
    FIELDS(effectInfos)

    Handle<Battle::ResultEffect> viewEffect;
};

/// What skipped challenges have brought, over a blurred picture of the screen, until it is closed.
class SkipResult final : public Component {
public:
    void Play(GameMode gameMode, Ref<ProduceReward> reward, Row<ProduceStageBase> stageBase);

    void OnWake() override;

private:
    void Show(GameMode gameMode, const Ref<ProduceReward>& reward, const ProduceStageBase& stageBase);
    void Close();

    Handle<Battle::ResultEffect> resultEffect;
    Handle<Transform> blurTransform;
    Handle<EngineObject> closeButtonRoot;
    Handle<CommonPushButton> closeButton;
    FIELDS(resultEffect, blurTransform, closeButtonRoot, closeButton)

    Handle<ScreenTransition> screenTransition;
};

/// Slides the units' columns in for a fight, and out after it.
class AvatarThumbnailAnimation final : public Component {
public:
    void In(bool isAnimation);
    void Out(bool isAnimation);

private:
    std::vector<Handle<TweenAnimation>> animations;
    FIELDS(animations)
};

} // namespace Produce
} // namespace Orvel
