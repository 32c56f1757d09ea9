/*
 * Builds requests and applies answers to check what goes on the wire and how it is read back: JSON
 * bodies, addresses, dates and agreement state. The addresses come from static fields of
 * NetworkSupervisor, which have to be set before a URL is asked for.
 */
#include "core/system/server_date_time.h"
#include "network/apis/account_link.h"
#include "network/apis/agreement.h"
#include "network/network_supervisor.h"
#include "tests/support/api_test.h"

#include "base/text/format.h"

namespace Orvel {
namespace {

using ApiScheme = ApiTest;

TEST_F(ApiScheme, ABodyHoldsEveryFieldInOrderAndIsWrittenOnce)
{
    EXPECT_EQ(AgreementStatusRequest().GetPayload(), "{}");
    EXPECT_EQ(IdpwAddDeviceRequest().GetPayload(),
              R"({"secret_key":"","connect_info":{"user_id":"","user_secret":""}})");

    AgreementSignRequest request;
    request.privacy_policy_id = 2;
    // GetPayload keeps its first text, so a field set after this call no longer reaches the body.
    const std::string first = request.GetPayload();
    request.agreement_id = 9;
    EXPECT_EQ(first, R"({"agreement_id":0,"privacy_policy_id":2})");
    EXPECT_EQ(request.GetPayload(), first);
}

TEST_F(ApiScheme, OnlyALocalServerHasThePortInItsAddress)
{
    NetworkSupervisor::Initialize(false, "https://host", ":8000", "", "", {});
    EXPECT_EQ(AgreementStatusRequest().GetUrl(), "https://host/api/agreement/status");
    NetworkSupervisor::IsLocal = true;
    EXPECT_EQ(AgreementStatusRequest().GetUrl(), "https://host:8000/api/agreement/status");
}

TEST_F(ApiScheme, TheMaintenanceMessageIsFoundByHostWordAndWorld)
{
    // The word is what stands before "-app" in the host, so "x-apple-app" gives x; a host without
    // it leaves the word empty and a double slash. World 3 gets its own folder, while 0 and -1
    // share "all".
    const struct {
        const char* server;
        int worldId;
        const char* expected;
    } cases[] = {
        {"https://abc-app.example", 0, "https://dlc/maintenance/abc/all/message.json"},
        {"https://x-apple-app.example", 3, "https://dlc/maintenance/x/world/3/message.json"},
        {"https://plain.example", -1, "https://dlc/maintenance//all/message.json"},
    };
    NetworkSupervisor::DlcSrvUrl = "https://dlc/";
    for (const auto& [server, worldId, expected] : cases) {
        NetworkSupervisor::AppSrvUrl = server;
        EXPECT_EQ(NetworkSupervisor::MaintenanceMessageFileUrl(worldId), expected);
    }
}

TEST_F(ApiScheme, DatesComeOutOnTheServersClockWhereverTheDeviceIs)
{
    WallClock::SetDeviceZone(TimeSpan(-5, 0, 0));
    // A text without a zone is read as +09:00, and the others name the same instant: 23:00 at
    // -04:00 is 03:00 UTC the next day, which is 12:00 at +09:00.
    for (const char* text : {"2024-05-01 12:00:00", "2024-05-01T03:00:00Z", "2024-04-30T23:00:00-04:00"})
        EXPECT_EQ(DateTimeUtils::ToISOString(ServerDateOrDefault(text)), "2024-05-01T12:00:00+09:00") << text;

    EXPECT_EQ(ServerDateOrDefault(""), DateTimeOffset::MinValue());
    EXPECT_THROW(ParseServerDate("soon"), FormatError);
}

TEST_F(ApiScheme, TermsMustBeSignedWhenEitherIsNewer)
{
    const auto never = Apply<AgreementStatusResponse>("{}");
    EXPECT_FALSE(never->IsNeedSignAgreement());
    EXPECT_TRUE(never->IsFirstAgree());

    const auto behind = Apply<AgreementStatusResponse>(R"({"latest_agreement_id": 3, "latest_privacy_policy_id": 2,
                                                           "player_agreement_id": 3, "player_privacy_policy_id": 1})");
    // One older id is enough: the agreement matches at 3, but the policy is 1 against 2.
    EXPECT_TRUE(behind->IsNeedSignAgreement());
    EXPECT_FALSE(behind->IsFirstAgree());
}

} // namespace
} // namespace Orvel
