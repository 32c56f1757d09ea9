#include "tests/support/session_flow.h"

#include "core/objects/component_locator.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "core/system/server_date_time.h"
#include "core/tasks/task_queue.h"
#include "engine/net/http.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "engine/services/workers.h"
#include "network/network_supervisor.h"
#include "tools/standin/guilds.h"

#include <chrono>

namespace Orvel {
namespace {

// Real time, not the engine's: it runs on even while the engine's clock stands.
constexpr std::chrono::seconds Patience{60};
constexpr int PollMilliseconds = 5;

} // namespace

SessionFlow::SessionFlow(const std::filesystem::path& answersDirectory)
    : servers(answersDirectory, BuildDirectory() / "content"),
      session(Spawn<QethSession>()),
      usualTimeoutSeconds(NetworkSupervisor::TimeoutSeconds)
{
    ComponentLocator::Create<TaskQueue>();
    const std::filesystem::path configuration = Application::DataDirectory() / "client.conf";
    // The order matters: the file must be written before it is loaded, and the environment's
    // addresses are read only after both.
    servers.WriteClientConfiguration(configuration);
    ConfigFile::Load(configuration);
    UseProductionEnvironment();

    const Environment& environment = Environment::Current;
    // The token is passed as a function, because there is none yet: each call of it reads what the
    // session holds by then.
    NetworkSupervisor::SetupSession(
        environment.IsLocal(), environment.AppSrvUrl(), Environment::AppSrvPort, environment.DlcSrvUrl(),
        Environment::DeviceOs, Environment::StorePlatform, [this] { return session->AccessToken(); },
        [] { return UserAgent; }, ServerDateTime::SetResponseDateTime);
}

SessionFlow::~SessionFlow()
{
    // The timeout is static and outlives the fixture, so a test that changed it must not leave it
    // to the next one.
    NetworkSupervisor::TimeoutSeconds = usualTimeoutSeconds;
}

QethSession::Result SessionFlow::RefreshSession()
{
    // Shared with the callback, so that a late outcome still has somewhere to go if `RunUntil`
    // throws first.
    const auto result = std::make_shared<std::optional<QethSession::Result>>();
    session->Refresh([result](const QethSession::Result& outcome) { *result = outcome; });
    RunUntil([&] { return result->has_value(); });
    return **result;
}

QethSession::Result SessionFlow::SignIn()
{
    const QethSession::Result result = RefreshSession();
    // Sent for its effect on the server; the answer is dropped, and its status is not checked.
    Post("/api/player/unsigned/world_list", "{}");
    return result;
}

void SessionFlow::Run(WebRoutine& order)
{
    const RoutineHandle run = RunRoutine(this, order.Send());
    RunUntil([&] { return !run.IsRunning(); });
}

void SessionFlow::ReachTheRankThatJoinsGuilds()
{
    // Only raises a rank: a player already above the threshold keeps hers.
    server.EditEveryCharactersDocument("shared/player", [](JsonValue& player) {
        if (player["rank"].Long() < StandIn::RankToJoinAGuild)
            player["rank"] = StandIn::RankToJoinAGuild;
    });
}

JsonValue SessionFlow::Post(std::string_view path, std::string body, int worldId)
{
    const Ref<HttpExchange> exchange = Http::Send(this, [&] {
        HttpRequest request{
            .url = Environment::Current.AppSrvUrl() + std::string(path), .method = "POST", .body = std::move(body)};
        request.headers.Set("Authorization", "ruz " + session->AccessToken());
        request.headers.Set("Content-Type", "application/json");
        if (worldId != 0)
            request.headers.Set("X-VEKK-WORLDID", std::to_string(worldId));
        return request;
    }());
    RunUntil([&] { return exchange->IsDone(); });
    // Parses the body whatever the status, so a test can look into an error's answer too.
    return JsonValue::Parse(exchange->Body());
}

void SessionFlow::LogTutorialPassingPoints(int worldId, const std::vector<TutorialLogPassingPointType>& points)
{
    JsonValue::Array batch;
    for (const TutorialLogPassingPointType point : points) {
        // Nested as text twice: the message is a JSON string inside the body, which is itself a
        // JSON string inside the batch's entry.
        const JsonValue message = JsonValue::Object{{"passingPointId", static_cast<int>(point)},
                                                    {"mainUnitId", 0},
                                                    {"worldId", std::to_string(worldId)},
                                                    {"isFirstUser", false}};
        const JsonValue body = JsonValue::Object{{"tag", "cs.Tutorial"},
                                                 {"deviceId", AppService::GetDeviceId().value_or("")},
                                                 {"message", message.ToJson()}};
        batch.emplace_back(JsonValue::Object{{"tag", "ClientLogsTutorialLogger.cs.Tutorial"}, {"body", body.ToJson()}});
    }
    HttpRequest request{.url = Environment::Current.LogModuleUrl, .method = "POST", .body = JsonValue(batch).ToJson()};
    request.headers.Set("Content-Type", "application/json");
    const Ref<HttpExchange> exchange = Http::Send(this, std::move(request));
    RunUntil([&] { return exchange->IsDone(); });
    if (exchange->StatusCode() != 200)
        throw std::runtime_error("The log collector refused the passing points");
}

void SessionFlow::RunUntil(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + Patience;
    // The condition is tested before the clock and before any step, so one that already holds
    // returns without moving a frame.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            throw std::runtime_error("What the test waited for never happened");
        // Asked once, before the wait: if the transfer ends during it, this step still takes no
        // time, and the clock moves on from the next round.
        const bool isInFlight = Http::InFlightCount() > 0;
        if (isInFlight)
            Http::WaitForActivity(PollMilliseconds);
        // Background work is finished before the step, so how many frames pass does not hang on
        // how fast the workers are.
        Workers::WaitUntilIdle();
        Engine::Step(isInFlight ? 0 : FrameSeconds);
    }
}

std::vector<std::string> SessionFlow::PresentsSaying(std::string_view start, int worldId)
{
    std::vector<std::string> shown;
    // Pages through the box until a page comes back empty. The offset grows by all the presents of
    // a page, not only the matching ones: after pages of 50 and 20 it asks from 70.
    for (size_t offset = 0;;) {
        const JsonValue box = Post("/api/present/list", fmt::format(R"({{"type": 0, "offset": {}}})", offset), worldId);
        if (box["presents"].Items().empty())
            return shown;
        offset += box["presents"].Items().size();
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with(start))
                shown.push_back(fmt::format("{} {}:{}x{}", present["message"].String(), present["item_type"].Int(),
                                            present["item_id"].Int(), present["item_quantity"].Int()));
    }
}

} // namespace Orvel
