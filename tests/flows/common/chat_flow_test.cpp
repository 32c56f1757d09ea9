#include "base/containers/collections.h"
#include "common/chat/chat_message_cell.h"
#include "common/chat/chat_stamps.h"
#include "engine/reactive/broker.h"
#include "messages/application_messages.h"
#include "messages/chat_messages.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/every_view.h"
#include "tests/support/fixed_time.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_names.h"

#include <fmt/ranges.h>

namespace Orvel {
namespace {

using Chat::ChatTabType;
using Chat::ChatType;

constexpr const char* CheckPath = "/api/chat/check_new_message";
constexpr const char* GetPath = "/api/chat/get_message";
constexpr const char* PostPath = "/api/chat/post_message";

// Asks for the window through the broker instead of a button. Returning means only that the screen
// has settled, not that the window is open: during maintenance it stays shut.
void OpenChat(GameDriver& game, ChatTabType tab = ChatTabType::World)
{
    Broker::Publish(OpenChatMessage{.IsOpen = true, .IsSelectTab = true, .TabType = tab});
    game.Settle();
}

class ChatFlow : public GameFlow {
protected:
    /// Away from the peak time, unless told otherwise.
    void Start(std::string_view serverTime = "12:00:00")
    {
        // The time must read as HH:MM:SS, since the parsed result is dereferenced unchecked. It is
        // taken at +09:00.
        server.SetGameTime(*DateTimeOffset::TryParse(fmt::format("2030-05-01T{}+09:00", serverTime)));
        game.StartInTown();
    }

    int PollsIn(double seconds)
    {
        // Clears the record of each path, not just the checks, so a count of posts taken
        // afterwards starts again from here.
        server.ClearRequests();
        game.Advance(seconds);
        return Count(server.Requests(CheckPath));
    }

