#include "devtools/dev_tools.h"

#include "core/objects/component_locator.h"
#include "devtools/debug/debug_panel.h"
#include "devtools/drive/drive_handler.h"
#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/scene/component_registry.h"
#include "engine/services/config_file.h"
#include "engine/ui/graphics/canvas.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel::Development {
namespace {

const ConfigKey<bool> Enabled("devtools.enabled", false);

} // namespace

REGISTER_COMPONENT(DevTools);

bool DevTools::IsEnabled()
{
    return Enabled.Get();
}

void DevTools::OnWake()
{
    GetObject()->KeepAcrossScenes();
    // The measuring and replay tools leave their files on the shared drive, which they find as a service.
    ComponentLocator::Create<Drive::GoogleDriveHandler>();
}

void DevTools::OnUpdate()
{
    if (Input::WasKeyPressed(Key::F12) && IsEnabled())
        TogglePanel();
}

void DevTools::TogglePanel()
{
    if (panel) {
        panel->SetActive(!panel->IsActiveSelf());
        return;
    }
    const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    if (!overlays)
        return;
    panel =
        Layouts::Create("DebugPanel", overlays->OverlayCanvas()->GetTransform())->GetComponent<DebugMenu::DebugPanel>();
}

} // namespace Orvel::Development
