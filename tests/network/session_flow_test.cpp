#include "tests/support/session_flow.h"

#include "base/io/files.h"
#include "core/settings/account_manager.h"
#include "core/settings/app_service.h"
#include "core/system/server_date_time.h"
#include "engine/scene/time.h"
#include "network/apis/account_link.h"
#include "network/apis/agreement.h"
#include "network/apis/authentication.h"
#include "network/apis/environment.h"
#include "network/network_supervisor.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

const std::string StatusPath(AgreementStatusRequest::Path);

/// Without those that the HTTP client adds of itself.
StandIn::Headers OwnHeaders(const StandIn::Request& request)
{
    StandIn::Headers headers = request.headers;
    std::erase_if(headers, [](const auto& header) {
        return header.first == "Host" || header.first == "Accept" || header.first == "Content-Length";
    });
    return headers;
}

TEST_F(SessionFlow, ADeviceRegistersOnceAndThenOnlyAsksForTokens)
{
    EXPECT_FALSE(session->IsDone());
    ASSERT_TRUE(RefreshSession().IsSuccess);
    const std::string firstToken = session->AccessToken();

    // Drops the credentials held in memory but not the stored ones. The second refresh has to read
    // those back, so it asks for a token without registering.
    AppService::Reset();
    ASSERT_TRUE(RefreshSession().IsSuccess);

    EXPECT_THAT(server.RequestedPaths(), ElementsAre("/ruz/register", "/ruz/access_token", "/ruz/access_token"));
    // The key made at the registration is the one that later asks for tokens.
    EXPECT_EQ(server.LastBody("/ruz/access_token")["secret_key"], server.LastBody("/ruz/register")["secret_key"]);
    EXPECT_TRUE(session->IsDone());
    EXPECT_NE(session->AccessToken(), firstToken);
    EXPECT_TRUE(Send(AccessTokenVerifyRequest())->IsSuccess());
}

TEST_F(SessionFlow, HeadersAreExactAndInOrder)
{
    RefreshSession();
    NetworkSupervisor::SetCustomHeader("X-VEKK-WORLDID", "1");
    NetworkSupervisor::SetCustomHeader("X-VEKK-DLC-VER", "v_1");
    // Setting a header again changes its value but not its place: the world ID goes out as 2,
    // still ahead of the DLC version.
    NetworkSupervisor::SetCustomHeader("X-VEKK-WORLDID", "2");
    AgreementSignRequest request;
    request.agreement_id = 4;
    request.CustomHeaders().SetCustomHeader("X-Own", "own");
    // A header set singly wins over one from a list, so X-Own stays "own". It also goes out after
    // X-Listed, though it was set first.
    request.CustomHeaders().AddCustomHeaders({{"X-Listed", "listed"}, {"X-Own", "replaced"}});

    Send(request);

    const StandIn::Request sent = server.LastRequest();
    EXPECT_EQ(sent.method, "POST");
    // Fields that were not set are sent as well, with their default.
    EXPECT_EQ(sent.body, R"({"agreement_id":4,"privacy_policy_id":0})");
    EXPECT_THAT(
        OwnHeaders(sent),
        ElementsAre(Pair("Content-Type", "application/json; charset=utf-8"), Pair("Accept-Encoding", "text/plain"),
                    Pair("Authorization", "ruz " + session->AccessToken()), Pair("X-VEKK-USER-AGENT", UserAgent),
                    Pair("X-VEKK-REQUEST-ID", testing::MatchesRegex("[0-9a-f]{32}")),
                    Pair("X-VEKK-DEVICE-OS", "android"), Pair("X-VEKK-STORE-PLATFORM", "googleplay"),
                    Pair("X-VEKK-APP-VER", Not("")), Pair("X-VEKK-WORLDID", "2"), Pair("X-VEKK-DLC-VER", "v_1"),
                    Pair("X-Listed", "listed"), Pair("X-Own", "own")));
}

