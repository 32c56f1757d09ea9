/*
 * Three buttons change how the stage is watched: one dims it, one steps through its cameras, and
 * one takes the screen from the ordinary view to a bare stage and then upright. The orientation
 * button leads: a click on it also moves the other two and sets the dimming.
 * HideResidentProduceView brings each back to its default mode. The base OnWake has to run first
 * in each derived OnWake, because it records the position that a return to the default relies on.
 * Much of the work waits for messages, since a stage and its camera changer come and go apart from
 * the buttons.
 */
#include "town/produce/screen/view_buttons.h"

#include "base/containers/collections.h"
#include "common/notices/rank_up.h"
#include "common/notices/resume_result.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "sound/sound_manager.h"
#include "stage/dance/dance_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/produce/produce_screen_messages.h"
#include "view/layer.h"

namespace Orvel::Produce {
namespace {

constexpr int FullVolume = 100;
constexpr Vector3 PortraitPopupScale{0.5f, 0.5f, 1};
// Added to hide and subtracted to show, so an object comes back to where it was only if the two
// calls alternate.
constexpr Vector2 OutOfSight{0, 10000};

// False as well when there is no dance scene manager at all.
bool IsDanceLoaded()
{
    const auto dance = ComponentLocator::GetOrNull<DanceSceneManager>();
    return dance && dance->IsLoaded();
}

} // namespace

void ViewModeButton::OnWake()
{
    // Read before anything moves the button. BattleScreenDarken goes back to this position in the
    // very same wake-up.
    defaultPosition = GetRectTransform()->AnchoredPosition();
    button->OnClickUp().Subscribe(this, [this] { OnClick(); });
    ShowMode(0);
}

void ViewModeButton::SetDefaultScreenMode()
{
    GetRectTransform()->SetAnchoredPosition(defaultPosition);
}

void ViewModeButton::SetPortraitScreenMode()
{
    GetRectTransform()->SetAnchoredPosition(portraitPosition);
}

void ViewModeButton::ShowMode(int mode)
{
    // The mode is the index, so the looks must be listed in the order of the enum: for the
    // orientation button, PortraitCutUI takes the third look.
    const Look& look = At(looks, mode);
    icon->SetIcon(look.icon);
    icon->SetColor(look.color);
}

void BattleScreenDarken::OnWake()
{
    ViewModeButton::OnWake();
    // The base has already shown the first look, but this also switches darkenObject off, whatever
    // state the scene left it in.
    SetDefault(true);
    Broker::Receive<HideResidentProduceView>().Subscribe(this, [this] { SetDefault(true); });
}

void BattleScreenDarken::OnClick()
{
    // A click passes false to leave the button where it is. With true, a click while upright would
    // send it to its landscape position.
    currentMode == EffectMode::Default ? SetDarken() : SetDefault(false);
}

void BattleScreenDarken::SetDefault(bool isDefaultPosition)
{
    SetMode(EffectMode::Default);
    if (isDefaultPosition)
        SetDefaultScreenMode();
}

// Mode changes go through here, so that the field, the icon and the dimming object stay in step.
void BattleScreenDarken::SetMode(EffectMode mode)
{
    currentMode = mode;
    ShowMode(ToInt(mode));
    darkenObject->SetActive(mode == EffectMode::Darken);
}

void BattleSwitchCamera::OnWake()
{
    ViewModeButton::OnWake();
    Broker::Receive<HideResidentProduceView>().Subscribe(this, [this] { ResetCamera(); });
    Broker::Receive<FinishCreateDanceSceneMessage>().DelayFrames(1).Subscribe(this,
                                                                              [this] { OnFinishLoadDanceScene(); });
    // The start of a cut-in is ignored. Its end puts the player's chosen camera back, by the same
    // path as a newly created scene.
    Broker::Receive<CutinVirtualCameraMessage>().DelayFrames(1).Subscribe(
        this, [this](const CutinVirtualCameraMessage& cutIn) {
            if (!cutIn.IsActive)
                OnFinishLoadDanceScene();
        });
}

void BattleSwitchCamera::OnDestroy()
{
    if (const auto changer = ComponentLocator::GetOrNull<ManualSwitchCameraChanger>())
        changer->SetDefaultCamera();
}

void BattleSwitchCamera::OnClick()
{
    if (!IsDanceLoaded())
        return;
    // The changer comes with the produce's own stage, which may still be on its way while another stage is loaded.
    const auto changer = ComponentLocator::GetOrNull<ManualSwitchCameraChanger>();
    if (!changer)
        return;
    // The changer decides which camera is next, and the button reads the result back. That stored
    // type is what later scenes are set to.
    changer->SetNextSwitchCamera();
    currentCameraType = changer->CurrentCameraType();
    ShowMode(ToInt(currentCameraType));
}

void BattleSwitchCamera::OnFinishLoadDanceScene()
{
    // The news comes a frame late: a stage cleared within it (another screen came) has taken its changer along.
    if (!IsActiveInHierarchy())
        return;
    if (const auto changer = ComponentLocator::GetOrNull<ManualSwitchCameraChanger>())
        changer->Set(currentCameraType);
}

void BattleSwitchCamera::ResetCamera()
{
    SetDefaultScreenMode();
    // The changer comes with a loaded stage.
    if (const auto changer = ComponentLocator::GetOrNull<ManualSwitchCameraChanger>())
        changer->SetDefaultCamera();
    // Reset even without a changer, so that the next stage starts on the default camera and not on
    // the old choice.
    currentCameraType = ManualSwitchCameraType::Default;
    ShowMode(ToInt(currentCameraType));
}

void BattleScreenOrientation::ForceSetDefaultScreenOrientation()
{
    if (Screen::IsPortrait())
        Screen::SetPortrait(false);
}

void BattleScreenOrientation::OnWake()
{
    ViewModeButton::OnWake();
    markObject->SetActive(false);

    // By now the dance scene may be gone, and the screen must turn back all the same.
    Broker::Receive<HideResidentProduceView>().Subscribe(this, [this] {
        if (currentMode != ScreenMode::Default)
            SetDefault();
    });
    // The way out of the bare stage without a click on this button. In the default mode the
    // message is left alone.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy() && currentMode != ScreenMode::Default)
            SetDefault();
    });
    Broker::Receive<FinishCreateDanceSceneMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnFinishLoadDanceScene();
    });
    // The mode is tested when the message comes, and again a frame later in
    // OnFinishLoadDanceScene, because the player may have left the upright view in between.
    Broker::Receive<StageScreenRenderTextureMessage>()
        .Where([this] { return currentMode == ScreenMode::PortraitCutUI; })
        .DelayFrames(1)
        .Subscribe(this, [this] { OnFinishLoadDanceScene(); });
}

