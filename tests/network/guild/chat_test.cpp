/*
 * Applies JSON answers to the chat and friend calls, then checks what is left in the entities, the
 * stored settings and the requests built afterwards. The chat tests turn on two numbers per chat
 * type: the newest serial that a poll reports and the serial read last. How the two compare
 * decides whether the tab lights up and the window refreshes. Recorders of messages have to be set
 * up before the step they watch, since they are compared with what that step alone publishes.
 */
#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "messages/chat_messages.h"
#include "network/apis/guild/chat.h"
#include "network/apis/guild/friend.h"
#include "network/apis/player/home.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "tests/support/api_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using enum Chat::ChatType;

class ChatApi : public ApiTest {
public:
    // An empty poll follows the sign-in, so the tests start from a chat that has had an answer
    // with nothing new in it.
    ChatApi()
    {
        SignInSamplePlayer();
        Apply<ChatCheckNewMessageResponse>("{}");
        chat = EntityRepository::Get<ChatEntity>();
    }

    // Doubled braces are fmt's escape for literal ones: Poll(World, 90) sends a list with one
    // entry, chat_type 2 and newest serial 90.
    void Poll(Chat::ChatType type, int64_t newest)
    {
        Apply<ChatCheckNewMessageResponse>(fmt::format(
            R"({{"new_message_info_list": [{{"chat_type": {}, "newest_serial_number": {}}}]}})", ToInt(type), newest));
    }

    // The newer message goes first, the order in which the cache is expected to hold them.
    void Fetch(Chat::ChatType type, int newer, int older)
    {
        Apply<ChatGetMessageResponse>(
            fmt::format(R"({{"chat_type": {}, "messages": [{{"serial_number": {}}}, {{"serial_number": {}}}]}})",
                        ToInt(type), newer, older));
    }

    std::vector<int64_t> Serials(Chat::ChatType type)
    {
        return Select(chat->GetCachedMessages(type), &ChatMessage::SerialNumber);
    }

    Ref<ChatEntity> chat;
};

TEST_F(ChatApi, APollLightsTheTabOrWindsBackWhatWasRead)
{
    chat->UpdateSerialNumber(100, World);
    const auto& order = RecordOrder<UpdateTabBadge, RefreshChatWindow>();
    // 90 lies below the 100 already read, so nothing is new: no message goes out and the stored
    // serial drops to 90. Without that step back, messages 91 to 100 would later pass as read.
    Poll(World, 90);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::ChatSerialNumbers()),
              R"({"target":[{"key":"World","serialNumber":90}]})");

    Poll(World, 120);
    EXPECT_THAT(order, ElementsAre("UpdateTabBadge", "RefreshChatWindow"));
    EXPECT_TRUE(chat->IsNewMessage(World).hasNew);
}

TEST_F(ChatApi, AnOlderPageGoesBehindAndAnyOtherReplaces)
{
    // The page 18, 17 lies wholly below the oldest one held, 19, and is added behind it. The
    // current serial stays at the top, 20.
    Fetch(World, 20, 19);
    Fetch(World, 18, 17);
    EXPECT_THAT(Serials(World), ElementsAre(20, 19, 18, 17));
    EXPECT_EQ(CurrentSerialNumber(World), 20);

    // 21 is newer than what is held, so this page replaces all four messages. The posted 22 is
    // then put in front of it.
    Fetch(World, 21, 20);
    Apply<ChatPostMessageResponse>(R"({"chat_type": 2, "messages": [{"serial_number": 22}]})");
    EXPECT_THAT(Serials(World), ElementsAre(22, 21, 20));
    EXPECT_EQ(CurrentSerialNumber(World), 22);
    EXPECT_TRUE(chat->GetMessages(World).isMoveToBottom);
}

TEST_F(ChatApi, PinnedMessagesKeepTheGuildsTabLitUntilDismissed)
{
    Poll(GroupFixed, 2);
    Fetch(GroupFixed, 2, 1);
    EXPECT_EQ(chat->GetCachedMessages(GroupFixed)[0]->SenderType(), Chat::SenderType::Fixed);

    const auto& badges = Record<UpdateTabBadge>();
    // The tab is still lit after the pinned messages were fetched, so fetching does not count as
    // reading them. Only the forced read turns the second badge off.
    chat->UpdateTabBadge(Chat::ChatTabType::Group);
    chat->ForceAlreadyReadSerialNumber(GroupFixed);
    chat->UpdateTabBadge(Chat::ChatTabType::Group);
    EXPECT_THAT(Select(badges, &UpdateTabBadge::IsEnabled), ElementsAre(true, false));
}

TEST_F(ChatApi, ForgettingOneChatKeepsWhatWasReadOfTheOthers)
{
    Fetch(World, 20, 19);
    Fetch(Group, 8, 7);
    // World's serial has to survive both clearings, the one with both chats cached and the one
    // after Group's messages are gone.
    chat->ClearSerialInfo();
    chat->RemoveMessages(Group);
    chat->ClearSerialInfo();

    EXPECT_EQ(CurrentSerialNumber(World), 20);
    EXPECT_EQ(CurrentSerialNumber(Group), 0);
    EXPECT_TRUE(Serials(Group).empty());
}