TEST_F(SessionFlow, TheEnvironmentLookupGoesWithoutTokenOrUserAgent)
{
    // The lookup comes before there is a session, so it has to work without what a session
    // provides.
    NetworkSupervisor::IsSetupSession = false;

    const auto lookup = Send(PassApiEnvironmentServerUrlRequest());

    ASSERT_TRUE(lookup->IsSuccess());
    EXPECT_EQ(NetworkSupervisor::HostWord(lookup->Response()->app_server_url), "production");
    // The answer gives the address without its final slash, which the environment adds.
    EXPECT_EQ(lookup->Response()->dlc_server_url + "/", Environment::Current.DlcSrvUrl());
    EXPECT_FALSE(server.LastRequest().Header("Authorization"));
    EXPECT_FALSE(server.LastRequest().Header("X-VEKK-USER-AGENT"));
}

TEST_F(SessionFlow, EachStatusClassGivesItsResultAndItsErrorBody)
{
    using enum WebApiResult;
    // The values sit at the edges of the ranges: 400 to 499 must be handled by the caller, except
    // 401, and 500 to 599 are server errors, except 503. A redirect such as 302 and anything from
    // 600 are unknown.
    const std::pair<int, WebApiResult> cases[] = {
        {302, UnknownError}, {400, MustErrorHandle}, {401, ExpiredSessionError}, {499, MustErrorHandle},
        {500, ServerError},  {503, Maintenance},     {599, ServerError},         {600, UnknownError},
    };
    auto& announced = Record<ResponseApiMessage>();
    for (const auto& [status, result] : cases) {
        SCOPED_TRACE(status);
        // The recorded list goes on growing, so it is emptied to count the messages of this case
        // alone.
        announced.clear();
        server.FailNext(StatusPath, status, "Some.Error");

        const auto order = Send(AgreementStatusRequest());

        EXPECT_EQ(order->Result(), result);
        EXPECT_EQ(order->StatusCode(), status);
        EXPECT_EQ(order->ErrorCode(), "Some.Error");
        EXPECT_FALSE(order->Response());
        ASSERT_EQ(announced.size(), result == MustErrorHandle ? 1u : 0u);
        // An announced error names no response type, as there is no response object to go with it.
        EXPECT_TRUE(announced.empty() || !announced[0].ResponseType);
    }

    // 299 is the top of the success range. The last case above announced nothing, so this message
    // is at index 0.
    server.ReplyNext(StatusPath, 299, R"({"latest_agreement_id": 7})");
    EXPECT_EQ(Send(AgreementStatusRequest())->Response()->latest_agreement_id, 7);
    EXPECT_TRUE(announced.at(0).Is<AgreementStatusResponse>());
}

TEST_F(SessionFlow, ABodyThatIsNotOneJsonObjectIsAParseError)
{
    // A successful answer has to begin with an opening brace and end with a closing one, so even a
    // space or line break around the object is refused. "{oops}" has the braces and fails later,
    // in the parser, which logs one error instead of two. An empty body fails without any log
    // entry.
    const struct {
        int status;
        const char* body;
        size_t errorsLogged;
    } cases[] = {
        {200, "", 0},   {200, "<html>", 2}, {200, "{}\n", 2},   {200, " {}", 2},
        {200, "[]", 2}, {200, "{oops}", 1}, {400, "{oops}", 1}, {503, "<html>", 1},
    };
    const ExpectedErrors errors("");
    for (const auto& [status, body, errorsLogged] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", status, body));
        // The errors add up over the cases, so each case counts from where the last one stopped.
        const size_t errorsBefore = errors.Count();
        server.ReplyNext(StatusPath, status, body);

        const auto order = Send(AgreementStatusRequest());

        EXPECT_EQ(order->Result(), WebApiResult::ParseError);
        EXPECT_FALSE(order->Response());
        EXPECT_FALSE(order->ErrorResponse());
        EXPECT_EQ(errors.Count() - errorsBefore, errorsLogged);
    }
}

