/*
 * Asks a local server for a realtime token through a coroutine and checks that a good reply yields
 * the whole token, while a missing field, a body that is not JSON and an error status all end in
 * an exception.
 */
#include "realtime/zemps_client_controller.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

using RealtimeToken = SessionFlow;

TEST_F(RealtimeToken, IsReadWholeOrFailsClearly)
{
    const auto ask = [this](int status, const std::string& body) {
        servers.log.ReplyNext("/zemapi/create_token", status, body);
        std::optional<std::string> outcome;
        // The coroutine uses the captures through this closure, which therefore has to stay alive
        // until RunUntil has seen an outcome.
        const auto routine = [&]() -> Routine {
            try {
                outcome = co_await ZempsClientController::CreateToken(
                    fmt::format("https://log.localhost:{}", servers.log.Port()));
            } catch (const std::exception&) {
                outcome = "failed";
            }
        };
        RunRoutine(this, routine());
        RunUntil([&] { return outcome.has_value(); });
        return *outcome;
    };

    const std::string token(300, 't');
    EXPECT_EQ(ask(200, fmt::format(R"({{ "BFHK_BYRUULRXSBB" : "{}" }})", token)), token);
    EXPECT_EQ(ask(200, "{}"), "failed");
    EXPECT_EQ(ask(200, "<html>"), "failed");
    EXPECT_EQ(ask(503, ""), "failed");
}

} // namespace
} // namespace Orvel
