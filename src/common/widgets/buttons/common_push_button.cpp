/*
 * Turns pointer events into clicks for one held button at a time and keeps a group of buttons to a
 * single selection. OnPointerDown records the button in workingInstance, and the press ends in
 * Release, whether by lifting the finger, by pausing the app or by disabling the button; the
 * Ending decides which events fire. A group listens to its members' clicks, stores the new
 * selection and announces it, and the members then adjust their on state in FollowGroup.
 */
#include "common/widgets/buttons/common_push_button.h"

#include "base/containers/collections.h"
#include "common/widgets/effects/play_cue.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/se_type_extensions.h"
#include "ui/effects/color_amount.h"
#include "ui/touch/vibrate_utils.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {
namespace {

/// The one that is held.
Handle<CommonPushButton> workingInstance;

} // namespace

void CommonPushButton::Initialize()
{
    // The group initializes its members itself, so this can be called more than once; a second
    // pass would subscribe twice.
    if (std::exchange(isInitialize, true))
        return;
    if (animationRoot) {
        defaultPosition = animationRoot->AnchoredPosition().y;
        defaultScale = animationRoot->LocalScale().x;
    }
    if (group)
        group->OnUpdateSelectButton().Subscribe(this, [this] { FollowGroup(); });
    else if (IsStandaloneToggle())
        UpdateButtonState();
}

void CommonPushButton::FollowGroup()
{
    const bool isSelected = group->SelectButton() == this;
    // When the selection moves from one member to another, those whose state already fits stop
    // here, and only the newly selected one goes on to NotifyChanged.
    if (isSelected == isOn)
        return;
    SetIsOn(isSelected);
    if (isSelected)
        group->NotifyChanged(this);
}

bool CommonPushButton::IsWorking()
{
    // A holder that was hidden in mid-press no longer counts, or it would keep every other button
    // from being pressed.
    return workingInstance && workingInstance->IsActiveInHierarchy();
}

bool CommonPushButton::IsWorkingInstanceID() const
{
    return workingInstance == this;
}

void CommonPushButton::OnPointerDown(const PointerEvent&)
{
    if (!IsInteractable() || IsWorking())
        return;
    workingInstance = this;
    if (animationRoot) {
        // Read again at each press, since the button may have been moved after Initialize.
        defaultPosition = animationRoot->AnchoredPosition().y;
        // With a resting y of 100 and downDeltaY at -6 the face goes to 94. A button that is on
        // and has keepDownDeltaWhenOn stays at 100 and changes only its scale.
        SetFace(defaultPosition + (keepDownDeltaWhenOn && isOn ? 0 : downDeltaY), overrideScale);
    }
    if (isExclusiveTouch)
        SetTapsBlocked(this, true);
    if (!IsDisableVibrate)
        VibrateUtils::Execute(VibrateType::Weak);
    onClickDown.Invoke();
}

void CommonPushButton::OnPointerUp(const PointerEvent& event)
{
    if (!IsWorkingInstanceID())
        return;
    // Contains measures animationRoot, so the face goes back first and the finger is tested
    // against the resting rectangle, not the pressed one.
    if (animationRoot)
        SetFace(defaultPosition, defaultScale);
    // A drag or a button disabled meanwhile fires no event at all; otherwise lifting inside is a
    // click and lifting outside a cancel.
    if (event.isDragging || !IsInteractable())
        Release(Ending::Silent);
    else
        Release(Contains(event) ? Ending::Click : Ending::Cancel);
}

// A click here could confirm a purchase that the player never finished asking for.
void CommonPushButton::OnAppPause(bool paused)
{
    if (paused)
        Release(Ending::Cancel);
}

void CommonPushButton::Release(Ending ending)
{
    if (!IsWorkingInstanceID())
        return;
    // Cleared before the events fire, because a listener may disable this button, as the group
    // does on selection. SetInteractable then calls Release again, which returns at the check
    // above instead of ending the press twice.
    workingInstance = nullptr;
    if (animationRoot)
        SetFace(defaultPosition, defaultScale);
    if (isExclusiveTouch)
        SetTapsBlocked(this, false);

    if (ending == Ending::Cancel) {
        onClickCancel.Invoke();
    } else if (ending == Ending::Click) {
        // Toggles before onClickUp, so that its listeners find the new state.
        if (IsStandaloneToggle())
            ToggleUpdateButtonState();
        onClickUp.Invoke();
        PlaySe();
    }
}