TEST_F(ChatApi, RequestsAreFilledFromWhatIsKnown)
{
    // The start serial is the one read, 5, until a poll reports 9. A start passed in by the
    // caller, 57, wins over both.
    chat->UpdateSerialNumber(5, GroupFixed);
    EXPECT_EQ(ChatGetMessageRequest(GroupFixed, 100).start_serial_number, 5);
    Poll(GroupFixed, 9);
    EXPECT_EQ(ChatGetMessageRequest(GroupFixed, 100).start_serial_number, 9);
    EXPECT_EQ(ChatGetMessageRequest(GroupFixed, 100, 57).start_serial_number, 57);
    // A post reports the serial that was read, 5, and not the polled 9. With stamp 3 chosen, the
    // typed text is left out.
    EXPECT_EQ(
        ChatPostMessageRequest(Chat::ChatTabType::Group, true, "typed", 3).GetPayload(),
        R"({"chat_type":4,"current_client_message_datetime":"","current_serial_number":5,"message":"","stamp_id":3})");

    // Builds a new request at each call, so the second call sees that the guild was left and drops
    // types 3 and 4.
    const auto polledTypes = [] {
        return Select(ChatCheckNewMessageRequest().ToActiveTypes().chat_types,
                      &ChatCheckNewMessageRequestChatTypes::chat_type);
    };
    EXPECT_THAT(polledTypes(), ElementsAre(1, 2, 3, 4));
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
    EXPECT_THAT(polledTypes(), ElementsAre(1, 2));
}

TEST_F(ChatApi, AMessageKnowsWhoSentItAndSurvivesABadDate)
{
    // A sender is the player only if id and world both match, so the same id in world 77 is
    // someone else. Sender type 1 stays Information even with the player's own id and world. An
    // unknown world gives an empty name, and a date that can't be read gives the default DateTime.
    const auto messages = Apply<ChatGetMessageResponse>(R"({"chat_type": 1, "messages": [
        {"sender": {"sender_type": 2, "sender_id": "sample-player", "sender_world_id": 1}, "sent_at": "never"},
        {"sender": {"sender_type": 2, "sender_id": "sample-player", "sender_world_id": 77}},
        {"sender": {"sender_type": 1, "sender_id": "sample-player", "sender_world_id": 1}}]})")
                              ->messages;

    using enum Chat::SenderType;
    EXPECT_THAT(Select(messages, &ChatMessage::SenderType), ElementsAre(Myself, Others, Information));
    EXPECT_THAT(Select(messages, &ChatMessage::WorldName), ElementsAre("Aurora", "", "Aurora"));
    EXPECT_EQ(messages[0]->PostDateTime(), DateTime());
}

TEST_F(ChatApi, RecentStampsKeepTheLatestFortyOnce)
{
    // Stamp 41 pushes out stamp 1, leaving 41 down to 2. Using 40 again moves it to the front
    // without a second entry, so the size stays 40.
    for (int stampId = 1; stampId <= 41; ++stampId)
        EntityRepository::Get<ChatStampEntity>()->UpdatePostRecent(stampId);
    EntityRepository::Get<ChatStampEntity>()->UpdatePostRecent(40);

    // Read through a newly built entity, so the list must not depend on the instance that recorded
    // it.
    const auto recent = ChatStampEntity({}).RecentPostStamps();
    EXPECT_THAT(Take(recent, 3), ElementsAre(40, 41, 39));
    EXPECT_EQ(recent.size(), 40u);
    EXPECT_EQ(recent.back(), 2);
}

class FriendApi : public ApiTest {};

TEST_F(FriendApi, BlockingDropsAFriendAndUnblockingRestoresOnlyAFriend)
{
    SignInSamplePlayer();
    ApplySample<GlobalMenuListRequest>();
    const auto friends = [] {
        return Select(EntityRepository::Get<ProduceEntity>()->FriendList(), &FriendFriend::name);
    };
    // A reference to the entity's own list, so the checks below see each change without fetching
    // it again.
    const auto& blocked = EntityRepository::Get<PlayerEntity>()->BlockPlayers;
    constexpr std::string_view Mika = R"({"target_player_id": "player-mika", "target_player_world_id": 1})";

    Apply<FriendBlockResponse>(Mika);
    EXPECT_EQ(blocked.size(), 1u);
    Apply<FriendUnblockResponse>(Mika);
    EXPECT_TRUE(blocked.empty());
    // Status 1 does not put Riku among the friends, while status 10 below puts Mika back at the
    // end of the list.
    Apply<FriendUnblockResponse>(R"({"friend": {"$ref": "shared/guild/people/riku", "friend_status": 1}})");
    EXPECT_THAT(friends(), ElementsAre("Tomo", "Sora"));

    Apply<FriendUnblockResponse>(R"({"friend": {"$ref": "shared/guild/people/mika", "friend_status": 10}})");
    ApplySample<FriendRequestAcceptRequest>();
    EXPECT_THAT(friends(), ElementsAre("Tomo", "Sora", "Mika", "Nagi"));
}

} // namespace
} // namespace Orvel
