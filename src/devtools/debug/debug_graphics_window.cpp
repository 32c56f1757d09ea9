/*
 * Connects the sliders, toggles and dropdown of a debug window to GraphicsSettings and to the
 * offscreen 3D layer. Waking copies several current settings into the controls without notifying,
 * and from then on a user's change runs a handler that writes the setting and, where there is one,
 * its label. The lightweight switch has no setting of its own: it moves two other controls and
 * leaves the work to their handlers.
 */
#include "devtools/debug/debug_graphics_window.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/text.h"
#include "media/offscreen/offscreen_view_layer.h"

namespace Orvel::Development::DebugMenu {

REGISTER_COMPONENT(DebugGraphicsWindow);

void DebugGraphicsWindow::OnWake()
{
    renderScaleSlider->OnValueChanged().Subscribe(this, [this](float value) { OnValueChanged(value); });

    antialiasQualitySettingDropdown->SetOptions(qualitySettingAntiAliasingItems);
    // The options and values lists run in parallel, so a position in one is the dropdown index in
    // the other: level Four sits at 2, shown as "4x".
    const auto current = std::ranges::find(qualitySettingAntiAliasingValues, GraphicsSettings::GetAntiAliasingLevel());
    antialiasQualitySettingDropdown->OnValueChanged().Subscribe(
        this, [this](int index) { OnValueChangedAntiAliasing(index); });
    antialiasQualitySettingDropdown->SetValueWithoutNotify(
        static_cast<int>(current - qualitySettingAntiAliasingValues.begin()));

    evaluateHalfToggle->SetIsOnWithoutNotify(GraphicsSettings::IsEvaluateTimelineHalfInterval());
    evaluateHalfToggle->OnValueChanged().Subscribe(this, [this](bool on) { OnEvaluateHalfToggle(on); });

    renderingIntervalSlider->SetValueWithoutNotify(static_cast<float>(GraphicsSettings::GetRenderingInterval()));
    renderingIntervalText->SetText(ToString(GraphicsSettings::GetRenderingInterval()));
    renderingIntervalSlider->OnValueChanged().Subscribe(
        this, [this](float value) { OnValueChangedRenderingInterval(value); });

    viewToggleButton->OnClick().Subscribe(this, [this] { OnClickToggle(); });
    lightweightModeToggle->OnValueChanged().Subscribe(this, [this](bool on) { OnLightweightModeToggle(on); });
}

void DebugGraphicsWindow::OnValueChanged(float value)
{
    // The layer may be absent, in which case just the label follows the slider.
    if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreen->SetRenderScale(value);
    renderScaleValue->SetText(fmt::format("{:.2f}", value));
}

void DebugGraphicsWindow::OnValueChangedAntiAliasing(int index)
{
    // Keeps the lookup below in range: with four levels, -1 and 4 are both ignored.
    if (index < 0 || index >= static_cast<int>(qualitySettingAntiAliasingValues.size()))
        return;
    GraphicsSettings::SetAntiAliasingLevel(qualitySettingAntiAliasingValues[index]);
    if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreen->RequireRebuildRT();
}

void DebugGraphicsWindow::OnEvaluateHalfToggle(bool on)
{
    GraphicsSettings::SetEvaluateTimelineHalfInterval(on);
}

void DebugGraphicsWindow::OnValueChangedRenderingInterval(float value)
{
    // The cast drops the fraction, so 1.9 selects interval 1.
    const auto interval = static_cast<RenderingInterval>(static_cast<int>(value));
    GraphicsSettings::SetRenderingInterval(interval);
    LogInfo("Change Interval to:{0}", interval);
    renderingIntervalText->SetText(ToString(interval));
}

void DebugGraphicsWindow::OnClickToggle()
{
    view->SetActive(!view->IsActiveSelf());
}

void DebugGraphicsWindow::OnLightweightModeToggle(bool on)
{
    // These setters notify, unlike the ones used on waking, so the two handlers run and store the
    // settings.
    evaluateHalfToggle->SetIsOn(on);
    renderingIntervalSlider->SetValue(on ? 1 : 0);
}

} // namespace Orvel::Development::DebugMenu