TEST_F(SessionFlow, ABrokenBodyIsReportedWithoutItsSecrets)
{
    RefreshSession();
    // Hides secrets in awkward places: a password with an escaped quote in it, the session's own
    // token under a harmless name, and a token cut off before its closing quote. The padding makes
    // the body too long to be logged whole.
    const std::string body = R"({"user_secret":"hunter2\"two","echo":")" + session->AccessToken() + R"(","pad":")" +
                             std::string(300, 'x') + R"(","access_token":"cut-sho)";
    server.ReplyNext(StatusPath, 200, body);
    const ExpectedErrors errors("【AgreementStatusResponse】");

    Send(AgreementStatusRequest());

    const std::vector<std::string> logged = errors.Messages();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_THAT(logged[0], HasSubstr(fmt::format("Payload Broken! length:{} 【RequestHeaders】", body.size())));
    EXPECT_THAT(logged[0], HasSubstr("X-VEKK-DEVICE-OS:android \n"));
    EXPECT_THAT(logged[0], HasSubstr("headBytes:7B-22-75-"));
    // At most 128 of the 300 padding characters may appear in a row, which shows that the body is
    // shortened.
    EXPECT_THAT(logged[0], Not(HasSubstr(std::string(129, 'x'))));
    // The log also dumps the first bytes in hex, where the password could show up in another form:
    // these four bytes spell "hunt".
    const std::string hunterInHex = "68-75-6E-74";
    for (const std::string& secret :
         std::vector<std::string>{session->AccessToken(), "hunter2", "two", hunterInHex, "cut-sho"})
        EXPECT_THAT(logged[0] + logged[1], Not(HasSubstr(secret)));
}

TEST_F(SessionFlow, NoWholeAnswerIsAParseErrorWithStatusZero)
{
    RefreshSession();
    // Sends one request and expects the same outcome whatever the cause: status 0 and no error
    // body, as no complete answer arrived.
    const auto expectNoAnswer = [this](const char* why) {
        SCOPED_TRACE(why);
        const auto order = Send(AgreementStatusRequest());
        EXPECT_EQ(order->Result(), WebApiResult::ParseError);
        EXPECT_EQ(order->StatusCode(), 0);
        EXPECT_TRUE(order->IsError());
        EXPECT_FALSE(order->ErrorResponse());
    };

    server.CutNext(StatusPath);
    expectNoAnswer("cut");
    server.TruncateNext(StatusPath);
    expectNoAnswer("cut halfway");
    server.Stop();
    expectNoAnswer("down");
    server.Start();
    // The outage leaves nothing behind: once the server is back, the next request succeeds.
    EXPECT_TRUE(Send(AgreementStatusRequest())->IsSuccess());

    // The impostor has a certificate of its own that the client does not trust. The connection
    // ends in the handshake, so the request and its token never reach it. This case comes last
    // because the server's address is not set back.
    StandIn::ApiServer impostor(StandIn::Certificate::Make(), AnswersDirectory(), "");
    NetworkSupervisor::AppSrvUrl = fmt::format("https://production-app.localhost:{}", impostor.Port());
    expectNoAnswer("untrusted certificate");
    EXPECT_TRUE(impostor.Requests().empty());
}

TEST_F(SessionFlow, SilenceEndsWithTheTimeOut)
{
    // The server accepts the request and stays silent, so nothing but the client's own time limit
    // can end the wait.
    server.HoldNext(StatusPath);
    NetworkSupervisor::TimeoutSeconds = 0.3;

    const auto order = Send(AgreementStatusRequest());

    EXPECT_EQ(order->Result(), WebApiResult::ParseError);
    EXPECT_EQ(order->StatusCode(), 0);
}

TEST_F(SessionFlow, AResendKeepsItsIdUntilToldAndTakesTheNewToken)
{
    RefreshSession();
    server.ExpireTokens();
    const auto order = Send(AgreementStatusRequest());
    EXPECT_EQ(order->Result(), WebApiResult::ExpiredSessionError);

    // Reset clears the result for another run but keeps the request ID, by which a server can tell
    // a resend from a new request. This run still uses the expired token.
    order->Reset();
    Run(*order);
    RefreshSession();
    order->Reset();
    // Now the ID is given up too, so the third request counts as a new one. It also takes the
    // token from the refresh, as the headers are made anew for each run.
    order->ResetRequestId();
    Run(*order);

    EXPECT_TRUE(order->IsSuccess());
    EXPECT_FALSE(order->ErrorResponse());
    const std::vector<StandIn::Request> sent = server.Requests(StatusPath);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].Header("X-VEKK-REQUEST-ID"), sent[0].Header("X-VEKK-REQUEST-ID"));
    EXPECT_NE(sent[2].Header("X-VEKK-REQUEST-ID"), sent[0].Header("X-VEKK-REQUEST-ID"));
}

