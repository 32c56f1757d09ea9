#pragma once

#include "base/colour.h"
#include "common/toast/base_toast.h"
#include "masterdata/produce/produce_stage.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class MarqueeTextBase;
class RectTransform;
class TimelineDirector;
class UILocalizationText;

namespace Produce {

/// The banner that names the stage which the deck is about to move to. It plays once for each `Setup`.
class NextChallenge final : public Component {
public:
    void Setup(int stageId, std::string_view subTitleText);
    void Play();
    void Stop();

    void OnWake() override { Stop(); }

private:
    Handle<UILocalizationText> titleText;
    /// How much wider than the title the light behind it is.
    float lightOffsetWidth = 30;
    Handle<RectTransform> lightRectTransform;
    Handle<TimelineDirector> playableDirector;
    FIELDS(titleText, lightOffsetWidth, lightRectTransform, playableDirector)

    bool isAnimationStandby = false;
};

struct StageChangeToastModel : BaseToastParamter {
    StageChangeToastModel(Row<ProduceStageData> beforeStage, Row<ProduceStageData> afterStage, bool isAddBossChallenge)
        : BeforeStage(std::move(beforeStage)), AfterStage(std::move(afterStage)), IsAddBossChallenge(isAddBossChallenge)
    {
    }

    Row<ProduceStageData> BeforeStage;
    Row<ProduceStageData> AfterStage;
    /// The change follows from a boss's first defeat.
    bool IsAddBossChallenge;
};

/// Compares what the old stage and the new one bring. A tap dismisses it.
class StageChangeToast final : public BaseToast<StageChangeToastModel> {
public:
    void OnWake() override;

private:
    void Setup(const StageChangeToastModel& model) override;
    Color GetTextColor(int beforeValue, int afterValue) const;

    Handle<CommonPushButton> skipButton;
    Handle<UILocalizationText> beforeStageNumberText, beforeExpText, beforeMoneyText;
    Handle<UILocalizationText> afterStageNumberText, afterExpText, afterMoneyText;
    Color defaultColor, upColor, downColor;
    Handle<EngineObject> addBossChallenge;
    FIELDS_WITH_BASE(ToastQueue, skipButton, beforeStageNumberText, beforeExpText, beforeMoneyText,
                     afterStageNumberText, afterExpText, afterMoneyText, defaultColor, upColor, downColor,
                     addBossChallenge)
};

/// Marks the pause between two fights.
class CoolTime final : public Component {
public:
    void Show(bool isAnimation);
    void Hide(bool isAnimation);

private:
    Handle<TweenAnimation> animation;
    Handle<CanvasGroup> canvasGroup;
    /// What the last call asked for; the layout starts it hidden.
    bool isShown = false;
    FIELDS(animation, canvasGroup)
};

/// The scrolling title of the song.
class MusicInformation final : public Component {
public:
    /// A number above 0 is the song's place in the set list.
    void Setup(int musicId, int musicNumber);

private:
    Handle<MarqueeTextBase> bgmText;
    FIELDS(bgmText)

    int battleMusicId = 0;
    int battleMusicNumber = 0;
};

} // namespace Produce
} // namespace Orvel
