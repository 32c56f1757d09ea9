/*
 * Turns the presses of push buttons into holds, drags and slot changes. A hold runs as a routine
 * from press to release, and its state decides whether the end is a release or a click. A drag
 * follows one touch through `isTouch` and `isMove`, and its events drive the group, which moves
 * buttons between slots. On a shared button the two exclude each other: dragging resets the hold,
 * and a hold that starts ends the touch.
 */
#include "common/widgets/buttons/gesture_buttons.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Orvel {
namespace {

// The centre is measured from the pivot: a node at (10, 0) whose rectangle is centred on (50, 20)
// has its middle at (60, 20).
Vector2 MiddleInParent(const RectTransform& rect)
{
    return Vector2(rect.LocalPosition()) + rect.GetRect().Center();
}

} // namespace

void CommonHoldButton::OnWake()
{
    button->OnClickDown().Subscribe(this, [this] { Press(); });
    button->OnClickUp().Subscribe(this, [this] { Release(); });
    button->OnClickCancel().Subscribe(this, [this] { ResetState(); });
}

void CommonHoldButton::OnDisable()
{
    if (state != ButtonState::None)
        button->ClearWorkingInstance();
    ResetState();
}

void CommonHoldButton::OnPointerEnter(const PointerEvent& event)
{
    if (event.isDragging)
        ResetState();
}

void CommonHoldButton::ResetState()
{
    state = ButtonState::None;
    holding.Stop();
}

void CommonHoldButton::Press()
{
    ResetState();
    if (IsActiveAndEnabled())
        holding = StartRoutine(Hold());
}

void CommonHoldButton::Release()
{
    const bool wasHolding = state == ButtonState::Holding;
    ResetState();
    if (IsActiveAndEnabled())
        (wasHolding ? onReleased : onClicked).Invoke();
}

// With the default times `OnHold` comes about 0.5, 0.7 and 0.9 seconds into the press. If the
// press has ended or the pointer is off the button when the delay runs out, no hold starts.
Routine CommonHoldButton::Hold()
{
    state = ButtonState::Preparing;
    co_await WaitSeconds(delaySeconds);
    if (!button->IsWorkingInstanceID() || !button->Contains(Pointer::Current()))
        co_return ResetState();

    // Set before the event, so that a listener that calls `ResetState` leaves `None` behind and
    // the loop does not start.
    state = ButtonState::Holding;
    onHoldOnce.Invoke();
    while (state == ButtonState::Holding && button->IsWorkingInstanceID()) {
        onHold.Invoke();
        co_await WaitSeconds(frequencySeconds);
    }

    // The button was switched off, or a list took the touch: it will report no release of its own.
    co_await WaitWhile([] { return static_cast<bool>(Pointer::Current().pressed); });
    if (state == ButtonState::Holding)
        Release();
}

void CommonDragButton::OnWake()
{
    defaultParentRectTransform = GetTransform()->Parent()->GetRectTransform();
    button->OnClickDown().Subscribe(this, [this] { Press(); });
    button->OnClickUp().Subscribe(this, [this] { Click(); });
    button->OnClickCancel().Subscribe(this, [this] {
        if (isDrag)
            Release();
    });
    if (holdButton)
        holdButton->OnHoldOnce().Subscribe(this, [this] { Release(); });
}

bool CommonDragButton::Contains(const PointerEvent& event) const
{
    return button->Contains(event);
}

// The pointer is clamped in the limit's own space, then carried through world space into the
// parent's. With a limit from -100 to 100, a pointer at 130 counts as 100. The button's edges may
// still reach past the limit.
Vector2 CommonDragButton::PointInParent(const PointerEvent& event) const
{
    const Handle<RectTransform> parent = GetTransform()->Parent()->GetRectTransform();
    if (!moveLimitRectTransform)
        return CommonPushButton::GetLocalPosition(*parent, event);

    const Rect& limit = moveLimitRectTransform->GetRect();
    const Vector2 point = CommonPushButton::GetLocalPosition(*moveLimitRectTransform, event);
    const Vector3 inside(glm::clamp(point, limit.Min(), limit.Max()), 0);
    return parent->InverseTransformPoint(moveLimitRectTransform->TransformPoint(inside));
}

void CommonDragButton::Press()
{
    isMove = false;
    isTouch = true;
    startPosition = MiddleInParent(*GetRectTransform());
}