// Runs the same way on pausing and on resuming, and gives the popups their upright scale again.
void BattleScreenOrientation::OnAppPause(bool /*paused*/)
{
    if (currentMode == ScreenMode::PortraitCutUI)
        ChangeScaleForFrontTopLayerObjects(false);
}

void BattleScreenOrientation::OnClick()
{
    if (!IsDanceLoaded())
        return;

    switch (currentMode) {
    case ScreenMode::Default:
        CutUI(ScreenMode::LandscapeCutUI);
        Broker::Publish(GlobalHeaderButtonsActiveMessage{false});
        cameraIcon->SetDefaultScreenMode();
        darkenIcon->SetDefaultScreenMode();
        break;
    case ScreenMode::LandscapeCutUI:
        // This has to come before SetPortrait, which ends in OnFinishLoadDanceScene, and that does
        // nothing unless the mode is already PortraitCutUI.
        CutUI(ScreenMode::PortraitCutUI);
        SetPortrait();
        cameraIcon->SetPortraitScreenMode();
        darkenIcon->SetPortraitScreenMode();
        break;
    case ScreenMode::PortraitCutUI:
        SetDefault();
        cameraIcon->SetDefaultScreenMode();
        // Undims the stage and moves the button back in one call.
        darkenIcon->SetDefault(true);
        break;
    }
}

void BattleScreenOrientation::CutUI(ScreenMode mode)
{
    currentMode = mode;
    ShowMode(ToInt(mode));
    SwitchView(false);
    darkenIcon->SetDarken();
}

void BattleScreenOrientation::SetPortrait()
{
    Screen::SetPortrait(true);
    SetPortraitScreenMode();
    Broker::Publish(GlobalMenuActiveMessage{false});
    Broker::Publish(BackButtonSuppressMessage{{this, true}});
    Broker::Publish(ScreenOrientationMessage{.IsPortrait = true});
    OnFinishLoadDanceScene();
}

void BattleScreenOrientation::SetDefault()
{
    // Set first, because the StageScreenRenderTextureMessage published at the end also reaches
    // this button's own subscription. With the old mode, the movie would be asked for again.
    currentMode = ScreenMode::Default;
    ForceSetDefaultScreenOrientation();
    ShowMode(ToInt(currentMode));
    SetDefaultScreenMode();
    SwitchView(true);
    ChangeScaleForFrontTopLayerObjects(true);

    Broker::Publish(GlobalHeaderButtonsActiveMessage{true});
    Broker::Publish(GlobalMenuActiveMessage{true});
    Broker::Publish(BackButtonSuppressMessage{{this, false}});
    Broker::Publish(ScreenOrientationMessage{.IsPortrait = false});
    Broker::Publish(StageScreenRenderTextureMessage{});
}

void BattleScreenOrientation::SwitchView(bool isActive)
{
    // Does nothing if the view is already in the wanted state. Going from LandscapeCutUI to
    // PortraitCutUI hides a second time: without this check the transforms would move to 20000,
    // and showing them once would leave them 10000 off.
    if (std::exchange(isCut, !isActive) == !isActive)
        return;
    for (const Handle<EngineObject>& object : portraitCutUIDeactivateObjects)
        object->SetActive(isActive);
    for (const Handle<RectTransform>& transform : portraitCutUIDeactivateTransform)
        transform->SetAnchoredPosition(transform->AnchoredPosition() + (isActive ? -OutOfSight : OutOfSight));
    markObject->SetActive(!isActive);
    // Sound effects are silent over the bare stage and return to 100 with the ordinary view.
    ComponentLocator::Get<SoundManager>()->SetSubVolume(SoundType::Se, isActive ? FullVolume : 0);
}

/// The live picture does not fit the stage's screen while the view is upright, so that shows a movie.
void BattleScreenOrientation::OnFinishLoadDanceScene()
{
    if (currentMode == ScreenMode::PortraitCutUI)
        Broker::Publish(StageScreenMovieMessage{ResourcePaths::Get(PathType::StageBackgroundScreenMovie)});
}

// Either popup may be absent, and is then skipped. RankUp is drawn at half size while the view is
// upright.
void BattleScreenOrientation::ChangeScaleForFrontTopLayerObjects(bool isDefault)
{
    if (const auto resumeResult = ComponentLocator::GetOrNull<ResumeResult>())
        resumeResult->SetPortraitMode(isDefault);
    if (const auto rankUp = ComponentLocator::GetOrNull<RankUp>())
        rankUp->GetTransform()->SetLocalScale(isDefault ? Vector3(1) : PortraitPopupScale);
}

REGISTER_COMPONENT(BattleScreenDarken);
REGISTER_COMPONENT(BattleSwitchCamera);
REGISTER_COMPONENT(BattleScreenOrientation);

} // namespace Orvel::Produce
