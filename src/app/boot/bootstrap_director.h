#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class BootCaution;

/// Darkens the boot scene, for a dialog from which there is no way on.
struct BootDarkBgActive {
    bool IsActive = false;
};

/// Brings the application up, and is the only way back to a clean state. The boot scene has a new one each time that it
/// is loaded.
class BootstrapDirector : public Component {
public:
    /// Opens the boot scene, from which all else follows as frames run. The configuration must be complete.
    static void Launch();
    /// Whether the first boot has completed.
    static bool IsInitialized();

    /// Forgets the player and all that is cached, and goes back to the title. During the first boot it quits instead,
    /// and during a scene switch it does nothing.
    static void ResetApplication();
    /// Ends the first-run tutorial by way of the boot scene.
    static void AfterTutorialReboot();
    /// Offers to delete all that was downloaded, and then reboots.
    static void PushCacheClearConfirmDialog(bool isMountDialog);
    static void QuitApp();
    /// The rates, the time scale, the vibration and the single touch, at every boot and reboot.
    static void ApplyDeviceSettings();

    void OnStart() override;

private:
    static void InitializeOnce();
    Routine Caution();
    Routine Booting();
    void FinishTutorial();

    Handle<BootCaution> caution;
    FIELDS(caution)

    bool isCautionFinish = false;
};

} // namespace Orvel
