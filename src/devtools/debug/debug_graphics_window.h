#pragma once

#include "engine/scene/component.h"
#include "stage/graphics/graphics_settings.h"

namespace Orvel {
class Button;
class Dropdown;
class Slider;
class Text;
class Toggle;
} // namespace Orvel

namespace Orvel::Development::DebugMenu {

/// The render scale of the 3D view, its anti-aliasing, how often it draws, and the lightweight mode that halves the
/// timelines' evaluation and draws once a second.
class DebugGraphicsWindow final : public Component {
public:
    static inline const std::vector<std::string> qualitySettingAntiAliasingItems = {"Disabled", "2x", "4x", "8x"};
    static inline const std::vector<AntiAliasingLevel> qualitySettingAntiAliasingValues = {
        AntiAliasingLevel::Disabled, AntiAliasingLevel::Two, AntiAliasingLevel::Four, AntiAliasingLevel::Eight};

    void OnWake() override;

    void OnValueChanged(float value);
    void OnValueChangedAntiAliasing(int index);
    void OnEvaluateHalfToggle(bool on);
    void OnValueChangedRenderingInterval(float value);
    void OnClickToggle();
    void OnLightweightModeToggle(bool on);

private:
    Handle<Slider> renderScaleSlider;
    Handle<Text> renderScaleValue;
    Handle<Dropdown> antialiasQualitySettingDropdown;
    Handle<Slider> renderingIntervalSlider;
    Handle<Text> renderingIntervalText;
    Handle<Button> viewToggleButton;
    Handle<EngineObject> view;
    Handle<Toggle> evaluateHalfToggle;
    Handle<Toggle> lightweightModeToggle;
    FIELDS(renderScaleSlider, renderScaleValue, antialiasQualitySettingDropdown, renderingIntervalSlider,
           renderingIntervalText, viewToggleButton, view, evaluateHalfToggle, lightweightModeToggle)
};

} // namespace Orvel::Development::DebugMenu
