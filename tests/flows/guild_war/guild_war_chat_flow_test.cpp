#include "common/chat/chat_stamps.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "core/objects/component_locator.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_chat_message.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/chat/gvg_chat.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_zem_handler.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <chrono>

namespace Orvel {
namespace {

using StandIn::WarServer;

/// The war's chat on the map, against the stand-in's war server.
class GuildWarChatFlow : public GameFlow {
protected:
    GuildWarChatFlow() { CountGuildWarTransfers(*this); }

    // Puts the map in place directly instead of tapping through the town, so the battle group can
    // be chosen. Any group but the player's own is also set on the entity as the one being
    // watched. Returns only once the war is described, since the tests read the entity straight
    // away.
    void OpenMap(int battleGroupId = WarServer::OwnGroup)
    {
        game.StartInTown();
        Broker::Publish(RootCanvasGroupFade{.IsActive = true});
        QueueRequest(HomeRequest());
        QueueRequest(BattleListRequest());
        game.Settle();
        // These four are saved before the map is put up, so that it finds them already recorded
        // when it opens.
        GvgFirstLook::SaveLastSeasonResult();
        GvgFirstLook::SaveSeasonMusic();
        GvgFirstLook::SaveClassAnnouncement();
        GvgFirstLook::SaveRecommendMember();
        const auto map = New<GvgMapProperties>();
        map->SetBattleGroupId(battleGroupId);
        ViewDirector::Current().Replace(0, ViewNames::TownGvgMap, map);
        if (battleGroupId != WarServer::OwnGroup)
            War()->UpdateWatchBattleGroupId(battleGroupId);
        game.Until([] { return War()->IsInitializedZem; }, "the war to be described");
        game.Settle();
    }

    void Deliver()
    {
        game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the notices to arrive");
        // Frames in which a post that went out reaches the war server, so that one that did not is not heard.
        game.Settle().Advance(0.5);
    }

    /// The send interval runs on the server's clock, which follows the wall's: stopped here, and moved on by hand.
    void WaitOutInterval() { time.Advance(TimeSpan(0, 0, 2)); }

    // Two sends with no WaitOutInterval between them fall within the same interval, however long
    // the real frames take.
    FixedTime time{"2030-06-05 12:00"};

    /// Puts the text in the field as a finished edit, past the field's own refusal of emoji, and taps send.
    void Submit(const std::string& text)
    {
        const Handle<InputField> field = game.Find<CommonTextField>("writeButton.inputField")->GetInputField();
        field->SetText(text);
        field->OnEndEdit().Invoke(text);
        game.Tap("writeButton.button");
    }

    /// Found even when hidden.
    Handle<EngineObject> Preview() const
    {
        return game.Find("goRootUI")->GetComponentInChildren<GvgChat::GvgChatArea>(Inactive::Include)->GetObject();
    }
    // Transparency is separate from being active: an open panel deactivates the preview, while a
    // watcher's preview has an alpha of 0.
    float PreviewAlpha() const { return Preview()->GetComponent<CanvasGroup>()->Alpha(); }
    const GvgChat::GvgChatList& List() const
    {
        // Hidden children are included because the list is also read while the panel is closed, to
        // show that it has not grown.
        return *game.Find("goRootUI")->GetComponentInChildren<GvgChat::GvgChatList>(Inactive::Include);
    }
    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }
    static std::vector<int> RecentStamps() { return EntityRepository::Get<ChatStampEntity>()->RecentPostStamps(); }