void CommonPushButton::SetFace(float y, float scale)
{
    animationRoot->SetAnchoredPosition({animationRoot->AnchoredPosition().x, y});
    animationRoot->SetLocalScale({scale, scale, animationRoot->LocalScale().z});
}

Vector2 CommonPushButton::GetLocalPosition(const RectTransform& rect, const PointerEvent& event)
{
    return ScreenToLocal(rect, event.position).value_or(Vector2(0));
}

bool CommonPushButton::Contains(const PointerEvent& event) const
{
    return ContainsScreenPoint(animationRoot ? *animationRoot : *GetRectTransform(), event.position);
}

void CommonPushButton::SetInteractable(bool value)
{
    button->SetInteractable(value);
    if (!value)
        Release(Ending::Silent);
    SetColor(value);
}

Stream<bool> CommonPushButton::OnIsInteractableChanged()
{
    // Holds a handle and not a bare pointer, so a button that has been destroyed reads as not
    // interactable.
    return Streams::Watch([self = Handle<CommonPushButton>(this)] { return self && self->IsInteractable(); });
}

void CommonPushButton::SetColor(bool interactableColor)
{
    if (colorAmount && interactableColor)
        colorAmount->SetAmount(interactableColorAmount);
    else if (colorAmount)
        colorAmount->SetAmount();
}

void CommonPushButton::SetDefaultColorAmount(float amount)
{
    colorAmount->SetDefaultAmount(amount);
    colorAmount->SetAmount();
}

void CommonPushButton::SetStateOn(bool value, bool isIgnoreEvent)
{
    // The old value is not compared: setting the same state again fires its event again, unless
    // isIgnoreEvent is set.
    isOn = value;
    UpdateButtonState(isIgnoreEvent);
}

void CommonPushButton::UpdateButtonState(bool ignoreEvent)
{
    if (onObject)
        onObject->SetActive(isOn);
    if (offObject)
        offObject->SetActive(!isOn);

    // A listener to the first may turn it off again.
    if (!ignoreEvent && isOn)
        onObjectEvent.Invoke();
    if (!ignoreEvent && !isOn)
        offObjectEvent.Invoke();

    // Reads isOn after the events, so the label matches the state their listeners left.
    if (label && isChangeLabelColor)
        label->SetColor(isOn ? activeColor : inactiveColor);
}

std::string CommonPushButton::LabelText() const
{
    return label ? label->GetText() : "";
}

void CommonPushButton::SetLabelText(std::string_view text)
{
    if (label)
        label->SetText(text);
}

void CommonPushButton::PlaySe() const
{
    PlayCue(seCueName.empty() ? ToCueName(SeType::Select) : seCueName);
}

void CommonPushButtonGroup::Initialize()
{
    if (std::exchange(isInitialize, true))
        return;
    int index = 0;
    for (const Handle<CommonPushButton>& button : buttons) {
        button->Initialize();
        button->Index = index++;
        button->OnClickUp().Subscribe(this, [this, button] {
            if (button->IsNotifyChanged)
                UpdateSelectButton(button);
        });
    }
}

void CommonPushButtonGroup::OnStart()
{
    if (firstSelectButtonOnStart)
        UpdateSelectButton(firstSelectButtonOnStart);
}

void CommonPushButtonGroup::SelectedIndex(int index)
{
    UpdateSelectButton(At(buttons, index));
}

void CommonPushButtonGroup::UpdateSelectButton(Handle<CommonPushButton> button)
{
    // Has the members subscribed before the first selection is announced, even if it is made
    // before the group was initialized.
    Initialize();
    if (!Orvel::Contains(buttons, button) || button == selectButton)
        return;

    if (selectButton)
        selectButton->SetInteractable(true);
    if (isUpdateState) {
        for (const Handle<CommonPushButton>& member : buttons)
            member->SetIsOn(member == button);
    }
    // The selected button cannot be tapped again until another one takes its place and it is
    // re-enabled above.
    button->SetInteractable(false);
    // Must be stored before the event, since FollowGroup asks the group for SelectButton.
    selectButton = button;
    onUpdateSelectButton.Invoke(button);
}

REGISTER_COMPONENT(CommonPushButton);
REGISTER_METHOD(CommonPushButton, SetInteractable);
REGISTER_COMPONENT(CommonPushButtonGroup);

} // namespace Orvel
