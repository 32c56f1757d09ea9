/*
 * Two separate things decide what is seen: Setup picks the phase from the war's schedule and makes
 * the object active or not, while DoSwitch fades the canvas group as the menu and the home screen
 * come and go. Each run of Setup drops the timers of the run before, then sets one for the end of
 * the phase it shows.
 */
#pragma once

#include "base/time/date_time.h"
#include "engine/reactive/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {

class CanvasGroup;
class UILocalizationText;

/// Names the phase of today's guild war, and counts down to its end.
class GvgTimeNotice final : public Component {
public:
    void DoSwitch(bool isMenuOpen, bool isHome);

    void OnWake() override;
    void OnDestroy() override;

private:
    void Setup();
    void ShowPhase(const std::string& titleKey, DateTimeOffset endAt, bool isConquest);
    void UpdateTimerText(DateTimeOffset endAt);
    void OpenAnimation();
    void CloseAnimation();

    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> timerText;
    Handle<CanvasGroup> canvasGroup;
    float openFadeDuration = 0.2f;
    Ease openFadeEase = Ease::OutQuad;
    // Seconds on the home screen with the menu closed; during the conquest DoSwitch sets no such
    // timer.
    float autoCloseDelay = 8;
    float closeFadeDuration = 0.4f;
    Ease closeFadeEase = Ease::InQuad;
    Handle<EngineObject> goBeforeLive;
    Handle<EngineObject> icon;
    Handle<EngineObject> goLive;
    std::string declareWarTitleLocalization;
    std::string preConquerTitleLocalization;
    std::string conquerTitleLocalization;
    FIELDS(titleText, timerText, canvasGroup, openFadeDuration, openFadeEase, autoCloseDelay, closeFadeDuration,
           closeFadeEase, goBeforeLive, icon, goLive, declareWarTitleLocalization, preConquerTitleLocalization,
           conquerTitleLocalization)

    Lifetime phaseTimers;
    // Kept so that a new fade can kill the running one, as both would drive the same alpha.
    Tween fade;
    Subscription autoClose;
    /// The menu is open, or this is the home screen.
    bool isOn = false;
};

} // namespace Orvel
