#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "engine/ui/controls/button.h"

namespace Orvel {

class ColorAmount;
class CommonPushButtonGroup;
class Text;

/// The one button of the whole client. It sinks when pressed, sounds when clicked, dims when it cannot be used, and may
/// be on or off. Only one can be held at a time. Screens subscribe to `OnClickUp`.
class CommonPushButton : public Component, public IPressHandler {
public:
    Event<>& OnClickDown() { return onClickDown; }
    Event<>& OnClickUp() { return onClickUp; }
    /// Released outside.
    Event<>& OnClickCancel() { return onClickCancel; }

    bool IsInteractable() const { return button->IsInteractable(); }
    /// Switching it off ends a press, with no click.
    void SetInteractable(bool value);
    /// Its value now, and again in each frame in which it has changed.
    Stream<bool> OnIsInteractableChanged();
    /// The look alone.
    void SetColor(bool interactableColor);
    void SetDefaultColorAmount(float amount);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { SetStateOn(value, false); }
    void SetStateOn(bool value, bool isIgnoreEvent);
    void ToggleUpdateButtonState() { SetIsOn(!isOn); }
    /// Whether a click flips it: it belongs to no group and has an on or an off look.
    bool IsToggleUpdateButtonState() const { return IsStandaloneToggle(); }
    void UpdateButtonState(bool ignoreEvent = false);

    /// Empty when it has no label.
    std::string LabelText() const;
    void SetLabelText(std::string_view text);
    Handle<Text> GetText() const { return label; }

    /// The cue of a click. When empty, that of `SeType::Select`.
    const std::string& SeName() const { return seCueName; }
    void SetSeName(std::string name) { seCueName = std::move(name); }
    void PlaySe() const;

    /// The pointer in a rectangle's local space.
    static Vector2 GetLocalPosition(const RectTransform& rect, const PointerEvent& event);
    bool Contains(const PointerEvent& event) const;

    /// Whether any button is held, and whether this one is.
    static bool IsWorking();
    bool IsWorkingInstanceID() const;
    /// Ends a press on this button as though it were released in its middle.
    void ClearWorkingInstance() { Release(Ending::Click); }

    Handle<Button> GetButton() const { return button; }
    Handle<ColorAmount> GetColorAmount() const { return colorAmount; }
    Handle<CommonPushButtonGroup> Group() const { return group; }
    float DownDeltaY() const { return downDeltaY; }
    float DefaultPosition() const { return defaultPosition; }

    /// Its place in its group.
    int Index = 0;
    /// Whether a click selects it in its group.
    bool IsNotifyChanged = true;
    /// A press blocks all other taps until it ends.
    bool isExclusiveTouch = true;
    bool IsDisableVibrate = false;

    void OnWake() override { Initialize(); }
    void OnDisable() override { Release(Ending::Silent); }
    void OnAppPause(bool paused) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    friend class CommonPushButtonGroup;

    enum class Ending { Click, Cancel, Silent };

    void Initialize();
    bool IsStandaloneToggle() const { return !group && (onObject || offObject); }
    void FollowGroup();
    void SetFace(float y, float scale);
    void Release(Ending ending);

    Handle<Button> button;
    std::string seCueName;
    /// The part that moves and scales while pressed.
    OptionalHandle<RectTransform> animationRoot;
    float downDeltaY = -8;
    float overrideScale = 1;
    OptionalHandle<ColorAmount> colorAmount;
    float interactableColorAmount = 1;
    OptionalHandle<CommonPushButtonGroup> group;
    OptionalHandle<EngineObject> onObject;
    OptionalHandle<EngineObject> offObject;
    Event<> onObjectEvent;
    Event<> offObjectEvent;
    OptionalHandle<Text> label;
    bool isChangeLabelColor = true;
    Color activeColor = Color::White();
    Color inactiveColor = Color::FromBytes(76, 72, 78);
    /// While it is on, a press does not move the face down.
    bool keepDownDeltaWhenOn = true;
    Event<> onClickDown;
    Event<> onClickUp;
    Event<> onClickCancel;
    bool isOn = false;
    FIELDS(button, seCueName, animationRoot, downDeltaY, overrideScale, colorAmount, interactableColorAmount, group,
           onObject, offObject, onObjectEvent, offObjectEvent, label, isChangeLabelColor, activeColor, inactiveColor,
           keepDownDeltaWhenOn, onClickDown, onClickUp, onClickCancel, isOn, isExclusiveTouch, IsDisableVibrate)

    float defaultPosition = 0;
    float defaultScale = 1;
    bool isInitialize = false;
};

/// Makes radio buttons of its members: one is selected, and that one cannot be pressed.
class CommonPushButtonGroup : public Component {
public:
    const std::vector<Handle<CommonPushButton>>& Buttons() const { return buttons; }
    /// Empty until the first selection.
    Handle<CommonPushButton> SelectButton() const { return selectButton; }
    /// Selects the member at that place.
    void SelectedIndex(int index);
    /// One that is no member, or is selected already, is ignored.
    void UpdateSelectButton(Handle<CommonPushButton> button);

    Event<Handle<CommonPushButton>>& OnUpdateSelectButton() { return onUpdateSelectButton; }
    /// Raised by a member that names this group, as it turns on. With `isUpdateState` none ever does.
    Event<Handle<CommonPushButton>>& OnValueChanged() { return onValueChanged; }
    void NotifyChanged(Handle<CommonPushButton> button) { onValueChanged.Invoke(button); }

    void OnWake() override { Initialize(); }
    void OnStart() override;

private:
    void Initialize();

    std::vector<Handle<CommonPushButton>> buttons;
    Event<Handle<CommonPushButton>> onUpdateSelectButton;
    Event<Handle<CommonPushButton>> onValueChanged;
    OptionalHandle<CommonPushButton> firstSelectButtonOnStart;
    /// The group turns its members on and off itself.
    bool isUpdateState = false;
    FIELDS(buttons, onUpdateSelectButton, onValueChanged, firstSelectButtonOnStart, isUpdateState)

    Handle<CommonPushButton> selectButton;
    bool isInitialize = false;
};

} // namespace Orvel
