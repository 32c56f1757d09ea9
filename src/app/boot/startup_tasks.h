#pragma once

#include "core/settings/app_service.h"
#include "core/tasks/task.h"
#include "engine/scene/handle.h"
#include "network/qeth_session.h"

// The steps of a boot. One that fails opens a dialog and is never done, unless it says otherwise.

namespace Orvel {

class SoundManager;
struct PassApiEnvironmentServerUrlResponse;

/// A step that the queue never sees fail.
class StartupTask : public ITask {
public:
    bool IsDone() override { return isDone; }
    Orvel::TaskResult TaskResult() override { return TaskResult::Success; }

protected:
    bool isDone = false;
};

/// Chooses the environment, asks its server which servers to use, and starts the log and the crash reports.
class AppConfigInitializeTask final : public StartupTask {
public:
    static constexpr std::string_view ApplicationCode = "orvel";

    void Execute() override { InitializeConfiguration(); }
    void OnSuccess() override;

    /// Goes on with the choice made in the developers' picker. An empty host leaves the environment's own.
    void OnSelectEnvironment(Environment environment, std::string_view host);

private:
    void InitializeConfiguration();
    void RequestEnvironment();
    Routine EnvironmentCoroutine();
    void OnResponseEnvironment(const PassApiEnvironmentServerUrlResponse& response);

    Configuration::Builder envBuilder;
};

class SoundInitializeTask final : public StartupTask {
public:
    bool IsDone() override;
    void Execute() override;

private:
    Handle<SoundManager> soundManager;
};

/// Gets an access token, after registering the device if need be.
class SessionInitializeTask final : public StartupTask {
public:
    static constexpr std::string_view ErrorCodeBAN = "RUZ.AUTHENTICATION.BANNED";
    static constexpr std::string_view ErrorUserDoesNotExist = "RUZ.USER.USER_DOES_NOT_EXIST";

    void Execute() override;

private:
    void OnRefreshSession(const QethSession::Result& result);
};

/// Fetches the content version and the launch information. It fails as any request does.
class AppConfigUpdateTask final : public WaterfallTask {
public:
    AppConfigUpdateTask();
};

/// Stops a version of the application that may no longer start.
class UpdateAppTask final : public StartupTask {
public:
    void Execute() override;
    void OnSuccess() override;
};

/// Readies the content's index, loads the master data, and fetches what is needed from the start.
class DlcInitializeTask final : public StartupTask {
public:
    void Execute() override;

private:
    Routine Task();
};

/// Keeps the stored world if it still exists, and otherwise picks one. It fails as any request does.
class WorldInitializeTask final : public WaterfallTask {
public:
    WorldInitializeTask();

    void CustomOnSuccess() override { IsSuccess = true; }

    bool IsSuccess = false;
};

/// Deletes the device's credentials and settings and quits, so that the next start is that of a new device.
void WipeDeviceAndQuit();

} // namespace Orvel
