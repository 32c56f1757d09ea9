/*
 * Snaps a scroll rect to whole pages, moved by drags, swipes, a timer or code. `MovePage` tweens
 * the content, whose changes come back through `FollowContent`; that works out the current page
 * and raises the begin and page events. `previousPage` is where a movement started, `currentPage`
 * the page now reached and `targetPage` where the tween is going. A finished tween raises the end
 * event if a begin went before it, and arms the timer for the next page.
 */
#include "ui/scroll/fixed_scroll.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/pointer.h"
#include "ui/gestures/gestures.h"

namespace Orvel {

void FixedScroll::OnWake()
{
    const auto whileRunning = [this](const auto& source, auto action) {
        source.Subscribe(this, [this, action] {
            if (IsActiveAndEnabled())
                action();
        });
    };
    // `FollowContent` may already have turned the page during the drag; a swipe then adds no
    // second one.
    const auto turnBy = [this](int pages) {
        return [this, pages] {
            if (currentPage == previousPage)
                AddPage(pages);
        };
    };

    whileRunning(swipeGesture->GetEventTrigger()->onBeginDrag, [this] { BeginDrag(); });
    whileRunning(swipeGesture->GetEventTrigger()->onEndDrag, [this] { EndDrag(); });
    whileRunning(scrollRect->OnValueChanged(), [this] { FollowContent(); });
    if (scrollRect->vertical || scrollRect->horizontal) {
        whileRunning(scrollRect->vertical ? swipeGesture->OnSwipeUp() : swipeGesture->OnSwipeLeft(), turnBy(1));
        whileRunning(scrollRect->vertical ? swipeGesture->OnSwipeDown() : swipeGesture->OnSwipeRight(), turnBy(-1));
    }
}

int FixedScroll::ClampPage(int page) const
{
    // A negative `maxPage` means no limit. With 5 pages, 7 becomes 4 and -1 becomes 0.
    return maxPage < 0 ? page : page < 0 ? 0 : std::min(page, maxPage - 1);
}

void FixedScroll::AddPage(int value)
{
    previousPage = currentPage;
    MovePage(currentPage + value);
}

void FixedScroll::MovePage(int newPage, float duration, bool isForce)
{
    if (IsMoving() && !isForce)
        return;
    tweener.Kill();
    StopAutoMove();
    scrollRect->StopMovement();
    // `FollowContent` raises the begin event at the first change. After a drag that moved the
    // content `isCallEndMove` is still set, so the settling tween adds no second begin.
    if (duration > 0 && !isCallEndMove)
        isCallOnBegin = true;
    targetPage = ClampPage(newPage);

    const Axis axis = scrollRect->vertical ? Axis::Vertical : Axis::Horizontal;
    // Page 2 at a distance of 300 lies at 600 vertically and at -600 horizontally; `FollowContent`
    // turns the sign back.
    const float end = pageDistance * static_cast<float>(scrollRect->vertical ? targetPage : -targetPage);
    tweener = isMoveByAnchor ? Tweens::AnchoredMove(this, scrollRect->Content(), axis, end, duration)
                             : Tweens::LocalMove(this, scrollRect->Content(), axis, end, duration);
    tweener.SetEase(ease).OnComplete([this, page = targetPage] {
        scrollRect->StopMovement();
        if (std::exchange(isCallEndMove, false))
            onEndMove.Invoke(previousPage, page);
        PlayAutoMove();
    });
}

void FixedScroll::FollowContent()
{
    if (std::exchange(isCallOnBegin, false)) {
        onBeginMove.Invoke(previousPage, targetPage);
        isCallEndMove = true;
    }

    const Vector2 anchored = scrollRect->Content()->AnchoredPosition();
    const float position = scrollRect->vertical ? anchored.y : -anchored.x;
    const float travel = position - pageDistance * static_cast<float>(previousPage);
    const float pages = position / pageDistance;

    // With a distance of 100, a ratio of 0.2 and a start at page 1, position 125 gives page 2, 75
    // gives page 0, and 115 goes back to page 1.
    int page = previousPage;
    if (std::abs(travel) / pageDistance >= movePageRatio)
        page = ClampPage(travel >= 0 ? CeilToInt(pages) : FloorToInt(pages));
    else if (RoundToInt(pages) != previousPage)
        return;

    if (std::exchange(currentPage, page) != page)
        onPageChange.Invoke(page);
}

void FixedScroll::BeginDrag()
{
    // Travel is then measured from the page now reached, not from where an interrupted tween
    // began.
    previousPage = targetPage = currentPage;
    tweener.Kill();
    StopAutoMove();
    isCallOnBegin = true;
    isDragging = true;
}

void FixedScroll::EndDrag()
{
    isDragging = false;
    // A swipe, which is recognised from the same release, has the first say.
    RunNextFrame(this, [this] { MovePage(currentPage); });
}

void FixedScroll::PlayAutoMove()
{
    // Leaves one timer at most; the end of the next tween arms it again.
    StopAutoMove();
    if (autoMoveDuration <= 0)
        return;
    autoMove = RunAfter(this, autoMoveDuration, [this] {
        if (!IsActiveAndEnabled())
            return;
        // A page under a finger stays, so that the tap opens what she saw when she touched it.
        if (IsPressed())
            return PlayAutoMove();
        AddPage(isAutoScrollAdditive ? 1 : -1);
    });
}

bool FixedScroll::IsPressed() const
{
    const Handle<EngineObject> pressed = Pointer::Current().pressed;
    return pressed && pressed->GetTransform()->IsChildOf(scrollRect->GetTransform());
}

void FixedScroll::OnPause(bool isPause)
{
    // The release may never have come.
    if (!isPause && isDragging)
        EndDrag();
}

void Lamps::Initialize(int count)
{
    shownCount = std::max(0, count);
    while (Count(dots) < shownCount)
        dots.push_back(Instantiate(basePrototype, content));
    // Surplus dots are hidden, not destroyed: going from 5 to 3 hides two, and a later 5 reuses
    // them.
    for (int i = 0; i < Count(dots); ++i)
        dots[i]->SetActive(i < shownCount);
}

void Lamps::Set(int index)
{
    // One light moves from dot to dot, and hidden dots are left out of the lookup.
    lightingObject->GetTransform()->SetParent(At(std::span(dots).first(shownCount), index)->GetTransform());
}

REGISTER_COMPONENT(FixedScroll);
REGISTER_COMPONENT(Lamps);
REGISTER_METHOD(FixedScroll, NextPage);
REGISTER_METHOD(FixedScroll, AddPage);
REGISTER_METHOD(Lamps, Set);

} // namespace Orvel
