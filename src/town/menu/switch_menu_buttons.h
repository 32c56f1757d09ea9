#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class EventNewsMenuAnimation;
class FooterAnimation;
class TweenAnimation;

/// The six buttons under the header. It also moves all that comes and goes with the menu.
class SwitchMenuButtons final : public Component {
public:
    void DoSwitch(bool isOn, bool isHome, bool isDefault);
    /// The side buttons and the footer are shown.
    bool IsCurrentOn() const { return isCurrentOn; }

    void OnWake() override;

private:
    void WireButtons();
    void DoSwitchBg(bool isOn);
    void ShowHomeBadges();

    Handle<TweenAnimation> bgAnimation;
    /// Forwards is out, on both sides.
    Handle<TweenAnimation> rightButtonsAnimation;
    Handle<CanvasGroup> rightButtonsGroup;
    Handle<EventNewsMenuAnimation> eventNewsAnimation;
    Handle<TweenAnimation> leftButtonsAnimation;
    Handle<CanvasGroup> leftButtonsGroup;
    Handle<FooterAnimation> footerAnimation;
    Handle<CommonPushButton> information;
    Handle<CommonPushButton> present;
    Handle<CommonPushButton> mission;
    Handle<CommonPushButton> shop;
    Handle<CommonPushButton> exchange;
    Handle<CommonPushButton> ranking;
    Handle<EngineObject> informationBadge;
    Handle<EngineObject> presentBadge;
    Handle<EngineObject> missionBadge;
    Handle<EngineObject> rankingBadge;
    FIELDS(bgAnimation, rightButtonsAnimation, rightButtonsGroup, eventNewsAnimation, leftButtonsAnimation,
           leftButtonsGroup, footerAnimation, information, present, mission, shop, exchange, ranking, informationBadge,
           presentBadge, missionBadge, rankingBadge)

    bool isCurrentOn = false;
};

} // namespace Orvel
