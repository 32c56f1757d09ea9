/*
 * Sends social requests through a session and compares the answers with the chat and guild
 * entities that they update. A fixture renews the session and signs in before each test, and the
 * tests then go through whole sequences, since later requests depend on what earlier ones changed.
 */
#include "base/containers/collections.h"
#include "network/apis/guild/chat.h"
#include "network/apis/guild/friend.h"
#include "network/apis/guild/guild.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

class SocialFlow : public SessionFlow {
public:
    SocialFlow()
    {
        RefreshSession();
        SignInSamplePlayer();
    }
};

TEST_F(SocialFlow, APostFollowsWhatWasFetchedAndLeavesNothingUnread)
{
    constexpr auto Guild = Chat::ChatType::Group;
    Send(ChatCheckNewMessageRequest().ToActiveTypes());
    const auto chat = EntityRepository::Get<ChatEntity>();
    EXPECT_TRUE(chat->IsNewMessage(Guild).hasNew);

    Send(ChatGetMessageRequest(Guild, Chat::Constants::OneTimeLoadCount));
    Send(ChatPostMessageRequest(Chat::ChatTabType::Group, false, "Good evening!", 0));
    // Asks again after the post: her own message must not count as unread.
    Send(ChatCheckNewMessageRequest().ToActiveTypes());

    const auto messages = chat->GetCachedMessages(Guild);
    // The post comes first, followed by four older messages.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0]->Message(), "Good evening!");
    EXPECT_EQ(messages[0]->SenderType(), Chat::SenderType::Myself);
    EXPECT_FALSE(chat->IsNewMessage(Guild).hasNew);
}

// A member who joins another guild may not rename it: that is its leader's right.
TEST_F(SocialFlow, ThePlayerMovesToAnotherGuildWhoseNameOnlyItsLeaderChanges)
{
    const auto guild = EntityRepository::Get<GuildEntity>();
    // She has to leave her guild before she can join another.
    Send(GuildLeaveRequest());
    GuildJoinRequest join;
    join.guild_id = 3;
    EXPECT_TRUE(Send(join)->Response()->is_join_guild);
    GuildNameChangeRequest rename;
    rename.name = "Four Leaves";
    EXPECT_EQ(Send(rename)->ErrorCode(), "Orvel.Guild.NotAdminError");
    // Fetches the guild anew, so the name checked below is the server's and shows that the refused
    // change left no trace.
    Send(GuildInfoRequest());

    EXPECT_EQ(guild->GuildInfo->guild_id, 3);
    EXPECT_EQ(guild->GuildInfo->name, "Clover Club");
    EXPECT_EQ(guild->Guild->Role(), GuildMemberRoleType::member);
}

TEST_F(SocialFlow, AnAcceptedRequestMovesToTheFriends)
{
    // Counts are compared with those from before, so the sample's own numbers can change freely.
    const int friendsBefore = Send(FriendListRequest())->Response()->friend_count;
    const int requestsBefore = Send(FriendRequestedListRequest())->Response()->requested_count;
    FriendRequestAcceptRequest accept;
    accept.target_player_id = "player-nagi";
    accept.target_player_world_id = 1;
    Send(accept);

    // The friends come a page at a time: she is on one of them.
    std::vector<std::string> names;
    // The bound includes `friendsBefore` because there is one friend more now. With 25 before, the
    // 26th is on the page at offset 25, which `<` would skip.
    for (int offset = 0; offset <= friendsBefore; offset += 25) {
        FriendListRequest page;
        page.offset = offset;
        const auto answer = Send(page)->Response();
        for (const auto& entry : answer->friend_list)
            names.push_back(entry->name);
    }
    EXPECT_EQ(Count(names), friendsBefore + 1);
    EXPECT_TRUE(Contains(names, std::string("Nagi")));
    EXPECT_EQ(Send(FriendRequestedListRequest())->Response()->requested_count, requestsBefore - 1);
}

} // namespace
} // namespace Orvel
