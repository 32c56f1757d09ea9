#include "devtools/dev_tools.h"

#include "core/objects/component_locator.h"
#include "devtools/debug/debug_panel.h"
#include "devtools/drive/drive_handler.h"
#include "devtools/random_play/random_tap_publisher.h"
#include "devtools/replay/replay_recorder.h"
#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/scene/component_registry.h"
#include "engine/services/config_file.h"
#include "engine/ui/graphics/canvas.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel::Development {
namespace {

const ConfigKey<bool> Enabled("devtools.enabled", false);

/// A service of the tools, on an object of its own that outlives the scenes as the host does.
template <class T>
void MakeService(std::string name)
{
    const Handle<EngineObject> object = EngineObject::Create(std::move(name));
    object->KeepAcrossScenes();
    object->AddComponent<T>();
}

} // namespace

REGISTER_COMPONENT(DevTools);

bool DevTools::IsEnabled()
{
    return Enabled.Get();
}

void DevTools::OnWake()
{
    GetObject()->KeepAcrossScenes();
    // The tools find these as services: the shared drive that the measuring and replay tools leave their files on, the
    // replay's recorder and player, which the replay panel and the unattended sequences share, and the random fingers.
    MakeService<Drive::GoogleDriveHandler>("GoogleDriveHandler");
    MakeService<Aging::Replay::ReplayRecorder>("ReplayRecorder");
    MakeService<Aging::Replay::ReplayPlayer>("ReplayPlayer");
    MakeService<Aging::RandomTapPublisher>("RandomTapPublisher");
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