    WarServer& war = servers.war;
};

TEST_F(GuildWarChatFlow, ThePreviewIsCutTheHistoryIsAskedOnceAndPostsFollowTheRules)
{
    OpenMap();
    EXPECT_EQ(PreviewAlpha(), 1);
    // 18 characters of name leave 10 of the text within the limit of 28.
    EXPECT_EQ(game.TextOf("chatArea.chatText"), "Starlight Circle fan: Good luc…");
    SavePicture("GuildWarChatPreview");

    game.Tap("chatButton");
    EXPECT_FALSE(Preview()->IsActiveSelf()) << "the preview makes way for the panel";
    Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestGetChatMessages), 1);
    ASSERT_EQ(List().Models().size(), 2u) << "the history came in";
    EXPECT_EQ(List().Models()[0].Message, "[Notice] The tour has begun.");
    SavePicture("GuildWarChat");

    game.Tap("closeButton");
    EXPECT_TRUE(Preview()->IsActiveSelf());
    game.Tap("chatButton");
    Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestGetChatMessages), 1) << "asked only while lines are missing";

    // Emoji alone send nothing, but count as an attempt.
    Submit("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    Deliver();
    EXPECT_EQ(war.Heard(WarServer::PostGuildChat), 0);
    // The clock has not moved since the emoji, so only the interval they began can hold this text
    // back. Had they not counted as an attempt, it would go out and the count below would be 1.
    Submit("Too soon");
    EXPECT_TRUE(IsShowingToast()) << "the interval's toast";
    Deliver();
    EXPECT_EQ(war.Heard(WarServer::PostGuildChat), 0);

    WaitOutInterval();
    // 18 characters and 100 more make 118, well past the limit of 80, so 38 are dropped.
    Submit("Hold the harbour! " + std::string(100, 'x'));
    Deliver();
    // Waiting for at least one, then asserting exactly one, lets a doubled post fail on the count
    // instead of slipping by or running out the wait.
    game.Until([&] { return war.Heard(WarServer::PostGuildChat) >= 1; }, "the post to reach the war server");
    ASSERT_EQ(war.Heard(WarServer::PostGuildChat), 1);
    // The server tells the line back once it has heard it, which may be after the notices that were waiting.
    game.Until([&] { return List().Models().size() >= 3; }, "the line to come back");
    ASSERT_EQ(List().Models().size(), 3u) << "the line comes back from the server";
    // The entity keeps the bare text, without the name that the list's lines carry in front. The
    // text is plain ASCII, so the size in bytes is also the number of characters.
    EXPECT_EQ(War()->ChatMessageList.back()->Message.size(), 80u) << "cut to the word limit";

    WaitOutInterval();
    Broker::Publish(Chat::SubmitChatStamp{.StampId = 1, .IsRequestToZem = true});
    Deliver();
    game.Until([&] { return List().Models().size() >= 4; }, "the stamp to come back");
    ASSERT_EQ(List().Models().size(), 4u);
    EXPECT_TRUE(List().Models().back().chatMessage->IsStamp());
    EXPECT_FALSE(List().Models().back().StampPath.empty());
    EXPECT_THAT(RecentStamps(), testing::ElementsAre(1));
    // The list was filled at 2, 3 and 4 lines. Measuring all of them anew each time would come to
    // 9.
    EXPECT_LE(List().MeasuredCount(), 4) << "only new lines are measured";

    // A line told while the panel is closed reaches the preview at once.
    game.Tap("closeButton");
    war.Chat("Clover fan", "Hi");
    Deliver();
    EXPECT_EQ(game.TextOf("chatArea.chatText"), "Clover fan: Hi");
    EXPECT_EQ(List().Models().size(), 4u) << "the list waits for the next opening";
    game.Tap("chatButton");
    // No delivery comes before this check: the line arrived while the panel was closed, so opening
    // alone has to bring it in.
    EXPECT_EQ(List().Models().size(), 5u);
}

TEST_F(GuildWarChatFlow, TheBackKeyClosesTheOpenChatAndLeavesThePlayerAtTheWar)
{
    OpenMap();
    game.Tap("chatButton");
    Deliver();
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap) << "the chat goes, the war stays";
    // The map is the top view here, and the preview's return is what tells that the panel has
    // closed, since opening it hides the preview.
    EXPECT_TRUE(Preview()->IsActiveSelf()) << "as the close button leaves it";
    EXPECT_FALSE(game.Shows("Say something nice")) << "nor is its input left";
    game.Back().Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownGvgMap) << "then the back key leaves the war";
}