void CommonDragButton::OnDrag(const PointerEvent& event)
{
    if (!isDrag || !isTouch)
        return;
    if (!isMove) {
        if (holdButton)
            holdButton->ResetState();
        // Measured from the middle, not from where the press landed: pressed 20 units off centre,
        // with a distance of 15, it moves at the first drag event. Once moving, it follows the
        // pointer even back near the start.
        if (glm::distance(startPosition, PointInParent(event)) < moveStartDistance)
            return;
        isMove = true;
        onBeginDragEvent.Invoke();
    }

    // Mapped afresh, since a listener may have given it another parent.
    RectTransform& rect = *GetRectTransform();
    rect.SetLocalPosition({PointInParent(event) - rect.GetRect().Center(), rect.LocalPosition().z});
    onDragEvent.Invoke(event);
}

void CommonDragButton::OnEndDrag(const PointerEvent&)
{
    if (isDrag)
        Click();
}

// Both `OnClickUp` and `OnEndDrag` lead here. Whichever comes first clears `isTouch`, so the other
// raises nothing.
void CommonDragButton::Click()
{
    const bool isClick = isTouch && !isMove;
    Release();
    if (isClick)
        onClickEvent.Invoke();
}

void CommonDragButton::Release()
{
    if (std::exchange(isTouch, false))
        onReleasedEvent.Invoke();
}

void CommonDragButtonGroup::OnWake()
{
    for (const Handle<CommonDragButton>& button : commonDragButtons) {
        // `tapButtonInfo` and `hitButtonInfo` point into this list, so it must not grow once a
        // drag can begin.
        buttonInfoList.push_back({Count(buttonInfoList) + 1, button, button->GetRectTransform()->AnchoredPosition()});
        button->OnBeginDragEvent().Subscribe(this, [this, button] { Begin(button); });
        button->OnDragEvent().Subscribe(this, [this](const PointerEvent& event) { Drag(event); });
        button->OnReleasedEvent().Subscribe(this, [this, button] { Drop(button); });
    }
}

void CommonDragButtonGroup::Begin(Handle<CommonDragButton> button)
{
    hitButtonInfo = nullptr;
    for (ButtonInfo& slot : buttonInfoList) {
        slot.BeginNumber = slot.Number;
        if (slot.Button == button)
            tapButtonInfo = &slot;
    }
    if (isChangeParent)
        button->SetParent(GetRectTransform());
    else
        button->GetTransform()->SetAsLastSibling();
}

void CommonDragButtonGroup::Drag(const PointerEvent& event)
{
    if (!tapButtonInfo)
        return;
    const int hit = FindIndex(buttonInfoList, [&](const ButtonInfo& slot) {
        // While swapping, a button that may not be dragged keeps its slot.
        return &slot != tapButtonInfo && (!isSwapPosition || slot.Button->IsDrag()) && slot.Button->Contains(event);
    });
    hitButtonInfo = hit < 0 ? nullptr : &buttonInfoList[hit];
    if (!hitButtonInfo || !isSwapPosition)
        return;

    // Slots stay and buttons trade places. Dragging A from slot 1 over B in slot 2 and then C in
    // slot 3 leaves B, C, A, with begin numbers 2, 3, 1, reported as (2, 1), (3, 2), (1, 3). The
    // button that gave way is placed before `tapButtonInfo` moves on to the new slot.
    std::swap(tapButtonInfo->Button, hitButtonInfo->Button);
    std::swap(tapButtonInfo->BeginNumber, hitButtonInfo->BeginNumber);
    tapButtonInfo->Button->GetRectTransform()->SetAnchoredPosition(tapButtonInfo->DefaultPosition);
    tapButtonInfo = hitButtonInfo;
}

CommonDragButtonGroup::Changes CommonDragButtonGroup::CollectChanges() const
{
    Changes changes;
    if (!isSwapPosition && hitButtonInfo)
        changes.emplace_back(tapButtonInfo->Number, hitButtonInfo->Number);
    for (const ButtonInfo& slot : buttonInfoList) {
        if (slot.BeginNumber != slot.Number)
            changes.emplace_back(slot.BeginNumber, slot.Number);
    }
    return changes;
}

void CommonDragButtonGroup::Drop(Handle<CommonDragButton> button)
{
    if (!tapButtonInfo || tapButtonInfo->Button != button)
        return;
    if (const Changes changes = CollectChanges(); !changes.empty())
        onChangesEvent.Invoke(changes);
    // Changing the parent keeps the place on the screen, so the anchored position, which depends
    // on the parent, must be set afterwards.
    button->SetDefaultParent();
    button->GetRectTransform()->SetAnchoredPosition(std::exchange(tapButtonInfo, nullptr)->DefaultPosition);
}

REGISTER_COMPONENT(CommonHoldButton);
REGISTER_COMPONENT(CommonDragButton);
REGISTER_COMPONENT(CommonDragButtonGroup);

} // namespace Orvel
