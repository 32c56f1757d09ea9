#pragma once

#include "base/enum.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Orvel {

class CanvasGroup;
class Image;
class TweenAnimation;

/// The balloon that points a beginner at the next produce stage whose reward is a song.
class MissionGuide final : public Component {
public:
    NESTED_ENUM(GuidePoint, GlobalMenu, Produce);

    void Setup();
    /// The global menu has opened or closed.
    void DoSwitch(bool isOn, bool isHome);

    void OpenAnimation();
    void CloseAnimation(bool isSkipAnimation);
    void OpenAndCloseAnimation();

    void OnWake() override;

private:
    void RestartTweens(std::string_view id);

    GuidePoint guidePoint = GuidePoint::GlobalMenu;
    Handle<CanvasGroup> canvasGroup;
    int closeDelaySeconds = 2;
    /// Their nodes have tweens with the ids "Open" and "Close".
    std::vector<Handle<TweenAnimation>> tweeners;
    Handle<Image> missionImage;
    /// Once this is cleared, the guide is gone for good.
    int finishStageNumber = 30;
    std::vector<int> getMusicStageNumbers{10, 30};
    /// One for each of those stages.
    std::vector<Ref<Sprite>> missionSprites;
    FIELDS(guidePoint, canvasGroup, closeDelaySeconds, tweeners, missionImage, finishStageNumber, getMusicStageNumbers,
           missionSprites)

    bool isFirst = true;
    bool isSetup = false;
    Subscription delayedClose;
};

} // namespace Orvel