TEST_F(GuildWarChatFlow, OnceTheChatHoldsAllTheLinesThatItKeepsANewOneStillReachesTheOpenList)
{
    OpenMap();
    // Told before the first opening, these lines come on top of the two from the tour's start, two
    // more than are kept, so the two oldest give way.
    for (size_t line = 0; line < GvgEntity::ChatLinesKept; ++line)
        war.Chat("Clover fan", fmt::format("Line {}", line));
    Deliver();
    game.Tap("chatButton");
    Deliver();
    ASSERT_EQ(List().Models().size(), GvgEntity::ChatLinesKept);
    EXPECT_EQ(List().Models().front().Message, "Clover fan: Line 0") << "the two lines of the tour's start are gone";

    // The size is the same before and after this line, so a list that refreshed only on a change
    // of size would miss it. The last and first lines show the shift by one.
    war.Chat("Clover fan", "Hold the harbour!");
    Deliver();
    ASSERT_EQ(List().Models().size(), GvgEntity::ChatLinesKept);
    EXPECT_EQ(List().Models().back().Message, "Clover fan: Hold the harbour!");
    EXPECT_EQ(List().Models().front().Message, "Clover fan: Line 1");
}

// However long the war's talk has run, and whether its history is still to come or already here, the panel opens on
// its newest line.
TEST_F(GuildWarChatFlow, ThePanelOpensOnTheNewestLine)
{
    OpenMap();
    for (int line = 0; line < 30; ++line)
        war.Chat("Clover fan", fmt::format("Line {}", line));
    Deliver();
    for (int opening = 0; opening < 2; ++opening) {
        game.Tap("chatButton");
        Deliver();
        game.Settle();
        ASSERT_EQ(List().Models().back().Message, "Clover fan: Line 29") << opening;
        // The model holding the newest line says nothing of the scroll, so the position and the
        // text on the screen are checked as well.
        EXPECT_TRUE(List().GetComponentInChildren<InfiniteGridScroll>()->IsInEndPosition()) << opening;
        EXPECT_TRUE(game.Shows("Clover fan: Line 29")) << opening;
        EXPECT_FALSE(game.Shows("[Notice] The tour has begun.")) << opening << ": the oldest is out of sight";
        game.Tap("closeButton");
        game.Settle();
    }
}

TEST_F(GuildWarChatFlow, ABannedPlayerGetsTheBanDialogAndSendsNothing)
{
    war.SetChatBanned(true);
    OpenMap();
    game.Tap("chatButton");
    Deliver();
    // With the interval out of the way, the ban alone can be what stops the text.
    WaitOutInterval();
    Submit("Hello");
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Your use of the chat has been suspended."));
    SavePicture("GuildWarChatBanned");
    game.Tap("Back");
    // The stamp takes another way in than the text field, so the ban has to hold there too. The
    // count of 0 below covers both attempts.
    Broker::Publish(Chat::SubmitChatStamp{.StampId = 1, .IsRequestToZem = true});
    Deliver();
    EXPECT_EQ(war.Heard(WarServer::PostGuildChat), 0);
    EXPECT_THAT(RecentStamps(), testing::IsEmpty()) << "a stamp that was not sent is not a recent one";
}

TEST_F(GuildWarChatFlow, AWatcherHasNeitherPreviewNorButton)
{
    OpenMap(WarServer::WatchedGroup);
    EXPECT_FALSE(War()->IsOwnTour);
    EXPECT_EQ(PreviewAlpha(), 0);
    // The button is still found on the map, so the check is that it cannot be pressed, not that it
    // is absent.
    const auto button = game.Find("chatButton")->GetComponent<CommonPushButton>();
    EXPECT_FALSE(button->IsInteractable());
}

} // namespace
} // namespace Orvel
