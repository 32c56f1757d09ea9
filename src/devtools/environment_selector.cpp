#include "devtools/environment_selector.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/layout/layouts.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel {
namespace {

class EnvironmentButtonCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        button->OnClick().Subscribe(this, [this] { selector->OnClickCell(parameters); });
        inputHost->OnEndEdit().Subscribe(this, [this](const std::string& host) {
            parameters.Host = host;
            LogInfo("On edit Environment Host => {}", host);
        });
    }

    void Show(const EnvironmentSelector::SelectParameters& entry)
    {
        parameters = entry;
        buttonText->SetText(entry.Text());
        inputHost->SetActive(entry.IsLocal());
        if (entry.IsLocal()) {
            parameters.Host = StoredSettings::GetString(StoredSettingsKeys::LocalHost, entry.Host);
            inputHost->SetText(parameters.Host);
        }
    }

private:
    Handle<EnvironmentSelector> selector;
    Handle<Button> button;
    Handle<Text> buttonText;
    Handle<InputField> inputHost;
    FIELDS(selector, button, buttonText, inputHost)

    EnvironmentSelector::SelectParameters parameters;
};

} // namespace

REGISTER_COMPONENT(EnvironmentButtonCell);
REGISTER_COMPONENT(EnvironmentSelector);

Handle<EnvironmentSelector> EnvironmentSelector::Create()
{
    const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    if (!overlays)
        return {};
    return Layouts::Create("EnvironmentSelector", overlays->OverlayCanvas()->GetTransform())
        ->GetComponent<EnvironmentSelector>();
}

void EnvironmentSelector::SetUp(const std::vector<Environment>& envList, Callback onSelected)
{
    onSelectedEnvAction = std::move(onSelected);
    infiniteGridScroll->Initialize();
    infiniteGridScroll->Bind<EnvironmentButtonCell>(
        Select(envList, [](const Environment& entry) { return SelectParameters{entry.EnvType, entry.AppSrvHost}; }),
        [](EnvironmentButtonCell& cell, const SelectParameters& entry) { cell.Show(entry); });
    infiniteGridScroll->ScrollToTop();
}

void EnvironmentSelector::OnClickCell(SelectParameters chosen)
{
    LogInfo("{}", chosen.EnvironmentType);
    if (chosen.IsLocal())
        StoredSettings::SetString(StoredSettingsKeys::LocalHost, chosen.Host);
    chosen.IsLockDlcHash = dlcLockToggle->IsOn();
    if (onSelectedEnvAction)
        onSelectedEnvAction(chosen);
    SetActive(false);
    Destroy(GetObject());
}

} // namespace Orvel
