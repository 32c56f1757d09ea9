#include "base/containers/collections.h"
#include "base/io/files.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/logging/client_logs_logger.h"
#include "core/logging/log_module.h"
#include "core/settings/app_service.h"
#include "engine/net/http.h"
#include "engine/services/application.h"
#include "engine/services/workers.h"
#include "tests/support/session_flow.h"

namespace Orvel::LogModule {
namespace {

constexpr int Always = StandIn::ScriptedServer::Always;

class ClientLogFlow : public SessionFlow {
public:
    // The time-out is static and would carry over into later tests if one that shortens it did not
    // have it put back.
    ~ClientLogFlow() override { LogSender::TimeoutSeconds = usualTimeout; }

    /// As the boot does. A file holds two records.
    void Start(int limitOfLogFiles = 300)
    {
        LogModuleConfig config("game", "production", "store", [] { return "device"; }, [] { return "player"; });
        config.LimitOfLogFiles = limitOfLogFiles;
        config.LogIntervalSecond = 1;
        config.LogModuleErrorLog = [this](const std::string& fault) { faults.push_back(fault); };
        LogModuleScheduler::Initialize(config);
        LogModuleScheduler::StartLoop();
        logger = New<ClientLogsLogger>("Test", url, 2);
        LoggerPool::Add(logger);
    }

    void Restart(int limitOfLogFiles = 300)
    {
        // The shutdown comes first, as it saves what is still in memory and frees the logger's
        // name for the new start.
        Engine::Shutdown();
        Start(limitOfLogFiles);
    }

    void Write(int first, int count)
    {
        for (const int number : IntRange(first, count))
            logger->Info("step", std::to_string(number));
    }

    /// Lets the scheduler make that many passes.
    void Pass(int count = 1)
    {
        // An interval of one second makes the count of passes a count of seconds. The wait goes on
        // past it until files and requests are settled, so that a test does not count halfway
        // through a send.
        const Deadline end(count);
        RunUntil([&] {
            Workers::WaitUntilIdle();
            return end.HasPassed() && Http::InFlightCount() == 0 && Workers::PendingCount() == 0;
        });
    }

    std::vector<int> Arrived() const
    {
        // The body is JSON held in a string and is parsed a second time. Sorting takes out the
        // order of arrival but keeps repeats, so a record sent twice still fails a comparison.
        return Sorted(Select(servers.log.Records(), [](const JsonValue& record) {
            return std::stoi(JsonValue::Parse(record["body"].String())["message"].String());
        }));
    }

    const std::string url = Environment::Current.LogModuleUrl;
    const double usualTimeout = LogSender::TimeoutSeconds;
    Ref<ClientLogsLogger> logger;
    std::vector<std::string> faults;
};

TEST_F(ClientLogFlow, RecordsSurviveARefusingCollectorAndARestartAndArriveOnce)
{
    servers.log.ReplyNext("*", 503, "busy", Always);
    Start();
    Write(1, 5);
    Pass(2);
    // Five records at two a file make three files, the last with one record.
    EXPECT_EQ(logger->SavedLogFilesCount(), 3);
    EXPECT_TRUE(At(faults, 0).starts_with("log send failed - responseCode: 503"));

    // Record 6 is written just before the restart, so it arrives only if the shutdown saves it.
    Write(6, 1);
    Restart();
    servers.log.ClearScripts();
    Pass(2);
    // A second restart would send again whatever had been delivered but left on disk.
    Restart();
    Pass(2);

    EXPECT_EQ(Arrived(), IntRange(1, 6));
    EXPECT_TRUE(is_empty(Application::DataDirectory() / "Test"));
}

TEST_F(ClientLogFlow, TheDraftOfAFileThatARunWasKilledWhileWritingIsNeverSent)
{
    servers.log.ReplyNext("*", 503, "busy", Always);
    Start();
    Write(1, 2);
    Pass();
    ASSERT_EQ(logger->SavedLogFilesCount(), 1);
    const std::filesystem::path folder = Application::DataDirectory() / "Test";
    const std::filesystem::path saved = std::filesystem::directory_iterator(folder)->path();
    // The draft holds the same two records as the saved file: if it were sent, 1 and 2 would
    // arrive twice. It is not counted after the restart, and is gone from the folder by the end.
    std::filesystem::copy_file(saved, folder / ".draft-0123456789abcdef");

    servers.log.ClearScripts();
    Restart();
    EXPECT_EQ(logger->SavedLogFilesCount(), 1);
    Pass(2);
    EXPECT_EQ(Arrived(), IntRange(1, 2)) << "once each";
    EXPECT_TRUE(is_empty(folder));
}

TEST_F(ClientLogFlow, ASilentCollectorTimesOutAndTheFileIsKept)
{
    LogSender::TimeoutSeconds = 0.2;
    servers.log.HoldNext("*");
    Start();
    Write(1, 1);
    // The first fault marks the time-out; the file must still be there at that moment.
    RunUntil([&] { return !faults.empty(); });
    EXPECT_EQ(logger->SavedLogFilesCount(), 1);

    // With the usual time-out back, the kept file is sent again along with the one for record 2.
    LogSender::TimeoutSeconds = usualTimeout;
    Write(2, 1);
    Pass(2);
    EXPECT_EQ(Arrived(), IntRange(1, 2));
}

TEST_F(ClientLogFlow, TheLimitHoldsRecordsBackUntilAPauseAndABacklogIsCutAtTheNextStart)
{
    servers.log.ReplyNext("*", 500, "", Always);
    Start(2);
    Write(1, 10);
    Pass();
    // Ten records would fill five files, but the limit of two leaves the other six records in
    // memory. The pause then writes them despite the limit, giving five, and the next start cuts
    // those to three.
    EXPECT_EQ(logger->SavedLogFilesCount(), 2);

    Engine::SetPaused(true);
    Pass();
    EXPECT_EQ(logger->SavedLogFilesCount(), 5);

    Restart(2);
    EXPECT_EQ(logger->SavedLogFilesCount(), 3);
    // The restart has already added a logger made with these same arguments, and the pool refuses
    // a second.
    EXPECT_THROW(LoggerPool::Add(New<ClientLogsLogger>("Test", url, 2)), std::logic_error);
}

TEST_F(ClientLogFlow, APassingPointNamesTheDevice)
{
    RefreshSession();
    Start();
    TutorialManager::Instance()->SendPassingPointLog(TutorialLogPassingPointType::SelectCenter);
    Pass(3);

    const JsonValue record = At(servers.log.Records(), 0);
    // Compares the names in their order too, so moving a member within the record fails here.
    EXPECT_EQ(Select(record.Members(), [](const auto& member) { return member.first; }),
              (std::vector<std::string>{"tag", "created", "body", "game_id", "environment"}));
    EXPECT_EQ(record["tag"], "ClientLogsTutorialLogger.cs.Tutorial");
    EXPECT_EQ(record["created"], "2025-06-15T03:00:00Z");
    const JsonValue body = JsonValue::Parse(record["body"].String());
    EXPECT_EQ(body["deviceId"], *AppService::GetDeviceId());
    // The message is JSON within the body's JSON and is compared as text, so its spacing and the
    // order of its members count.
    EXPECT_EQ(body["message"], R"({"passingPointId":30,"mainUnitId":0,"worldId":"-1","isFirstUser":true})");
}

} // namespace
} // namespace Orvel::LogModule
