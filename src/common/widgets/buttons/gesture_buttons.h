#pragma once

#include "engine/scene/transform.h"
#include "engine/ui/pointer.h"

namespace Orvel {

class CommonPushButton;

/// Repeats an action for as long as a push button is held. A short press is a click instead.
class CommonHoldButton final : public Component, public IHoverHandler {
public:
    /// Each step of a hold. The first follows `OnHoldOnce` at once.
    Event<>& OnHold() { return onHold; }
    Event<>& OnHoldOnce() { return onHoldOnce; }
    /// The end of a hold.
    Event<>& OnReleased() { return onReleased; }
    /// The end of a press that never became a hold.
    Event<>& OnClicked() { return onClicked; }
    Handle<CommonPushButton> Button() const { return button; }

    void ResetState();

    void OnWake() override;
    void OnDisable() override;
    void OnPointerEnter(const PointerEvent& event) override;

private:
    enum class ButtonState { None, Preparing, Holding };

    void Press();
    void Release();
    Routine Hold();

    float delaySeconds = 0.5f;
    float frequencySeconds = 0.2f;
    Handle<CommonPushButton> button;
    Event<> onHold, onHoldOnce, onReleased, onClicked;
    FIELDS(delaySeconds, frequencySeconds, button, onHold, onHoldOnce, onReleased, onClicked)

    RoutineHandle holding;
    ButtonState state = ButtonState::None;
};

/// Lets the player pick up the push button on its node and move it.
class CommonDragButton final : public Component, public IDragHandler {
public:
    /// A touch that ended without moving it.
    Event<>& OnClickEvent() { return onClickEvent; }
    Event<>& OnBeginDragEvent() { return onBeginDragEvent; }
    Event<PointerEvent>& OnDragEvent() { return onDragEvent; }
    /// The end of any touch.
    Event<>& OnReleasedEvent() { return onReleasedEvent; }

    bool IsDrag() const { return isDrag; }
    void SetDragInteractable(bool value) { isDrag = value; }
    /// Both leave it where it is on the screen.
    void SetParent(Handle<RectTransform> parent) { GetTransform()->SetParent(parent, Keep::World); }
    void SetDefaultParent() { SetParent(defaultParentRectTransform); }
    bool Contains(const PointerEvent& event) const;

    void OnWake() override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Vector2 PointInParent(const PointerEvent& event) const;
    void Press();
    void Click();
    void Release();

    Handle<CommonPushButton> button;
    /// How far from its middle the pointer must be before it follows, in its parent's units.
    float moveStartDistance = 15;
    /// The area that its middle stays in.
    OptionalHandle<RectTransform> moveLimitRectTransform;
    Event<> onClickEvent, onBeginDragEvent;
    Event<PointerEvent> onDragEvent;
    Event<> onReleasedEvent;
    /// A long press on it ends the touch.
    OptionalHandle<CommonHoldButton> holdButton;
    FIELDS(button, moveStartDistance, moveLimitRectTransform, onClickEvent, onBeginDragEvent, onDragEvent,
           onReleasedEvent, holdButton)

    Handle<RectTransform> defaultParentRectTransform;
    Vector2 startPosition{0};
    bool isMove = false;
    bool isTouch = false;
    bool isDrag = true;
};

/// Keeps drag buttons in slots, numbered from 1, which the player reorders by dragging one onto another. A slot is
/// where the layout put its first button, so the buttons cannot stand in a row or a column.
class CommonDragButtonGroup final : public Component {
public:
    /// For each button that moved: its slot when the drag began, and its slot now.
    using Changes = std::vector<std::pair<int, int>>;

    Event<Changes>& OnChangesEvent() { return onChangesEvent; }

    void OnWake() override;

private:
    struct ButtonInfo {
        int Number = 0;
        Handle<CommonDragButton> Button;
        Vector2 DefaultPosition{0};
        /// The slot that the button had when the drag began.
        int BeginNumber = 0;
    };

    void Begin(Handle<CommonDragButton> button);
    void Drag(const PointerEvent& event);
    void Drop(Handle<CommonDragButton> button);
    Changes CollectChanges() const;

    std::vector<Handle<CommonDragButton>> commonDragButtons;
    /// Lifts the dragged button out of its parent, to lie over the whole group.
    bool isChangeParent = false;
    /// The others make way during the drag. Otherwise a drop is only reported, and everything stays.
    bool isSwapPosition = true;
    FIELDS(commonDragButtons, isChangeParent, isSwapPosition)

    Event<Changes> onChangesEvent;
    std::vector<ButtonInfo> buttonInfoList;
    /// The slots of the dragged button, and of the one under the pointer.
    ButtonInfo* tapButtonInfo = nullptr;
    ButtonInfo* hitButtonInfo = nullptr;
};

} // namespace Orvel
