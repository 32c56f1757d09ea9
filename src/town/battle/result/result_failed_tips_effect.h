#pragma once

#include "masterdata/produce/battle_failed_tips.h"
#include "town/battle/result/result_effect.h"

namespace Orvel {

class UITextureLoader;

namespace Battle {

/// The panel of a loss, with a piece of advice: one not seen yet, or else the seen ones in turn.
class ResultFailedTipsEffect final : public ResultEffectBase {
public:
    /// Starts loading the picture of the tip that a loss in this mode would show now, so that the panel, shown later,
    /// has it when it appears. Records nothing: `Play` chooses again.
    void Prepare(GameMode gameMode);
    void Play(GameMode gameMode, const VoiceCharacter& voiceCharacter, int avatarId);

    void OnWake() override;

private:
    void ShowTip(GameMode gameMode);
    void LoadTipPicture();
    void FollowTip();

    Handle<UITextureLoader> avatarTexture;
    Handle<UITextureLoader> tipsTexture;
    Handle<CommonPushButton> transitionButton;
    FIELDS_WITH_BASE(ResultEffectBase, avatarTexture, tipsTexture, transitionButton)

    Row<BattleFailedTipsData> failedTips;
};

} // namespace Battle
} // namespace Orvel
