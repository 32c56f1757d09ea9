#pragma once

#include "engine/ui/pointer.h"

namespace Orvel {

class Graphic;

/// A control that can be switched off, and that tints one graphic to show how it stands.
class Selectable : public Component, public IPressHandler, public IHoverHandler {
public:
    /// Also false under a canvas group that forbids it.
    bool IsInteractable() const;
    void SetInteractable(bool value);

    void OnEnable() override { ShowState(0); }
    void OnDisable() override { isPressed = isHovered = false; }
    void OnPointerDown(const PointerEvent&) override { SetState(isPressed, true); }
    void OnPointerUp(const PointerEvent&) override { SetState(isPressed, false); }
    void OnPointerEnter(const PointerEvent&) override { SetState(isHovered, true); }
    void OnPointerExit(const PointerEvent&) override { SetState(isHovered, false); }

protected:
    bool interactable = true;
    OptionalHandle<Graphic> targetGraphic;
    /// How bright the graphic is under the pointer, when pressed, and when switched off.
    float hoverBrightness = 0.95f;
    float pressedBrightness = 0.85f;
    float disabledBrightness = 0.7f;
    FIELDS(interactable, targetGraphic, hoverBrightness, pressedBrightness, disabledBrightness)

private:
    void SetState(bool& flag, bool value);
    void ShowState(float seconds);

    bool isPressed = false;
    bool isHovered = false;
};

class Button : public Selectable {
public:
    Event<>& OnClick() { return onClick; }
    void OnPointerClick(const PointerEvent&) override;

private:
    Event<> onClick;
    FIELDS_WITH_BASE(Selectable, onClick)
};

class ToggleGroup;

/// On or off, and flipped by a tap.
class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool>& OnValueChanged() { return onValueChanged; }
    void SetGroup(Handle<ToggleGroup> value);

    void OnWake() override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void Set(bool value, bool notifies);
    void ShowValue();

    bool isOn = false;
    OptionalHandle<EngineObject> onMark;
    OptionalHandle<EngineObject> offMark;
    OptionalHandle<ToggleGroup> group;
    Event<bool> onValueChanged;
    FIELDS_WITH_BASE(Selectable, isOn, onMark, offMark, group, onValueChanged)
};

/// Lets only one of the toggles that name it be on.
class ToggleGroup : public Component {
public:
    /// Empty when none is on.
    Handle<Toggle> ActiveToggle() const;

    /// Whether a tap on the one that is on may leave them all off.
    bool allowSwitchOff = false;
    FIELDS(allowSwitchOff)

private:
    friend class Toggle;

    std::vector<Handle<Toggle>> members;
};

} // namespace Orvel
