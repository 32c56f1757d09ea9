#include "base/io/compression.h"
#include "base/io/files.h"
#include "engine/net/http.h"
#include "engine/services/config_file.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tools/standin/https_listener.h"

#include <barrier>
#include <latch>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Orvel {
namespace {

using StandIn::Delivery;
using testing::HasSubstr;

const std::string LargeBody(600'000, 'x');

struct GatheredBody final : HttpBodyHandler {
    void ReceiveContentLengthHeader(uint64_t length) override { announced = length; }
    bool ReceiveData(std::string_view piece) override
    {
        data += piece;
        return accepts;
    }
    void CompleteContent() override { ++completions; }

    bool accepts = true;
    uint64_t announced = 0;
    std::string data;
    int completions = 0;
};

class HttpTest : public EngineTest {
protected:
    HttpTest()
    {
        ReplaceFile(directory / "ca.pem", certificate.certificatePem);
        ConfigFile::Set("ca_file", (directory / "ca.pem").string());
    }
    ~HttpTest() override { release.count_down(); }

    Delivery Answer(const StandIn::Request& request, StandIn::Reply& reply)
    {
        if (request.path == "/echo") {
            reply = {.status = 404, .body = request.method + request.body};
            reply.headers = {{"X-Echo", request.Header("X-Name").value_or("")}};
        } else if (request.path == "/gzip") {
            reply = {.body = GzipCompress("packed"), .headers = {{"Content-Encoding", "gzip"}}};
        } else if (request.path == "/downgrade") {
            reply = {.status = 302, .headers = {{"Location", "http://127.0.0.1:1/"}}};
        } else if (request.path == "/together") {
            together.arrive_and_wait();
        } else if (request.path == "/apply") {
            // The first of a pair takes long enough that the second, sent beside it, would be applied before it.
            if (request.body == "first")
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const std::lock_guard lock(appliedMutex);
            applied.push_back(request.body);
        } else if (request.path == "/held") {
            isHolding = true;
            release.wait();
        } else {
            reply.body = LargeBody;
        }
        return request.path == "/cut" ? Delivery::HalfTheBody : Delivery::Whole;
    }

    std::string Url(std::string_view path) const { return fmt::format("https://127.0.0.1:{}{}", server.Port(), path); }

    static void RunUntil(const std::function<bool()>& condition)
    {
        ASSERT_TRUE(StepUntil([&] {
            Http::WaitForActivity(10);
            return condition();
        }));
    }

    Ref<HttpExchange> Fetch(HttpRequest request)
    {
        const auto exchange = Http::Send(this, std::move(request));
        RunUntil([&] { return exchange->IsDone(); });
        return exchange;
    }

    TemporaryDirectory directory;
    StandIn::Certificate certificate = StandIn::Certificate::Make();
    std::atomic<bool> isHolding = false;
    std::mutex appliedMutex;
    /// The bodies of "/apply", in the order the server took them.
    std::vector<std::string> applied;
    std::latch release{1};
    /// Holds the answers to "/together" until this many have been asked for.
    static constexpr int Together = 12;
    std::barrier<> together{Together};
    StandIn::HttpsListener server{certificate, 0, std::bind_front(&HttpTest::Answer, this)};
};

TEST_F(HttpTest, OneSlowExchangeDoesNotHoldUpOthers)
{
    const auto held = Http::Send(this, {.url = Url("/held")});
    HttpRequest request{.url = Url("/echo"), .method = "POST", .body = std::string("a\0b", 3)};
    request.headers.Set("X-Name", "first");
    request.headers.Set("x-name", "Aoi");
    EXPECT_THROW(request.headers.Set("X-Name", "a\r\nInjected: 1"), std::invalid_argument);

    const auto echo = Fetch(request);
    EXPECT_EQ(echo->StatusCode(), 404);
    EXPECT_TRUE(echo->IsHttpError() && echo->IsError() && !echo->IsConnectionError());
    EXPECT_EQ(echo->Body(), "POST" + request.body);
    EXPECT_EQ(echo->ResponseHeaders().Get("x-echo"), "Aoi");
    EXPECT_EQ(GzipDecompress(Fetch({.url = Url("/gzip")})->Body()), "packed");
    EXPECT_EQ(Http::InFlightCount(), 1);
}

// A loop on a clock of its own waits for every exchange that has left, and then has all of them in one frame, however
// the answers were spread in time; one that never ends is told by the time running out.
TEST_F(HttpTest, WaitingUntilAllIsOverHandsEverythingOnInTheNextFrame)
{
    const auto large = Http::Send(this, {.url = Url("/large")});
    const auto echo = Http::Send(this, {.url = Url("/echo"), .method = "POST", .body = "hi"});
    Step();
    ASSERT_TRUE(Http::WaitUntilOver(30'000));
    EXPECT_FALSE(large->IsDone() || echo->IsDone()) << "nothing is handed on outside a frame";
    Step();
    ASSERT_TRUE(large->IsDone() && echo->IsDone());
    EXPECT_EQ(large->Body(), LargeBody);
    EXPECT_EQ(echo->Body(), "POSThi");

    const auto held = Http::Send(this, {.url = Url("/held")});
    Step();
    EXPECT_FALSE(Http::WaitUntilOver(200));
    EXPECT_FALSE(held->IsDone());
}

// A server applies the requests that are in flight together in whichever order they reach it. In turn, as a loop on a
// clock of its own sends them, two requests of one frame to one server reach it in the order they were sent, however
// long the first takes, while a request to another server goes beside them.
TEST_F(HttpTest, RequestsInTurnReachTheirServerInTheOrderTheyWereSent)
{
    StandIn::HttpsListener other{certificate, 0,
                                 [this](const auto& request, auto& reply) { return Answer(request, reply); }};
    const auto send = [&](std::string_view body) {
        Http::Send(this, {.url = Url("/apply"), .method = "POST", .body = std::string(body)});
    };
    Http::SendInTurn(true);
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        send("first");
        send("second");
        Http::Send(
            this, {.url = fmt::format("https://127.0.0.1:{}/apply", other.Port()), .method = "POST", .body = "beside"});
        Step();
        ASSERT_TRUE(Http::WaitUntilOver(30'000));
        Step();
    }
    Http::SendInTurn(false);
    std::vector<std::string> inTurn;
    for (int round = 0; round < Rounds; ++round)
        inTurn.insert(inTurn.end(), {"beside", "first", "second"});
    EXPECT_EQ(applied, inTurn);

    applied.clear();
    send("first");
    send("second");
    RunUntil([&] { return Http::InFlightCount() == 0; });
    EXPECT_EQ(applied, (std::vector<std::string>{"second", "first"})) << "the game's requests go together";
}

TEST_F(HttpTest, ConnectionsAreKeptForAsManyTransfersAsRanAtOnce)
{
    // The answers of a round wait for all its requests, so that each request of the first has a connection of its own.
    // Between the rounds, requests go one at a time, as a game's often do, and none of the idle connections goes.
    const auto round = [&] {
        std::vector<Ref<HttpExchange>> exchanges;
        for (int i = 0; i < Together; ++i)
            exchanges.push_back(Http::Send(this, {.url = Url("/together")}));
        RunUntil(
            [&] { return std::ranges::all_of(exchanges, [](const auto& exchange) { return exchange->IsDone(); }); });
    };
    round();
    EXPECT_EQ(server.AcceptedCount(), Together);
    for (int i = 0; i < Together; ++i)
        EXPECT_EQ(Fetch({.url = Url("/echo")})->StatusCode(), 404);
    EXPECT_EQ(server.AcceptedCount(), Together);
    round();
    EXPECT_EQ(server.AcceptedCount(), Together);
}

TEST_F(HttpTest, FailuresHaveNoStatusAndNoBody)
{
    const std::pair<HttpRequest, const char*> cases[] = {
        {{.url = Url("/cut")}, ""},
        {{.url = Url("/held"), .timeoutSeconds = 0.05}, "Timeout"},
        {{.url = Url("/downgrade")}, "protocol"},
        {{.url = "file:///etc/passwd"}, "URL"},
    };
    for (const auto& [request, error] : cases) {
        const auto exchange = Fetch(request);
        EXPECT_TRUE(exchange->IsConnectionError() && exchange->Body().empty()) << request.url;
        EXPECT_THAT(exchange->Error(), HasSubstr(error));
    }

    ReplaceFile(directory / "other.pem", StandIn::Certificate::Make().certificatePem);
    ConfigFile::Set("ca_file", (directory / "other.pem").string());
    EXPECT_THAT(Fetch({.url = Url("/echo")})->Error(), HasSubstr("certificate"));
}

TEST_F(HttpTest, AStreamedBodyIsCompletedOnlyWhenWhole)
{
    const auto whole = New<GatheredBody>();
    EXPECT_EQ(Fetch({.url = Url("/large"), .bodyHandler = whole})->StatusCode(), 200);
    EXPECT_TRUE(whole->data == LargeBody);
    EXPECT_EQ(whole->announced, LargeBody.size());
    EXPECT_EQ(whole->completions, 1);

    const auto broken = New<GatheredBody>();
    EXPECT_TRUE(Fetch({.url = Url("/cut"), .bodyHandler = broken})->IsConnectionError());
    broken->accepts = false;
    EXPECT_TRUE(Fetch({.url = Url("/large"), .bodyHandler = broken})->IsConnectionError());
    EXPECT_EQ(broken->completions, 0);
}

TEST_F(HttpTest, AnOwnerDestroyedMidCallIsNeverCalled)
{
    const auto owner = EngineObject::Create("Owner");
    const auto exchange = Http::Send(owner, {.url = Url("/held")}, [](const HttpExchange&) { FAIL(); });
    RunUntil([this] { return isHolding.load(); });

    Destroy(owner);
    Step(2);
    EXPECT_TRUE(exchange->IsConnectionError());
    EXPECT_EQ(Http::InFlightCount(), 0);
}

TEST_F(HttpTest, AForkedProcessStillFetches)
{
    // The library's thread is running in this process, and is not in the child.
    EXPECT_EQ(Fetch({.url = Url("/echo")})->StatusCode(), 404);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(30);
        const auto exchange = Http::Send(this, {.url = Url("/gzip")});
        const bool isDone = StepUntil([&] {
            Http::WaitForActivity(10);
            return exchange->IsDone();
        });
        _exit(isDone && GzipDecompress(exchange->Body()) == "packed" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace Orvel
