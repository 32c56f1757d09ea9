/*
 * Turns pointer events into presses, tints and switched values. Selectable keeps the pressed and
 * hovered flags and fades its graphic when one changes; Button and Toggle act on clicks only while
 * interactable. A Toggle's changes all go through Set, which first switches off the one that is on
 * in its group.
 */
#include "engine/ui/controls/button.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {

constexpr float TintSeconds = 0.08f;

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::AllowsInteraction(*this);
}

void Selectable::SetInteractable(bool value)
{
    SetState(interactable, value);
}

void Selectable::SetState(bool& flag, bool value)
{
    // While the control is inactive only the flag changes; OnEnable shows the outcome without a
    // fade.
    if (std::exchange(flag, value) != value && IsActiveAndEnabled())
        ShowState(TintSeconds);
}

void Selectable::ShowState(float seconds)
{
    const float level = !interactable ? disabledBrightness
                        : isPressed   ? pressedBrightness
                        : isHovered   ? hoverBrightness
                                      : 1;
    if (targetGraphic)
        targetGraphic->CrossFadeTint({level, level, level}, seconds);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        onClick.Invoke();
}

void Toggle::OnWake()
{
    // Joins the group already held in the field, whose member list is not among its FIELDS.
    // SetGroup removes before it adds, so no duplicate arises.
    SetGroup(group);
    ShowValue();
}

void Toggle::SetGroup(Handle<ToggleGroup> value)
{
    if (group)
        std::erase_if(group->members, [this](const Handle<Toggle>& member) { return !member || member == this; });
    group = value;
    if (group)
        group->members.push_back(this);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable() && !(isOn && group && !group->allowSwitchOff))
        SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notifies)
{
    if (value == isOn)
        return;
    // Looked up before isOn changes, or the group could answer with this very toggle. The other
    // one's listeners thus hear first.
    if (const Handle<Toggle> other = value && group ? group->ActiveToggle() : nullptr)
        other->Set(false, notifies);

    isOn = value;
    ShowValue();
    if (notifies)
        onValueChanged.Invoke(value);
}

void Toggle::ShowValue()
{
    if (onMark)
        onMark->SetActive(isOn);
    if (offMark)
        offMark->SetActive(!isOn);
}

Handle<Toggle> ToggleGroup::ActiveToggle() const
{
    return FirstOrDefault(members, [](const Handle<Toggle>& member) { return member && member->IsOn(); });
}

REGISTER_COMPONENT(Button);
REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);
REGISTER_METHOD(Selectable, SetInteractable);

} // namespace Orvel
