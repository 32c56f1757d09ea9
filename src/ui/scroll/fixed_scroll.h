#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/engine_object.h"
#include "engine/tween/tween.h"

namespace Orvel {

class ScrollRect;
class SwipeGesture;

/// Makes a scroll view a pager: a drag snaps to a page, a swipe turns one, and a timer may turn them by itself, except
/// while a finger is down on a page.
///
/// The current page follows from where the content is, and from nothing else.
class FixedScroll : public Component {
public:
    int CurrentPage() const { return currentPage; }
    bool IsMoving() const { return tweener.IsPlaying(); }
    float PageDistance() const { return pageDistance; }
    bool IsAutoScrollAdditive() const { return isAutoScrollAdditive; }
    /// The number of pages. Negative for no bounds.
    void SetMaxPage(int count) { maxPage = count; }

    void JumpPage(int newPage) { MovePage(newPage, 0, true); }
    /// Like the three below, it is ignored during another move.
    void MovePage(int newPage) { MovePage(newPage, moveDuration, false); }
    void AddPage(int value);
    void NextPage() { AddPage(1); }
    void PreviousPage(int count = 1) { AddPage(-count); }
    void MovePage(int newPage, float duration, bool isForce);

    void PlayAutoMove();
    void StopAutoMove() { autoMove.Dispose(); }
    void OnPause(bool isPause);

    Event<int>& OnPageChange() { return onPageChange; }
    /// With the page that the move starts from, and the one it goes to.
    Event<int, int>& OnBeginMove() { return onBeginMove; }
    Event<int, int>& OnEndMove() { return onEndMove; }

    void OnWake() override;
    void OnEnable() override { PlayAutoMove(); }
    void OnDisable() override { StopAutoMove(); }
    void OnAppPause(bool paused) override { OnPause(paused); }

private:
    int ClampPage(int page) const;
    /// A finger is down on one of its pages.
    bool IsPressed() const;
    void FollowContent();
    void BeginDrag();
    void EndDrag();

    Handle<SwipeGesture> swipeGesture;
    float pageDistance = 100;
    float moveDuration = 0.5f;
    Ease ease = Ease::Linear;
    Handle<ScrollRect> scrollRect;
    /// Zero or less for no automatic turning.
    float autoMoveDuration = 3;
    bool isAutoScrollAdditive = true;
    bool isMoveByAnchor = false;
    Event<int> onPageChange;
    Event<int, int> onBeginMove;
    Event<int, int> onEndMove;
    /// How much of a page a move must cover before the current page follows it.
    float movePageRatio = 0.1f;
    FIELDS(swipeGesture, pageDistance, moveDuration, ease, scrollRect, autoMoveDuration, isAutoScrollAdditive,
           isMoveByAnchor, onPageChange, onBeginMove, onEndMove, movePageRatio)

    int maxPage = -1;
    int currentPage = 0;
    int previousPage = 0;
    int targetPage = 0;
    /// Which event is owed.
    bool isCallOnBegin = false;
    bool isCallEndMove = false;
    bool isDragging = false;
    Tween tweener;
    Subscription autoMove;
};

/// A dot for each page, and a light on the current one.
class Lamps : public Component {
public:
    void Initialize(int count);
    void Set(int index);

    void OnWake() override { basePrototype->SetActive(false); }

private:
    Handle<EngineObject> basePrototype;
    Handle<EngineObject> lightingObject;
    Handle<Transform> content;
    FIELDS(basePrototype, lightingObject, content)

    /// Every dot made so far. The first ones are in use.
    std::vector<Handle<EngineObject>> dots;
    int shownCount = 0;
};

} // namespace Orvel