TEST_F(SessionFlow, EvenAnErrorSetsTheServersClock)
{
    const DateTimeOffset gameTime = DateTimeOffset::Parse("2031-01-02T03:04:05.250+09:00");
    server.SetGameTime(gameTime);
    // A status of 500 with no body: the time has to come from the answer's headers and be applied
    // before the result is judged.
    server.ReplyNext(StatusPath, 500, "");

    Send(AgreementStatusRequest());

    EXPECT_EQ(ServerDateTime::Now(), gameTime);
}

TEST_F(SessionFlow, AFailedRefreshNamesTheErrorAndKeepsTheOldToken)
{
    server.FailNext("/ruz/register", 503, "QETH.MAINTENANCE");
    EXPECT_EQ(RefreshSession().ErrorCode, "QETH.MAINTENANCE");
    // A failed registration must not store a device ID, or the next refresh would skip registering
    // and ask for a token with credentials the server does not know.
    EXPECT_FALSE(AppService::GetDeviceId());
    ASSERT_TRUE(RefreshSession().IsSuccess);

    server.FailNext("/ruz/access_token", 403, "RUZ.AUTHENTICATION.BANNED");
    EXPECT_EQ(RefreshSession().ErrorCode, "RUZ.AUTHENTICATION.BANNED");
    // The old token is kept after a failed refresh, but IsDone is false, so having a token does
    // not mean that the session is ready.
    EXPECT_TRUE(session->HasAccessToken());
    EXPECT_FALSE(session->IsDone());

    server.CutNext("/ruz/access_token");
    const double start = Time::Now();
    const QethSession::Result silent = RefreshSession();
    EXPECT_FALSE(silent.IsSuccess);
    EXPECT_FALSE(silent.ErrorCode);
    // An unanswered refresh is not given up at once but takes at least 0.3 seconds. It has no
    // error code, since no body named one.
    EXPECT_GE(Time::Now() - start, 0.3);
}

// Either credential file damaged or deleted: the account goes on with its copy, and no new device registers.
TEST_F(SessionFlow, ADamagedOrDeletedCredentialIsReadFromItsCopy)
{
    RefreshSession();
    for (const char* key : {AuthKeys::SECRETID_PATH, AuthKeys::DEVICEID_PATH}) {
        const auto file = AuthKeys::GetPath(key, "production");
        const std::string kept = ReadFile(file);
        for (const bool isDeleted : {false, true}) {
            SCOPED_TRACE(std::string(key) + (isDeleted ? ", deleted" : ", damaged"));
            // A deleted file and one cut to half its length are different failures, as the second
            // can still be opened and read.
            if (isDeleted)
                std::filesystem::remove(file);
            else
                std::filesystem::resize_file(file, kept.size() / 2);
            // Without this the refresh would go on with the credentials in memory and never read
            // the file.
            AppService::Reset();
            EXPECT_TRUE(RefreshSession().IsSuccess);
            // Reading from the copy also restores the file to its former content.
            EXPECT_EQ(ReadFile(file), kept);
        }
    }
    EXPECT_THAT(server.Requests("/ruz/register"), testing::SizeIs(1)) << "her first registration alone";
}

TEST_F(SessionFlow, CredentialsDamagedWithTheirCopiesFailTheRefreshAndAreNotReplaced)
{
    RefreshSession();
    const auto file = AuthKeys::GetPath(AuthKeys::SECRETID_PATH, "production");
    // The file and its copy are both spoiled, so there is nothing left to read from.
    ReplaceFile(file, "damaged");
    ReplaceFile(KeptCopyOf(file), "damaged");
    AppService::Reset();
    const ExpectedErrors unreadable("credentials");

    EXPECT_FALSE(RefreshSession().IsSuccess);
    // The file must stay as it is. Registering again would write a new device's credentials over
    // those of the account.
    EXPECT_EQ(ReadFile(file), "damaged");
}

