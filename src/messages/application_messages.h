#pragma once

#include <string>

namespace Orvel {

/// Pauses or resumes every periodic request to the server.
struct ToggleRegularlyApiRequest {
    bool IsPause = false;
};

/// The handling of a server error is taking the player home.
struct ApiErrorHandlingGoHomeMessage {};

/// The application is about to return to the title: receivers release what they hold.
struct PreparationRebootMessage {};

/// A push message came while the application was running.
struct OnReceivedPushNotification {
    std::string Title;
    std::string Message;
};

} // namespace Orvel
