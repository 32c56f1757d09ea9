/*
 * Sets up the environment and the network, and then decides which content version and which
 * program version may go on. AppConfigInitializeTask asks the server in two stages: a plain
 * connection to look up the environment, then a full session with the addresses that came of it.
 * AppConfigUpdateTask stores the announced content version for the index to use, and UpdateAppTask
 * holds the boot while a newer program is required.
 */
#include "app/boot/app_tasks_supervisor.h"
#include "app/boot/startup_tasks.h"
#include "base/containers/collections.h"
#include "base/io/url.h"
#include "base/json/json_value.h"
#include "base/log.h"
#include "base/text/text.h"
#include "content/index/indexer.h"
#include "core/logging/log_module.h"
#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "core/settings/launch_information.h"
#include "core/system/server_date_time.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/services/application.h"
#include "engine/services/device.h"
#include "masterdata/error_table.h"
#include "network/api_request_task.h"
#include "network/apis/environment.h"
#include "network/entities/player/player_entity.h"
#include "network/network_supervisor.h"

namespace Orvel {
namespace {

std::string DescribeDevice()
{
    const JsonValue::Object description{
        {"os_info", Device::OperatingSystem()},
        {"device_model", Device::Model()},
        {"cpu_info", Device::ProcessorType()},
        {"graphics_device_vendor", Device::GraphicsVendor()},
        {"graphics_device_model", Device::GraphicsName()},
        {"memory_size", fmt::format("{0}MB", Device::MemoryMegabytes())},
    };
    return JsonValue(description).ToJson();
}

// Empty while no player is cached. It is handed to the log configuration as a function, because
// that is set up before the first sign-in, when there is no id to copy.
std::string CachedPlayerId()
{
    const Ref<PlayerEntity> entity = EntityRepository::GetOrNull<PlayerEntity>();
    return entity && entity->Player ? entity->Player->player_id : "";
}

/// With its slash. The content comes over https alone: what it holds is run and shown as it is.
std::string ContentServerUrl(const std::string& announced)
{
    // Lower case serves only the comparison: an address that begins with HTTPS in capitals is
    // accepted, and returned in its own spelling.
    if (IsWebUrl(announced) && ToLower(announced).starts_with("https://"))
        return announced + "/";
    // An empty address means that none was announced, which is not worth an error; it falls
    // through to the environment's own.
    if (!announced.empty()) {
        // Written as a JSON string, so that line breaks and quotes in the received text are
        // escaped in the log.
        LogError("Refused the content address {}: only an https address is taken, and the environment's is kept",
                 JsonValue(announced).ToJson());
    }
    return Environment::Current.DlcSrvUrl();
}

// Stores what the server announced. An empty version, or an environment that does not take its
// version from the server, leaves the choice to the index version resolver.
void ResolveDlcVersion(const Ref<EnvironmentDlcVersionResponse>& response)
{
    Indexer::ClearResolver();
    if (!response->dlc_ver.empty() && Environment::Current.UsingLaunchFileOrApiMode)
        LaunchInformation::InitIndexVersion(response->dlc_ver);
    if (!response->option.empty())
        LaunchInformation::InitAdditionalKeyValues(response->option);
}

} // namespace

// Begins with the first production entry of the table. The server's answer may still move it to
// another environment in OnResponseEnvironment.
void AppConfigInitializeTask::InitializeConfiguration()
{
    envBuilder.SetApplicationName(std::string(ApplicationCode));
    Environment::AddEnvironments(envBuilder);
    AppService::Initialize(envBuilder, FirstOrDefault(Environment::Table(), &Environment::IsProduction).FullName());
    RequestEnvironment();
}

// The environment is a copy, so editing its host leaves the caller's as it was. The copy must be
// in the collection before AppService is initialised with its name.
void AppConfigInitializeTask::OnSelectEnvironment(Environment environment, std::string_view host)
{
    environment.EditServerHost(host);
    envBuilder.envCollection[environment.Name] = environment;
    AppService::Initialize(envBuilder, environment.Name);
    RequestEnvironment();
}

void AppConfigInitializeTask::RequestEnvironment()
{
    const Environment& environment = Environment::Current;
    // The first stage has neither an access token nor a content address; it only has to carry the
    // lookup that EnvironmentCoroutine sends.
    NetworkSupervisor::Initialize(environment.IsLocal(), environment.AppSrvUrl(), Environment::AppSrvPort,
                                  Environment::DeviceOs, Environment::StorePlatform,
                                  ServerDateTime::SetResponseDateTime);
    CoroutineRunner::Run(EnvironmentCoroutine());
}

// Success and maintenance both end in OnResponseEnvironment and complete the task. The empty
// response used for maintenance brings no content address, so the environment's is kept. Any other
// failure opens the quit dialog and leaves isDone false, which holds Booting at its first step.
Routine AppConfigInitializeTask::EnvironmentCoroutine()
{
    const auto lookup = WebRoutine::Create(PassApiEnvironmentServerUrlRequest());
    co_await lookup->Send();
    if (lookup->IsSuccess())
        OnResponseEnvironment(*lookup->Response());
    else if (IsMaintenanceError(lookup->ErrorCode().value_or("")))
        OnResponseEnvironment({}); // The next request meets the maintenance too, and shows its notice.
    else
        AppTasksSupervisor::Instance()->OpenQuitAppDialog();
}

void AppConfigInitializeTask::OnResponseEnvironment(const PassApiEnvironmentServerUrlResponse& response)
{
    // The answer only names an environment. That environment's address is always our own.
    if (const std::string name = NetworkSupervisor::HostWord(response.app_server_url);
        envBuilder.envCollection.Find(name))
        AppService::Initialize(envBuilder, name);

    // Taken only after the possible switch above, so that the session gets the addresses of the
    // environment finally chosen.
    const Environment& environment = Environment::Current;
    NetworkSupervisor::SetupSession(
        environment.IsLocal(), environment.AppSrvUrl(), Environment::AppSrvPort,
        ContentServerUrl(response.dlc_server_url), Environment::DeviceOs, Environment::StorePlatform,
        [] { return ComponentLocator::Get<QethSession>()->AccessToken(); }, DescribeDevice,
        ServerDateTime::SetResponseDateTime);
    // Comes after the session is set up, because Booting goes on to tasks that need it as soon as
    // this is true.
    isDone = true;
}

void AppConfigInitializeTask::OnSuccess()
{
    const Environment& environment = Environment::Current;
    LogModule::LogModuleConfig config(
        std::string(ApplicationCode), environment.Name, Environment::StorePlatform,
        [] { return AppService::GetDeviceId().value_or(""); }, CachedPlayerId);
    // Has to be set before the configuration is moved into the scheduler below.
    config.LogModuleErrorLog = [](const std::string& text) { LogError("LogModuleErrorLog: \n{}\n", text); };
    LogModule::LogModuleScheduler::Initialize(std::move(config));
    LogModule::LogModuleScheduler::StartLoop();
    ComponentLocator::Get<CrashReportHandler>()->Initialize();
}

AppConfigUpdateTask::AppConfigUpdateTask()
{
    // The request is queued on construction. UpdateBootTasks waits for this task before it creates
    // DlcInitializeTask, so the version is stored before the content is asked for.
    Enqueue(APIRequestTask::ToTask(EnvironmentDlcVersionRequest(), true)->OnResponse(this, ResolveDlcVersion));
}

// When an update is required the task stays undone behind its dialog, and RunTask never returns to
// load content for an outdated program.
void UpdateAppTask::Execute()
{
    isDone = !LaunchInformation::IsForceVersionUpNeeded(Application::Version());
    if (!isDone)
        AppTasksSupervisor::Instance()->OpenForceUpdateAppDialog();
}

void UpdateAppTask::OnSuccess()
{
    LogInfo("Check Update.");
}

} // namespace Orvel
