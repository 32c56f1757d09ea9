#pragma once

#include "tutorial/battle/tutorial_battle_layer_base.h"

namespace Orvel {

class TweenAnimation;

namespace TutorialBattles {

/// The view "TutorialBattle": the tutorial's boss challenge. Once it has been fought, as when the tutorial resumes
/// after it, it is shown already decided, to lead on to the equipment.
class TutorialBattleLayer final : public TutorialBattleLayerBase {
public:
    static bool IsSkip();

    void SetButton(bool isClose, bool isSkip);
    void OnClickSkip();

    void OnEnterAction() override { SetButton(false, true); }
    void OnEnterResult() override { SetButton(true, false); }
    void SetResult(const std::vector<int>& useCharacterIds) override;

private:
    void InitializeOnce() override;
    void OnLayerExit() override;
    Routine Load();

    Handle<TweenAnimation> buttonBaseAnimation;
    Handle<EngineObject> closeButtonRoot;
    Handle<EngineObject> skipButtonRoot;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> skipButton;
    FIELDS_WITH_BASE(TutorialBattleLayerBase, buttonBaseAnimation, closeButtonRoot, skipButtonRoot, closeButton,
                     skipButton)
};

} // namespace TutorialBattles
} // namespace Orvel
