#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class InfiniteGridScroll;
class TweenAnimation;

/// A bar that slides in along the bottom of a screen. It starts out of sight, and takes touches only while it is in.
class CommonFooterMenu final : public Component {
public:
    void In();
    void Out();

    void OnWake() override;

private:
    /// Played forward, they bring it in.
    std::vector<Handle<TweenAnimation>> tweenAnimations;
    Handle<CanvasGroup> canvasGroup;
    FIELDS(tweenAnimations, canvasGroup)
};

/// Buttons that jump to the two ends of a list. Each shows only while its end is some way off.
class CommonSideMenu final : public Component {
public:
    bool IsActiveTopButton() const;
    bool IsActiveBottomButton() const;
    void OnClickTop();
    void OnClickBottom();

    void OnWake() override;

private:
    /// Named by the layout that uses it.
    OptionalHandle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> topButton;
    Handle<CommonPushButton> bottomButton;
    float scrollThreshold = 0;
    FIELDS(scroll, topButton, bottomButton, scrollThreshold)
};

} // namespace Orvel
