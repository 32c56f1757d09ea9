#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <optional>
#include <string>

namespace Orvel {

/// Obtains and holds the access token, registering the device first if it has no id. Get it from the service locator.
class QethSession : public Component {
public:
    struct Result {
        bool IsSuccess = false;
        /// The server's name for the error. Absent when the failure came without one.
        std::optional<std::string> ErrorCode;
    };
    using Callback = std::function<void(const Result&)>;

    /// The last one obtained, which a failed refresh leaves in place. Empty before the first.
    const std::string& AccessToken() const { return accessToken; }
    bool HasAccessToken() const { return !accessToken.empty(); }
    /// Whether the last refresh is over and succeeded.
    bool IsDone() const { return result.IsSuccess && !isRunning && HasAccessToken(); }

    /// While another is under way this one fails at once, and its callback hears the other's outcome as well.
    void Refresh(Callback finishAction);
    /// `Refresh`, for a routine to await.
    Routine SessionCoroutine(Callback finishAction);

    /// Has the server check the token, through the task queue.
    void Verify();

    void OnWake() override;

private:
    void Finish(Result outcome);

    std::string accessToken;
    Result result;
    bool isRunning = false;
    Callback sessionCompletedAction;
};

} // namespace Orvel
