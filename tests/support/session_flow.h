#pragma once

#include "masterdata/tables/guides/tutorial_types.h"
#include "network/qeth_session.h"
#include "network/web_routine.h"
#include "tests/support/api_test.h"
#include "tools/standin/servers.h"

namespace Orvel {

/// `ApiTest` with the stand-in servers, which the client reaches over real HTTPS. Its session is set up as after the
/// environment lookup, and has no token yet.
class SessionFlow : public ApiTest {
public:
    static constexpr const char* UserAgent = R"({"os_info":"test"})";

    SessionFlow() : SessionFlow(AnswersDirectory()) {}
    /// With the stand-in's answers, and the master data beside them, from another folder.
    explicit SessionFlow(const std::filesystem::path& answersDirectory);
    ~SessionFlow() override;

    /// Registers the device if need be, and gets a token.
    QethSession::Result RefreshSession();
    /// The same, and then asks for the worlds with the token, as the client does next: her first signed request, from
    /// which the server keeps her day, her guild and her log-in. A token request alone is nobody's play.
    QethSession::Result SignIn();

    /// Makes a call, and comes back once it has ended. Each is an act of its own, as a new request object is: a copy
    /// of one sent before would carry its request id, which the server takes for a resend of the same act.
    template <class Request>
    auto Send(Request request)
    {
        const auto order = WebRoutine::Create(std::move(request));
        order->ResetRequestId();
        Run(*order);
        return order;
    }
    void Run(WebRoutine& order);

    /// Steps frames until the condition holds, and throws if it never does. The engine's clock stands while a
    /// transfer is in flight.
    void RunUntil(const std::function<bool()>& condition);

    /// Posts the body to the API's path as the signed-in player, outside any request class, and answers what came back.
    /// A world other than 0 goes in the header that names it.
    JsonValue Post(std::string_view path, std::string body, int worldId = 0);

    /// Sends the first-run tutorial's passing points of that world to the log collector, as this device's tutorial
    /// logs them before its player signs up.
    void LogTutorialPassingPoints(int worldId, const std::vector<TutorialLogPassingPointType>& points);

    /// Every account made so far stands at the rank from which guilds take players, if she is not above it.
    void ReachTheRankThatJoinsGuilds();

    /// Her presents without a deadline whose message begins so, newest first, as "message type:id xquantity".
    std::vector<std::string> PresentsSaying(std::string_view start, int worldId = 0);

    StandIn::Servers servers;
    StandIn::ApiServer& server = servers.api;
    Handle<QethSession> session;

private:
    double usualTimeoutSeconds;
};

} // namespace Orvel
