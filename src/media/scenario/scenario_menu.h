#pragma once

#include "engine/scenario/scenario_ui.h"

namespace Orvel {

class CommonPushButton;

/// A button of two states, one face for each: the one shown while off switches on, and the other off.
class AdvToggleButton final : public Component {
public:
    Handle<CommonPushButton> OnButton() const { return onButton; }
    Handle<CommonPushButton> OffButton() const { return offButton; }
    /// Raised with the new state after a tap.
    Event<bool>& OnClicked() { return onClicked; }
    bool IsOn() const { return isOn; }

    void OnWake() override;
    void OnClick();
    void DispButton(bool disp = true);
    /// Off, without raising `OnClicked`.
    void DoReset();

private:
    Handle<CommonPushButton> onButton;
    Handle<CommonPushButton> offButton;
    Handle<EngineObject> onObject;
    Handle<EngineObject> offObject;
    FIELDS(onButton, offButton, onObject, offObject)

    bool isOn = false;
    Event<bool> onClicked;
};

/// The story's menu: auto and fast, which exclude each other, and the log.
class CustomScenarioUguiMainGame final : public ScenarioMainGameScreen {
public:
    /// False while the player has hidden the scene's buttons.
    bool IsShowingMenuButton = true;

    void OnWake() override;
    void OnLateUpdate() override;
    void OnTapSkip(bool isOn) override;
    void OnTapAuto(bool isOn) override;
    /// Both toggles off, and the engine's modes with them.
    void ResetMenuButton();
    void ResetSkip();
    void OnTapLog();

private:
    Handle<AdvToggleButton> autoButton;
    Handle<AdvToggleButton> fastButton;
    Handle<CommonPushButton> logButton;
    Handle<EngineObject> autoUI;
    Handle<EngineObject> fastUI;
    FIELDS_WITH_BASE(ScenarioMainGameScreen, autoButton, fastButton, logButton, autoUI, fastUI)
};

} // namespace Orvel
