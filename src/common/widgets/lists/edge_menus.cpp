/*
 * Moves a footer bar in and out, and shows the two jump buttons of a list. The footer switches its
 * touch blocking together with its animations. The side menu watches two conditions that switch
 * its buttons, and passes their clicks to the scroll.
 */
#include "common/widgets/lists/edge_menus.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

void CommonFooterMenu::OnWake()
{
    for (const Handle<TweenAnimation>& animation : tweenAnimations)
        animation->Rewind();
    canvasGroup->SetBlocksRaycasts(false);
}

void CommonFooterMenu::In()
{
    for (const Handle<TweenAnimation>& animation : tweenAnimations)
        animation->PlayForward();
    canvasGroup->SetBlocksRaycasts(true);
}

void CommonFooterMenu::Out()
{
    for (const Handle<TweenAnimation>& animation : tweenAnimations)
        animation->PlayBackwards();
    // Touches are let through as soon as the bar starts to leave, not when the animation ends.
    canvasGroup->SetBlocksRaycasts(false);
}

void CommonSideMenu::OnWake()
{
    topButton->OnClickUp().Subscribe(this, [this] { OnClickTop(); });
    bottomButton->OnClickUp().Subscribe(this, [this] { OnClickBottom(); });
    Streams::Watch([this] { return IsActiveTopButton(); }).Subscribe(this, [this](bool isActive) {
        topButton->SetActive(isActive);
    });
    Streams::Watch([this] { return IsActiveBottomButton(); }).Subscribe(this, [this](bool isActive) {
        bottomButton->SetActive(isActive);
    });
}

bool CommonSideMenu::IsActiveTopButton() const
{
    // With no scroll, or one that does not scroll, the button hides. The distance must exceed the
    // threshold: at a threshold of 100, a list 100 from its start shows no top button, and one at
    // 101 does.
    return scroll && scroll->IsScroll() && scroll->StartDistance() > scrollThreshold;
}

bool CommonSideMenu::IsActiveBottomButton() const
{
    return scroll && scroll->IsScroll() && scroll->EndDistance() > scrollThreshold;
}

void CommonSideMenu::OnClickTop()
{
    // Needs a scroll; the watched condition hides the button while there is none.
    scroll->ScrollToTop();
}

void CommonSideMenu::OnClickBottom()
{
    scroll->ScrollToBottom();
}

REGISTER_COMPONENT(CommonFooterMenu);
REGISTER_COMPONENT(CommonSideMenu);
REGISTER_METHOD(CommonSideMenu, OnClickTop);
REGISTER_METHOD(CommonSideMenu, OnClickBottom);

} // namespace Orvel
