#pragma once

#include <string>

namespace Orvel {

/// Pauses or resumes every periodic request to the server.
struct ToggleRegularlyApiRequest {
    bool IsPause = false;
};

/// A request went out to the server: the indicator shows, over a tap block where `IsBlockTap`.
struct ApiRequestStarted {
    bool IsBlockTap = false;
};

/// A request has its answer, or has failed: the indicator and the tap block go.
struct ApiRequestEnded {};

/// The handling of a server error is taking the player home.
struct ApiErrorHandlingGoHomeMessage {};

/// The application is about to return to the title: receivers release what they hold.
struct PreparationRebootMessage {};

/// Asks the boot to forget the player and all that is cached and to go back to the title. During the first boot the
/// application quits instead, and during a scene switch nothing happens.
struct ResetApplicationMessage {};

/// Asks the boot to end the first-run tutorial by way of the boot scene.
struct AfterTutorialRebootMessage {};

/// Asks the boot to offer deleting all that was downloaded, and then to reboot.
struct CacheClearConfirmMessage {
    bool IsMountDialog = false;
};

/// A push message came while the application was running.
struct OnReceivedPushNotification {
    std::string Title;
    std::string Message;
};

} // namespace Orvel