    // Reads the body as it was sent, whatever the server answered, so a refused post can be read
    // too. A tap that sends nothing leaves the former post here.
    JsonValue LastPost() { return JsonValue::Parse(server.LastRequest(PostPath).body); }
};

TEST_F(ChatFlow, PagesBackThroughDaysAndHidesABlockedSender)
{
    server.EditDocument("shared/chat/2", [](JsonValue& messages) {
        // The sample's first message is copied before the list is cleared, and serves as the mould
        // for all 250.
        JsonValue message = messages.Items().front();
        messages.Items().clear();
        for (int serial = 250; serial >= 1; --serial) {
            message["serial_number"] = serial;
            message["message"] = fmt::format("Line {}.", serial);
            message["sent_at"] = serial > 2 ? "2030-04-30 10:00:00" : "2030-04-29 10:00:00";
            message["sender"]["sender_id"] = serial >= 249 ? "troll" : "friend";
            message["sender"]["sender_world_id"] = serial == 250 ? 2 : 1;
            messages.Items().push_back(message);
        }
    });
    Start();
    OpenChat(game);
    const auto held = [] { return EntityRepository::Get<ChatEntity>()->GetCachedMessages(ChatType::World).size(); };
    EXPECT_EQ(held(), 100u);
    EXPECT_TRUE(game.Shows("Line 249."));

    EntityRepository::Get<PlayerEntity>()->AddBlockPlayer("troll", 1);
    EXPECT_FALSE(game.Settle().Shows("Line 249."));
    EXPECT_TRUE(game.Shows("Line 250."));

    const auto pullPastTheTop = [&] {
        game.Find<InfiniteGridScroll>("gridScroll")->ScrollToViewIndex(1);
        game.Step().Drag("gridScroll", {0, -400});
    };
    pullPastTheTop();
    EXPECT_EQ(held(), 200u);
    EXPECT_TRUE(game.Shows("Line 150."));
    pullPastTheTop();
    pullPastTheTop();
    // Only 50 were left to fetch after 200, so the last page is a short one and the count stops at
    // 250.
    EXPECT_EQ(held(), 250u);
    EXPECT_TRUE(game.Shows("Line 1."));
    // One date heading for each of the two days, not one for each page or line.
    EXPECT_EQ(Count(game.VisibleTexts(), [](const std::string& text) { return text.starts_with("2030/04/"); }), 2);

    game.Launch().StartInTown();
    EXPECT_EQ(Chat::CurrentSerialNumber(ChatType::World), 250);
}

TEST_F(ChatFlow, TextsAndStampsEachHaveAWaitOfTheirOwn)
{
    Start();
    EntityRepository::Get<PlayerEntity>()->Player->rank = 9;
    OpenChat(game);
    // A line of nothing but spaces never leaves the client.
    game.Type("inputMessage", "   ").Tap("Send");
    EXPECT_TRUE(server.Requests(PostPath).empty());

    game.Type("inputMessage", "Hello <b>all").Tap("Send");
    // The tag goes out and is shown as typed, neither stripped nor taken as markup.
    EXPECT_EQ(LastPost()["message"].String(), "Hello <b>all");
    EXPECT_TRUE(game.Shows("Hello <b>all"));

    // Sent straight after a line and still accepted, so the wait that the line began does not hold
    // back a stamp.
    game.Tap("categoryList[1]").Tap("stampCell").Tap("sendStampButton");
    EXPECT_THAT(EntityRepository::Get<ChatStampEntity>()->RecentPostStamps(),
                testing::ElementsAre(LastPost()["stamp_id"].Int()));

    game.Type("inputMessage", "Again").Tap("Send");
    EXPECT_TRUE(game.Toasted("Please wait a moment"));
    // The line and the stamp; the second line was stopped before any request.
    EXPECT_EQ(server.Requests(PostPath).size(), 2u);
    // The refused text is still in the input, so Send alone posts it.
    game.Advance(10).Tap("Send"); // past the wait between posts
    EXPECT_EQ(LastPost()["message"].String(), "Again");

    game.Tap("categoryList[2]").Tap("stampCell").Tap("sendStampButton");
    EXPECT_TRUE(game.Shows("You don't have this stamp"));
    // A stamp that she lacks is refused by the client, and the count stays at the two lines and
    // one stamp.
    EXPECT_EQ(server.Requests(PostPath).size(), 3u);
}

// The recent stamps are those that went out: one refused for the wait between posts or by the server is not among them,
// then or after a relaunch.
TEST_F(ChatFlow, OnlyAPostedStampJoinsTheRecentOnes)
{
    Start();
    EntityRepository::Get<PlayerEntity>()->Player->rank = 9;
    OpenChat(game);
    const auto recent = [] { return EntityRepository::Get<ChatStampEntity>()->RecentPostStamps(); };
    // Gives the id from the last request, so it suits only taps that do send one.
    const auto post = [&](std::string_view cell) {
        game.Tap("categoryList[1]").Tap(cell).Tap("sendStampButton");
        return LastPost()["stamp_id"].Int();
    };
    const int first = post("stampList[0]");
    ASSERT_THAT(recent(), testing::ElementsAre(first));

    // Tapped out by hand instead of through post, which would read back the first stamp's id, as
    // nothing is sent here.
    game.Tap("stampList[1]").Tap("sendStampButton");
    EXPECT_TRUE(game.Toasted("Please wait a moment"));
    EXPECT_EQ(server.Requests(PostPath).size(), 1u);
    EXPECT_THAT(recent(), testing::ElementsAre(first)) << "refused for the wait";

    game.Advance(6); // past the wait between stamps
    // This refusal comes after the request has gone out, unlike the one for the wait, so its id
    // can be read.
    server.FailNext(PostPath, 400, "Orvel.Player.PlayerChatBannedError");
    const int refused = post("stampList[1]");
    EXPECT_TRUE(game.Shows("You can't use the chat at the moment."));
    game.Tap("Back");
    EXPECT_NE(refused, first);
    EXPECT_THAT(recent(), testing::ElementsAre(first)) << "refused by the server";

    // No time is let pass first: a post that the server refused starts no wait.
    const int second = post("stampList[1]");
    EXPECT_THAT(recent(), testing::ElementsAre(second, first));
    game.Launch().StartInTown();
    EXPECT_THAT(recent(), testing::ElementsAre(second, first));
}

// A stamp that went out leads the category shown, the others keeping their order, as it leads the recent ones.
TEST_F(ChatFlow, AStampThatWentOutLeadsItsCategory)
{
    Start();
    EntityRepository::Get<PlayerEntity>()->Player->rank = 9;
    OpenChat(game);
    const auto post = [&](std::string_view cell) {
        game.Tap(cell).Tap("sendStampButton");
        const int id = LastPost()["stamp_id"].Int();
        game.Advance(6); // past the wait between stamps
        return id;
    };
    game.Tap("categoryList[1]");
    const int first = post("stampList[0]");
    const int second = post("stampList[1]");
    ASSERT_NE(first, second);
    // With stamps A and B, sending A leaves A, B and sending B makes it B, A. So the first cell
    // now holds B, and sending it again changes nothing; the second holds A, which then takes the
    // lead.
    EXPECT_EQ(post("stampList[0]"), second) << "the one sent last";
    EXPECT_EQ(post("stampList[1]"), first);
    // Four posts leave two entries: a stamp sent again moves to the front and is not listed twice.
    EXPECT_THAT(EntityRepository::Get<ChatStampEntity>()->RecentPostStamps(), testing::ElementsAre(first, second));
}

// A line is stamped on the game's clock, as the header tells it, on a device in any zone.
TEST_F(ChatFlow, ALineIsStampedOnTheGamesClockWhateverTheDevicesZone)
{
    const FixedTime clock("2030-05-01 12:48", TimeSpan(0, 0, 0));
    Start("12:48:00");
    OpenChat(game);
    game.Type("inputMessage", "Hello all").Tap("Send");
    EXPECT_TRUE(game.Shows("Hello all"));
    EXPECT_TRUE(game.Shows("12:48"));
    // 12:48 at +09:00 is 03:48 at a zero offset, which is what a line stamped in the device's zone
    // would show.
    EXPECT_FALSE(game.Shows("03:48"));
}

TEST_F(ChatFlow, PollsOnlyWhileOpenAndNotPaused)
{
    Start();
    EXPECT_EQ(PollsIn(10), 0);
    OpenChat(game);
    // One check every five seconds.
    EXPECT_EQ(PollsIn(20), 4);
    Broker::Publish(ToggleRegularlyApiRequest{true});
    EXPECT_EQ(PollsIn(10), 0);
    // The pause is lifted before the window closes, so the silence that follows can only come from
    // the closing.
    Broker::Publish(ToggleRegularlyApiRequest{false});
    EXPECT_FALSE(game.Back().FindOrNull("inputMessage"));
    EXPECT_EQ(PollsIn(10), 0);
}

TEST_F(ChatFlow, PollsHalfAsOftenAtThePeak)
{
    Start("21:30:00");
    OpenChat(game);
    // One check every ten seconds, against four in the same time off the peak.
    EXPECT_EQ(PollsIn(20), 2);
}

TEST_F(ChatFlow, MaintenanceKeepsTheWindowShutUntilACheckSucceeds)
{
    Start();
    OpenChat(game);
    server.FailNext(CheckPath, 400, "Orvel.Maintenance.ChatMaintenanceError");
    // Only one check is made to fail, yet no other follows in 20 seconds where four would be
    // usual: the first failure ends the polling.
    EXPECT_EQ(PollsIn(20), 1);

    game.Tap("closeButton");
    // Opening makes a check of its own, which takes this failure and keeps the window from
    // appearing.
    server.FailNext(CheckPath, 400, "Orvel.Maintenance.ChatMaintenanceError");
    OpenChat(game);
    EXPECT_TRUE(game.Toasted("under maintenance"));
    EXPECT_FALSE(game.FindOrNull("inputMessage"));

    OpenChat(game);
    EXPECT_TRUE(game.FindOrNull("inputMessage"));
    // A check that succeeds brings back the usual pace, with the opening's own check cleared from
    // the count.
    EXPECT_EQ(PollsIn(10), 2);
}

TEST_F(ChatFlow, TheGuildsTabHasPinnedMessagesUntilThePlayerLeaves)
{
    Start();
    OpenChat(game, ChatTabType::Group);
    EXPECT_TRUE(game.Shows("Pinned: "));
    EXPECT_FALSE(game.Tap("openCloseButton").Shows("Pinned: "));
    // Opening the pinned messages counts as reading them.
    EXPECT_FALSE(EntityRepository::Get<ChatEntity>()->IsNewMessage(ChatType::GroupFixed).hasNew);

    // She leaves with the pinned messages open: they go with her guild, and the button that opens them too.
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
    game.Tap("worldTab");
    // Cleared after the move to the world tab, so that a fetch found below could only come from
    // choosing the guild's tab.
    server.ClearRequests();
    EXPECT_TRUE(game.Tap("guildTab").Shows("You are not in a guild"));
    EXPECT_FALSE(game.Shows("Pinned"));
    EXPECT_FALSE(game.Shows("Nothing is pinned"));
    EXPECT_TRUE(server.Requests(GetPath).empty());
    // The driver throws when a tap cannot reach its target, which is how a covered input is told
    // here.
    EXPECT_THROW(game.Tap("inputMessage"), DriverError);
}

TEST_F(ChatFlow, ACellMakesOnlyTheLooksOfTheMessagesItHasShown)
{
    Start();
    OpenChat(game, ChatTabType::Group);
    game.Type("inputMessage", "Front row, everyone.").Tap("Send");
    ASSERT_TRUE(game.Shows("Front row, everyone."));
    game.Tap("openCloseButton");
    const auto looksOf = [&](std::string_view list) {
        // Inactive looks are counted as well, since a cell may keep one that it made earlier but
        // no longer shows.
        return Select(game.Find(list)->GetComponentsInChildren<Chat::ChatMessageCell>(Inactive::Include),
                      [](const auto& cell) {
                          // The cell's type depends on the generic lambda, so the member template
                          // has to be named with the template keyword.
                          return Count(cell->template GetComponentsInChildren<Chat::MessageContent>(Inactive::Include));
                      });
    };
    // A pinned message's cell holds its own look alone; the others, the pinned look and those of what they have shown:
    // the player's own line and the others'.
    const std::vector<int> pinned = looksOf("fixedMessages");
    ASSERT_FALSE(pinned.empty());
    EXPECT_TRUE(All(pinned, [](int looks) { return looks == 1; })) << fmt::format("{}", pinned);
    const std::vector<int> lines = looksOf("messages");
    EXPECT_TRUE(All(lines, [](int looks) { return looks >= 1 && looks <= 3; })) << fmt::format("{}", lines);
    // Fails if cells made all three looks up front; the next check fails if none had made more
    // than the pinned one.
    EXPECT_TRUE(Any(lines, [](int looks) { return looks < 3; }));
    EXPECT_TRUE(Any(lines, [](int looks) { return looks > 1; }));
    EXPECT_TRUE(game.Shows("Front row, everyone."));
}

// Nothing may be posted to the guild's tab of a player in no guild: not a line, and not a stamp either.
TEST_F(ChatFlow, APlayerInNoGuildHasNoStampsToPostOnTheGuildsTab)
{
    Start();
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
    OpenChat(game, ChatTabType::Group);
    EXPECT_TRUE(game.Shows("You are not in a guild"));
    EXPECT_FALSE(game.Shows("Pinned"));
    EXPECT_THROW(game.Tap("categoryList[1]").Tap("stampCell").Tap("sendStampButton"), DriverError);
    EXPECT_TRUE(server.Requests(PostPath).empty());

    // The same stamp goes out from the world tab, so it was the guild's tab that barred it.
    game.Tap("worldTab").Tap("stampButton").Tap("categoryList[1]").Tap("stampCell").Tap("sendStampButton");
    EXPECT_EQ(server.Requests(PostPath).size(), 1u);
    EXPECT_EQ(LastPost()["chat_type"].Int(), static_cast<int>(ChatType::World));
}

// She leaves her guild, or joins one, with the guild's tab chosen: the input is covered, or opened, at once, and not
// only once she has gone to another tab and back.
TEST_F(ChatFlow, TheGuildsTabCoversItsInputAsSoonAsSheLeavesAndOpensItWhenSheJoins)
{
    Start();
    OpenChat(game, ChatTabType::Group);
    game.Tap("inputMessage");
    const auto guild = EntityRepository::Get<GuildEntity>();
    // Noted before she leaves, to be put back when she joins again.
    const int guildId = guild->Guild->guild_id;
    guild->LeaveGuild();
    game.Settle();
    EXPECT_TRUE(game.Shows("You are not in a guild"));
    EXPECT_THROW(game.Tap("inputMessage"), DriverError);
    EXPECT_THROW(game.Tap("stampButton"), DriverError);

    // Back in it, as a join's answer would have her, with the tab covered since she last chose it.
    game.Tap("worldTab").Tap("guildTab");
    EXPECT_THROW(game.Tap("inputMessage"), DriverError);
    guild->Guild->guild_id = guildId;
    // Writing the id does not announce the change; this does. No tab is tapped between here and
    // the typing, so the input must open by itself.
    guild->PublishMessage();
    game.Settle();
    game.Type("inputMessage", "Back again.").Tap("Send");
    ASSERT_EQ(server.Requests(PostPath).size(), 1u);
    EXPECT_EQ(LastPost()["chat_type"].Int(), static_cast<int>(ChatType::Group));
}

TEST_F(EveryView, CommonChat)
{
    OpenChat(game.StartInTown(), ChatTabType::Group);
    game.Tap("categoryList[1]");
    // The line is sent but the stamp is only chosen, so the picture holds both a posted line and a
    // stamp about to go.
    game.Type("inputMessage", "On my way! Save me a place in the front row.").Tap("Send").Tap("stampCell");
    EXPECT_TRUE(game.Shows("On my way!"));
    Look(ViewNames::CommonChat);
    game.Tap("openCloseButton");
    SavePicture("CommonChatPinned");
}

} // namespace
} // namespace Orvel
