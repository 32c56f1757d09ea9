#include "engine/reactive/broker.h"
#include "messages/chat_messages.h"
#include "network/entities/player/player_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/faults.h"
#include "tests/support/game_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

constexpr const char* CheckPath = "/api/chat/check_new_message";
constexpr const char* PostPath = "/api/chat/post_message";

/// How the open chat's two requests, its poll outside the task queue and a post in it, meet expired tokens.
enum class Meeting {
    /// Both tokens expire at once, and the poll asks for a new one first: the post's failure comes while that is
    /// under way.
    PostWhileThePollRenews,
    /// The same, with the post first: the poll's failure comes while the post's renewal is under way.
    PollWhileThePostRenews,
    /// The token that the post's renewal brought has expired too when the post is sent again.
    RenewedTokenExpires,
};

struct Renewal {
    Meeting meeting;
    const char* name;
    /// How often the post is sent in all.
    size_t posts;
};

const Renewal Renewals[] = {
    {Meeting::PostWhileThePollRenews, "PostWhileThePollRenews", 2},
    {Meeting::PollWhileThePostRenews, "PollWhileThePostRenews", 2},
    {Meeting::RenewedTokenExpires, "RenewedTokenExpires", 3},
};

class RenewalFlow : public GameFlow, public testing::WithParamInterface<Renewal> {
public:
    RenewalFlow()
    {
        game.StartInTown();
        EntityRepository::Get<PlayerEntity>()->Player->rank = 9;
        Broker::Publish(OpenChatMessage{.IsOpen = true});
        game.Settle();
        game.heldTransfers = [this] { return server.HeldCount(); };
    }

    /// Steps until the chat's next poll has been sent, which leaves some seconds before the one after.
    void UntilAPoll()
    {
        const size_t polls = server.Requests(CheckPath).size();
        game.Until([&] { return server.Requests(CheckPath).size() > polls; }, "a poll", 10).Settle();
    }

    void Post() { game.Type("inputMessage", "Still here").Tap("Send"); }
};

/// Every request that met an expired token goes on once a new one has come, with no dialog, and a renewal under way
/// serves whatever else asks for one meanwhile: none fails for having come second.
TEST_P(RenewalFlow, EveryRequestGoesOnWithTheNewToken)
{
    const Renewal& renewal = GetParam();
    UntilAPoll();
    const size_t renewals = server.Requests(TokenPath).size();
    if (renewal.meeting == Meeting::RenewedTokenExpires) {
        server.ExpireTokensAt(PostPath);
        server.ExpireTokensAt(PostPath);
        Post();
    } else {
        // The first to find its token expired asks for a new one, which is held back until the second has failed too.
        const bool isThePollFirst = renewal.meeting == Meeting::PostWhileThePollRenews;
        server.ExpireTokens();
        server.HoldNext(TokenPath);
        if (isThePollFirst)
            UntilAPoll();
        else
            Post();
        game.Until([&] { return server.HeldCount() == 1; }, "the first renewal");
        if (isThePollFirst)
            Post();
        else
            UntilAPoll();
    }
    game.Advance(1); // the held answer stays out a while
    server.Release();
    game.Settle();

    EXPECT_FALSE(ShowsFailure(game));
    EXPECT_FALSE(IsTapBlocked());
    EXPECT_EQ(server.Requests(PostPath).size(), renewal.posts);
    EXPECT_TRUE(game.Shows("Still here")) << "the post went through";
    if (renewal.meeting == Meeting::PostWhileThePollRenews)
        EXPECT_EQ(server.Requests(TokenPath).size(), renewals + 1) << "one new token for both";
    UntilAPoll();
    EXPECT_FALSE(ShowsFailure(game)) << "the poll goes on";
}

INSTANTIATE_TEST_SUITE_P(Chat, RenewalFlow, testing::ValuesIn(Renewals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvel
