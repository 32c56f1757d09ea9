#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "stage/camera/manual_switch_camera_changer.h"

namespace Orvel {

class CommonPushButton;
class Icon;
class RectTransform;

namespace Produce {

/// One of the small buttons that change how the stage is watched. Its icon tells its mode, and it moves when the screen
/// turns upright.
class ViewModeButton : public Component {
public:
    struct Look {
        std::string icon;
        Color color;
        FIELDS(icon, color)
    };

    void SetDefaultScreenMode();
    void SetPortraitScreenMode();

    void OnWake() override;

protected:
    virtual void OnClick() = 0;
    void ShowMode(int mode);

    Handle<CommonPushButton> button;
    Handle<Icon> icon;
    /// One for each mode.
    std::vector<Look> looks;
    Vector2 portraitPosition{0};
    FIELDS(button, icon, looks, portraitPosition)

private:
    Vector2 defaultPosition{0};
};

/// Dims the stage.
class BattleScreenDarken final : public ViewModeButton {
public:
    NESTED_ENUM(EffectMode, Default, Darken);

    void SetDefault(bool isDefaultPosition);
    void SetDarken() { SetMode(EffectMode::Darken); }

    void OnWake() override;

private:
    void OnClick() override;
    void SetMode(EffectMode mode);

    Handle<EngineObject> darkenObject;
    FIELDS_WITH_BASE(ViewModeButton, darkenObject)

    EffectMode currentMode = EffectMode::Default;
};

/// Steps through the stage's cameras, and keeps the choice through new scenes and cut-ins.
class BattleSwitchCamera final : public ViewModeButton {
public:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnClick() override;
    void OnFinishLoadDanceScene();
    void ResetCamera();

    ManualSwitchCameraType currentCameraType = ManualSwitchCameraType::Default;
};

/// Steps from the ordinary screen to the bare stage, then to the bare stage upright, and back.
class BattleScreenOrientation final : public ViewModeButton {
public:
    NESTED_ENUM(ScreenMode, Default, LandscapeCutUI, PortraitCutUI);

    /// Turns the screen back, for a reboot.
    static void ForceSetDefaultScreenOrientation();

    ScreenMode CurrentMode() const { return currentMode; }

    void OnWake() override;
    void OnAppPause(bool paused) override;

private:
    void OnClick() override;
    void CutUI(ScreenMode mode);
    void SetPortrait();
    void SetDefault();
    void SwitchView(bool isActive);
    void OnFinishLoadDanceScene();
    static void ChangeScaleForFrontTopLayerObjects(bool isDefault);

    Handle<BattleSwitchCamera> cameraIcon;
    Handle<BattleScreenDarken> darkenIcon;
    /// Shown over the bare stage.
    Handle<EngineObject> markObject;
    /// Over the bare stage, the first are hidden. The others must go on working, and are moved out of sight.
    std::vector<Handle<EngineObject>> portraitCutUIDeactivateObjects;
    std::vector<Handle<RectTransform>> portraitCutUIDeactivateTransform;
    FIELDS_WITH_BASE(ViewModeButton, cameraIcon, darkenIcon, markObject, portraitCutUIDeactivateObjects,
                     portraitCutUIDeactivateTransform)

    ScreenMode currentMode = ScreenMode::Default;
    bool isCut = false;
};

} // namespace Produce
} // namespace Orvel
