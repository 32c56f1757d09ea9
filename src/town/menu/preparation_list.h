/*
 * Declares a menu list and the animation of its opening. The list holds a handle to the animation
 * and plays it when a message tells it to open. The animation runs two sequences side by side, one
 * for the buttons and one for the lines, and counts as playing until both are done.
 */
#pragma once

#include "engine/tween/tween.h"
#include "town/menu/slide_out_list.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;

/// Slides the list's two columns in from the sides, then draws the lines that frame them.
class PreparationListStartAnimation final : public Component {
public:
    void Play();
    bool IsPlaying() const { return buttonsSequence.IsPlaying() || linesSequence.IsPlaying(); }

private:
    // The distance is the offset from the resting place at which a column starts: negative comes
    // from the left, positive from the right.
    void SlideIn(const std::vector<Handle<RectTransform>>& column, float distance);
    void Grow(const std::vector<Handle<RectTransform>>& pieces, Vector2 from, float at, Ease ease);

    Handle<CanvasGroup> canvasGroup;
    std::vector<Handle<RectTransform>> leftColumn;
    std::vector<Handle<RectTransform>> rightColumn;
    std::vector<Handle<RectTransform>> corners;
    std::vector<Handle<RectTransform>> firstLines;
    std::vector<Handle<RectTransform>> secondLines;
    float duration = 0.4f;
    float startPosition = 100;
    // Seconds until the corners start to grow. At 0.2 against a duration of 0.4, they start while
    // the buttons are still halfway through their slide.
    float wait = 0.2f;
    FIELDS(canvasGroup, leftColumn, rightColumn, corners, firstLines, secondLines, duration, startPosition, wait)

    Sequence buttonsSequence;
    Sequence linesSequence;
};

/// What the member tab opens: the ways to the members, their cards and their things.
class PreparationList final : public SlideOutList {
public:
    void OnWake() override;

private:
    void OnOpenPreparationList(bool isOpen);
    void OnClickClose() override;

    Handle<CommonPushButton> member;
    Handle<CommonPushButton> deck;
    Handle<CommonPushButton> memoria;
    Handle<CommonPushButton> inventory;
    Handle<CommonPushButton> setList;
    Handle<CommonPushButton> library;
    Handle<PreparationListStartAnimation> startAnimation;
    Handle<EngineObject> memberBadge;
    Handle<EngineObject> memoriaBadge;
    Handle<EngineObject> inventoryBadge;
    Handle<EngineObject> libraryBadge;
    Handle<EngineObject> setListBadge;
    FIELDS_WITH_BASE(SlideOutList, member, deck, memoria, inventory, setList, library, startAnimation, memberBadge,
                     memoriaBadge, inventoryBadge, libraryBadge, setListBadge)
};

} // namespace Orvel
