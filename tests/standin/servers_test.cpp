#include "tools/standin/servers.h"

#include "base/io/compression.h"
#include "base/io/files.h"
#include "core/settings/environment.h"
#include "engine/net/http.h"
#include "network/apis/agreement.h"
#include "tests/support/expected_errors.h"
#include "tests/support/session_flow.h"

#include <cmath>

namespace Orvel {
namespace {

class StandInServers : public SessionFlow {
protected:
    // Returns the exchange whatever its status, so that a test can assert a 404 or 500 itself. The
    // request is taken by value, which lets a caller send the same one twice.
    Ref<HttpExchange> Fetch(HttpRequest request)
    {
        const Ref<HttpExchange> exchange = Http::Send(this, std::move(request));
        RunUntil([&] { return exchange->IsDone(); });
        return exchange;
    }

    // Needs a session that holds an access token, so the tests call RefreshSession first. Without
    // a client clock the header is left out altogether, which is a case of its own for a followed
    // clock.
    Ref<HttpExchange> PostToApi(const std::string& path, const std::optional<DateTimeOffset>& clientClock = {})
    {
        HttpRequest request{.url = Environment::Current.AppSrvUrl() + path, .method = "POST", .body = "{}"};
        request.headers.Set("Authorization", "ruz " + session->AccessToken());
        request.headers.Set("Content-Type", "application/json");
        if (clientClock)
            request.headers.Set(StandIn::ApiServer::ClientClockHeader,
                                clientClock->ToString("yyyy-MM-ddTHH:mm:ss.fffzzz"));
        return Fetch(request);
    }
};

TEST_F(StandInServers, NamesThePathThatItHasNoAnswerFor)
{
    RefreshSession();
    const ExpectedErrors logged("no answer for /api/nowhere");

    const auto answer = PostToApi("/api/nowhere");

    EXPECT_EQ(answer->StatusCode(), 404);
    EXPECT_EQ(JsonValue::Parse(answer->Body())["error_code"].String(), StandIn::ApiServer::NoAnswerError);
}

TEST_F(StandInServers, AnswersFollowTheDocumentsThatTheyReferTo)
{
    RefreshSession();
    server.SetDocument("shared/purse", R"({"coins": 5, "gems": 1})");
    // The purse's own gems of 2 win over the shared 1, while coins come through the reference.
    server.SetDocument("/api/example/",
                       R"({"purse": {"gems": 2, "$ref": "shared/purse"}, "dates": ["$now", "$now-2h"]})");
    // Edited after the answer was stored: coins of 4 rather than 5 in the reply show that a
    // reference is resolved when the request is answered.
    server.EditDocument("shared/purse", [](JsonValue& purse) { purse["coins"] = 4; });

    // The text is compared whole, so key order counts too: the referred document's keys come
    // first, although gems stands before the reference here.
    EXPECT_EQ(PostToApi("/api/example/")->Body(),
              R"({"purse":{"coins":4,"gems":2},"dates":["2025-06-15T12:00:00+09:00","2025-06-15T10:00:00+09:00"]})");

    // One document told in another answer's form: a key renamed, one left out, and this record's own beside them.
    server.SetDocument("/api/example/",
                       R"({"purse": {"$ref": "shared/purse", "$keys": {"coins": "money", "gems": null}, "gems": 7}})");
    // The shared coins of 4 appear as money, the null drops the shared gems of 1, and the record's
    // own 7 stands.
    EXPECT_EQ(PostToApi("/api/example/")->Body(), R"({"purse":{"money":4,"gems":7}})");

    // Storing a document that refers to itself is accepted; the loop shows only when an answer
    // that leads to it is built, and ends in a 500.
    server.SetDocument("shared/purse", R"({"$ref": "shared/purse"})");
    const ExpectedErrors loop("refers to itself");
    EXPECT_EQ(PostToApi("/api/example/")->StatusCode(), 500);
}

// Run by the system's clock, the game's starts on the sample day and runs on from there until it is set.
TEST(StandInClock, StartsOnTheSampleDayAndRunsOnFromWhereItIsSet)
{
    StandIn::Servers servers(ApiTest::AnswersDirectory(), BuildDirectory() / "content");
    // Distance in seconds either way. The clock runs on between the start and the reading, hence a
    // tolerance of a minute rather than equality.
    const auto lead = [&](DateTimeOffset from) { return std::abs((servers.api.GameTime() - from).TotalSeconds()); };
    EXPECT_LT(lead(StandIn::ApiServer::SampleGameTime()), 60);
    const DateTimeOffset later(2031, 1, 2, 3, 4, 5, TimeSpan(9, 0, 0));
    servers.api.SetGameTime(later);
    EXPECT_LT(lead(later), 60);
}

// Answers of their own, as a bench's that serves files only, start the servers too: the war then knows no group.
TEST(StandInAnswers, WithoutTheWarsGroupsTheServersStartAllTheSame)
{
    const std::filesystem::path folder = BuildDirectory() / "standin-no-war";
    // Clears what an earlier run left, so that the folder holds nothing but an empty served
    // directory.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "served");
    EXPECT_NO_THROW(StandIn::Servers(folder, folder / "served"));
}

// Followed, the client's clock is the game's: it stands at the latest reading that a request carried, and never goes
// back, whatever the wall clock does.
TEST_F(StandInServers, AFollowedClockStandsAtTheClientsLatestReading)
{
    RefreshSession();
    server.FollowClientClock();
    const DateTimeOffset start = server.GameTime();
    const DateTimeOffset later = start.AddHours(1);
    const auto toldTime = [](const HttpExchange& answer) {
        return DateTimeOffset::TryParse(answer.ResponseHeaders().Get("x-vekk-gametime").value_or(""));
    };

    // The reply to the very request that carried the new reading already tells it, so the clock
    // moves before the answer is stamped.
    EXPECT_EQ(toldTime(*PostToApi("/api/agreement/status", later)), later);
    EXPECT_EQ(server.GameTime(), later);
    // With the clock at start plus one hour, readings of plus 30 minutes, of start itself and of
    // none at all must each leave it there.
    for (const std::optional<DateTimeOffset>& reading :
         {std::optional(start.AddMinutes(30)), std::optional(start), std::optional<DateTimeOffset>()}) {
        PostToApi("/api/agreement/status", reading);
        EXPECT_EQ(server.GameTime(), later);
    }
}

TEST_F(StandInServers, AHeldRequestIsAnsweredOnRelease)
{
    RefreshSession();
    server.HoldNext("/api/agreement/*");
    AgreementSignRequest request;
    request.agreement_id = 8;
    const auto order = WebRoutine::Create(request);
    // Started without waiting for its answer, since none can come before Release below.
    RunRoutine(this, order->Send());
    RunUntil([&] { return server.HeldCount() == 1; });
    // Still the old id while the request is held: signing takes effect on release, not on arrival.
    EXPECT_EQ(server.Document("/api/agreement/status")["player_agreement_id"].Int(), 1);

    server.Release();
    RunUntil([&] { return order->IsDone(); });

    EXPECT_EQ(Send(AgreementStatusRequest())->Response()->player_agreement_id, 8);
}

// The terms that she signed are what her next sign-in tells, so that the title does not ask for them again.
TEST_F(StandInServers, TheTermsSignedAreWhatHerNextSignInTells)
{
    // Both ids begin at 0, so the 1s read at the end can only come from the signing.
    server.EditDocument("/api/player/signin", [](JsonValue& answer) {
        answer["player_agreement_id"] = 0;
        answer["player_privacy_policy_id"] = 0;
    });
    RefreshSession();
    AgreementSignRequest request;
    request.agreement_id = 1;
    request.privacy_policy_id = 1;
    ASSERT_TRUE(Send(request)->Response());
    const JsonValue signedIn = Post("/api/player/signin", "{}");
    EXPECT_EQ(signedIn["player_agreement_id"].Int(), 1) << signedIn.ToJson();
    EXPECT_EQ(signedIn["player_privacy_policy_id"].Int(), 1);
}

TEST_F(StandInServers, ServesOnlyTheFilesInsideItsDirectory)
{
    const TemporaryDirectory root;
    const std::string bytes(5000, '\1');
    ReplaceFile(root / "served/raws/a.bin", bytes);
    // A real file beside the served directory, so that a 404 for it below comes from where it lies
    // and not from its absence.
    ReplaceFile(root / "secret", "outside");
    StandIn::ContentServer content(servers.certificate, root / "served");
    const std::string url = fmt::format("https://localhost:{}/", content.Port());
    HttpRequest request{.url = url + "raws/a.bin?v=1"};
    request.headers.Set("accept-encoding", "gzip");

    // The client accepts gzip, yet the body is plain until the server is told to compress. The
    // query after the file name plays no part in finding the file.
    EXPECT_EQ(Fetch(request)->Body(), bytes);
    content.SetGzip(true);
    EXPECT_EQ(GzipDecompress(Fetch(request)->Body()), bytes);
    // Without the accept-encoding header the plain bytes arrive even with gzip switched on.
    EXPECT_EQ(Fetch({.url = request.url})->Body(), bytes);
    // A directory, a missing file, and two climbs with encoded slashes: from raws, two steps up
    // lead past served to the secret.
    for (const char* path : {"raws", "absent", "..%2Fsecret", "raws/..%2F..%2Fsecret"})
        EXPECT_EQ(Fetch({.url = url + path})->StatusCode(), 404) << path;
}

TEST_F(StandInServers, TheCollectorKeepsOnlyTheBatchesThatItAccepts)
{
    HttpRequest batch{.url = Environment::Current.LogModuleUrl, .method = "POST", .body = R"([{"n":1},{"n":2}])"};
    batch.headers.Set("Content-Type", "application/json");
    // Takes the place of one reply only, on any path, so the same batch is refused first and
    // accepted second.
    servers.log.ReplyNext("*", 500, "");

    EXPECT_EQ(Fetch(batch)->StatusCode(), 500);
    EXPECT_EQ(Fetch(batch)->StatusCode(), 200);

    // Two sends leave the two records once, in their order: the refused batch added nothing.
    EXPECT_EQ(JsonValue(servers.log.Records()).ToJson(), batch.body);
}

} // namespace
} // namespace Orvel