TEST_F(SessionFlow, ARefreshMadeWhileOneIsUnderWayJoinsItAndEveryCallerHearsItsOutcome)
{
    std::vector<std::string> outcomes;
    // Makes a callback that notes who heard the outcome. The name is captured by value, as the
    // parameter is gone by the time the callback runs.
    const auto hear = [&](std::string who) {
        return [&outcomes, who](const QethSession::Result& result) {
            outcomes.push_back(who + (result.IsSuccess ? " renewed" : " failed"));
        };
    };
    // Two callbacks and one awaited routine ask while the same refresh is under way. None hears
    // anything until the routines run.
    session->Refresh(hear("first"));
    session->Refresh(hear("second"));
    const RoutineHandle awaited = RunRoutine(this, session->SessionCoroutine(hear("awaited")));
    EXPECT_TRUE(outcomes.empty());

    RunUntil([&] { return !awaited.IsRunning(); });

    EXPECT_TRUE(session->IsDone());
    EXPECT_THAT(outcomes, ElementsAre("first renewed", "second renewed", "awaited renewed"));
    EXPECT_THAT(server.Requests("/ruz/access_token"), testing::SizeIs(1)) << "one token for all three";

    // Once it is over, a refresh from a callback is a run of its own.
    outcomes.clear();
    // The outer callback notes nothing, so a single outcome means that the inner refresh has
    // ended. Two more runs bring the token requests from one to three.
    session->Refresh([&](const QethSession::Result&) { session->Refresh(hear("again")); });
    RunUntil([&] { return outcomes.size() == 1; });
    EXPECT_THAT(outcomes, ElementsAre("again renewed"));
    EXPECT_THAT(server.Requests("/ruz/access_token"), testing::SizeIs(3));
}

// Is not put into the repository by any test here, so looking it up fails.
class AbsentEntity : public Entity<AbsentEntity> {
public:
    int count = 0;
};

struct NeedyResponse : ApiResponse {
    // Runs while the response is being applied, after its JSON has been read without trouble. The
    // lookup of the missing entity then makes the applying itself fail.
    void OnAfterDeserialize() override { ++EntityRepository::Get<AbsentEntity>()->count; }
};

struct NeedyRequest : ApiRequest<NeedyResponse> {
    static constexpr std::string_view Path = "/api/test/needy";
};

REGISTER_ENDPOINT(NeedyRequest);

TEST_F(SessionFlow, AnApplierThatMeetsAMissingEntityIsAParseError)
{
    server.ReplyNext("/api/test/needy", 200, "{}");
    const auto& announced = Record<ResponseApiMessage>();
    const ExpectedErrors missing("AbsentEntity");

    const auto order = Send(NeedyRequest());

    // A response that could not be applied counts as one that could not be parsed: the caller gets
    // no response object, and nothing is announced.
    EXPECT_EQ(order->Result(), WebApiResult::ParseError);
    EXPECT_FALSE(order->Response());
    EXPECT_TRUE(announced.empty());
}

TEST_F(SessionFlow, APasswordLinksOnceAndLetsAnotherDeviceIn)
{
    RefreshSession();
    // Gives the account a recognizable player ID, which the second device gets back at the end.
    server.SetDocument("/api/player/signin", R"({"player": {"player_id": "first"}})");
    EXPECT_FALSE(Send(IdpwConnectListRequest())->Response()->IsPasswordRegistered());
    // Kept in a variable because its user ID is needed again for the other device.
    const IdpwRegisterRequest registration("open sesame");
    Send(registration);
    // Registering the password is one step and connecting it to this device another. After the
    // connection the list reports the password, and a second connect is refused.
    EXPECT_TRUE(Send(IdpwConnectRequest("open sesame"))->IsSuccess());
    EXPECT_EQ(server.LastBody("/vara/idpw/v1/connect")["device_id"].String(), AppService::GetDeviceId());
    EXPECT_TRUE(Send(IdpwConnectListRequest())->Response()->IsPasswordRegistered());
    EXPECT_EQ(Send(IdpwConnectRequest("open sesame"))->Result(), WebApiResult::MustErrorHandle);

    // Without its keys the next refresh registers a new device, which begins with no password. It
    // gets into the first account with the user ID and the right password.
    AppService::DeleteKeys();
    RefreshSession();
    EXPECT_FALSE(Send(IdpwConnectListRequest())->Response()->IsPasswordRegistered());
    EXPECT_FALSE(Send(IdpwAddDeviceRequest(registration.user_id, "wrong"))->IsSuccess());
    EXPECT_EQ(Send(IdpwAddDeviceRequest(registration.user_id, "open sesame"))->Response()->player_id, "first");
}

} // namespace
} // namespace Orvel
