/*
 * Runs the scene menu's auto, fast and log buttons. A toggle flips its own state and raises the
 * new one, and the menu passes it on to the engine's screen after turning the rival mode off. Late
 * in the frame the buttons and mode marks are brought in line with the engine.
 */
#include "media/scenario/scenario_menu.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scenario/scenario_engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "media/scenario/custom_commands.h"
#include "media/scenario/scenario_messages.h"

namespace Orvel {

REGISTER_COMPONENT(AdvToggleButton);
REGISTER_COMPONENT(CustomScenarioUguiMainGame);

void AdvToggleButton::OnWake()
{
    DispButton();
    onButton->OnClickUp().Subscribe(this, [this] { OnClick(); });
    offButton->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void AdvToggleButton::OnClick()
{
    isOn = !isOn;
    DispButton();
    onClicked.Invoke(isOn);
}

// Shows the face for what a tap would do next: while off, the one that switches on. The argument
// is not used.
void AdvToggleButton::DispButton(bool /*disp*/)
{
    onObject->SetActive(!isOn);
    offObject->SetActive(isOn);
}

void AdvToggleButton::DoReset()
{
    isOn = false;
    DispButton();
}

void CustomScenarioUguiMainGame::OnWake()
{
    autoButton->OnClicked().Subscribe(this, [this](bool isOn) { OnTapAuto(isOn); });
    fastButton->OnClicked().Subscribe(this, [this](bool isOn) { OnTapSkip(isOn); });
    logButton->OnClickUp().Subscribe(this, [this] { OnTapLog(); });
    Broker::Receive<Ref<AdvCommandDisableFastSkip>>().Subscribe(this, [this] { ResetSkip(); });
    Broker::Receive<AdvFastModeExitMessage>().Subscribe(this, [this] { ResetSkip(); });
}

// The other toggle is reset without raising its event, so its mode has to be turned off by the
// explicit base call.
void CustomScenarioUguiMainGame::OnTapAuto(bool isOn)
{
    if (isOn) {
        fastButton->DoReset();
        ScenarioMainGameScreen::OnTapSkip(false);
    }
    ScenarioMainGameScreen::OnTapAuto(isOn);
}

void CustomScenarioUguiMainGame::OnTapSkip(bool isOn)
{
    if (isOn) {
        autoButton->DoReset();
        ScenarioMainGameScreen::OnTapAuto(false);
    }
    ScenarioMainGameScreen::OnTapSkip(isOn);
}

void CustomScenarioUguiMainGame::ResetMenuButton()
{
    autoButton->DoReset();
    fastButton->DoReset();
    engine->Config().SetSkip(false);
    engine->Config().IsAutoPage = false;
}

// Passing false leaves auto mode as it is.
void CustomScenarioUguiMainGame::ResetSkip()
{
    fastButton->DoReset();
    OnTapSkip(false);
}

void CustomScenarioUguiMainGame::OnTapLog()
{
    engine->SetUiStatus(ScenarioUiStatus::Backlog);
}

// The modes can change without a tap, so the objects follow the engine's state, and are touched
// only when they differ from it.
void CustomScenarioUguiMainGame::OnLateUpdate()
{
    const bool showsMenu = IsShowingMenuButton && engine->UiStatus() == ScenarioUiStatus::Default;
    if (menuButtonsRoot->IsActiveSelf() != showsMenu)
        menuButtonsRoot->SetActive(showsMenu);
    if (autoUI->IsActiveSelf() != engine->Config().IsAutoPage)
        autoUI->SetActive(engine->Config().IsAutoPage);
    if (fastUI->IsActiveSelf() != engine->Config().IsSkip())
        fastUI->SetActive(engine->Config().IsSkip());
}

} // namespace Orvel
