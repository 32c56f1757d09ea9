#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvel {

/// Obtains and holds the access token, registering the device first if it has no id. Get it from the service locator.
class QethSession : public Component {
public:
    struct Result {
        bool IsSuccess = false;
        /// The server's name for the error. Absent when the failure came without one.
        std::optional<std::string> ErrorCode;
    };
    /// The error of a run that could not read this device's credentials, and so asked the server nothing.
    static constexpr std::string_view UnreadableCredentials = "Orvel.Device.UnreadableCredentials";
    using Callback = std::function<void(const Result&)>;

    /// The last one obtained, which a failed refresh leaves in place. Empty before the first.
    const std::string& AccessToken() const { return accessToken; }
    bool HasAccessToken() const { return !accessToken.empty(); }
    /// Whether the last refresh is over and succeeded.
    bool IsDone() const { return result.IsSuccess && !isRunning && HasAccessToken(); }

    /// One made while another is under way joins it: a single new token serves every request that found its own
    /// expired, and each callback hears the outcome of that run.
    void Refresh(Callback finishAction);
    /// `Refresh`, for a routine to await: it ends once the run that it started or joined has ended.
    Routine SessionCoroutine(Callback finishAction);

    /// Has the server check the token, through the task queue.
    void Verify();

    void OnWake() override;

private:
    Routine Run();
    void Finish(Result outcome);

    std::string accessToken;
    Result result;
    bool isRunning = false;
    RoutineHandle running;
    /// Of every `Refresh` made since the run began, in the order made.
    std::vector<Callback> sessionCompletedActions;
};

} // namespace Orvel
