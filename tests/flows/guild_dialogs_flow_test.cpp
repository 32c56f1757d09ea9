#include "base/json/json.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/input/input.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/guild/guild_dialog_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <typeindex>

namespace Orvel::Guild {
namespace {

using namespace ViewNames;

/// The sample player, who leads "Starlight Circle", opens the guild's dialogs one at a time, as its top would.
class GuildDialogsFlow : public GameFlow {
public:
    /// In the town, with the guild's information fetched as the guild top fetches it.
    void StartInGuild()
    {
        game.StartInTown();
        // The request is only queued here; Settle lets it finish, so JoinSetting is there to be
        // read.
        QueueRequest(GuildInfoRequest{});
        game.Settle();
        ASSERT_TRUE(Guild().JoinSetting);
    }

    /// Ends the edit as the keyboard's return key does.
    void Enter(std::string_view field, std::string_view text)
    {
        game.Type(field, text);
        game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Enter});
        game.Settle();
    }

    /// What a view gave back when it was popped: the class of its result, and the result read as a `T`.
    template <class T = Properties>
    struct Answer {
        bool isPopped = false;
        // Stays at void until a view pops, which no popped result can have as its class.
        std::type_index type = typeid(void);
        T result;
    };

    /// Pushes a view as its opener would, and keeps its answer.
    template <class T = Properties>
    std::shared_ptr<Answer<T>> Push(std::string_view view, Ref<Properties> properties = {})
    {
        // Both handlers hold the shared pointer, so the answer outlives this call. Push returns
        // while the view is still open, and the fields change later, when the view pops.
        const auto answer = std::make_shared<Answer<T>>();
        ViewDirector::Current()
            .Push(view, std::move(properties))
            .template OnResult<Properties>(Forever, [answer](Properties& popped) { answer->type = typeid(popped); })
            .OnResult(Forever, [answer](const T& popped) {
                answer->isPopped = true;
                answer->result = popped;
            });
        game.Settle();
        return answer;
    }

    // Returns the cached entity itself, not a copy, so a change made through it, such as adding a
    // member, is seen by the dialogs.
    static GuildEntity& Guild() { return *EntityRepository::Get<GuildEntity>(); }
    // Replaces the whole purse with the other two parts at zero, so no earlier balance counts
    // towards the price.
    static void HoldCoins(int coins) { *EntityRepository::Get<PlayerEntity>()->Coin = Coin{0, coins, 0}; }
};

// The refused inputs come before the valid one, because a successful save closes the dialog and
// puts a request on record.
TEST_F(GuildDialogsFlow, TermsOf1200WithoutApprovalAreSavedAndReported)
{
    StartInGuild();
    game.Open(TownGuildTerms);
    EXPECT_EQ(game.TextOf("inputField"), "0");
    EXPECT_TRUE(game.Find<CommonPushButton>("approveRadioButton")->IsOn());

    Enter("inputField", "");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());
    // The number is far above 2,147,483,647, the largest signed 32-bit value. Unlike the empty
    // field, this case is tested by tapping the button: the dialog must stay open and send
    // nothing.
    Enter("inputField", "99999999999");
    // The approve button starts switched on, so this tap turns approval off. The choice survives
    // the refused save, as the later body carries false for is_request_required.
    game.Tap("approveRadioButton").Tap("primaryButton");
    EXPECT_TRUE(server.Requests("/api/guild/join_request/settings/change").empty()) << "beyond 32 bits sends nothing";
    EXPECT_EQ(game.TopView(), TownGuildTerms);

    Enter("inputField", "1200");
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/join_request/settings/change"),
              JsonValue::Parse(R"({"is_request_required": false, "min_deck_total_battle_point": 1200})"));
    EXPECT_NE(game.TopView(), TownGuildTerms);
    // The test queues no new guild request after saving, so the dialog's own save has to bring the
    // cached setting up to date.
    EXPECT_FALSE(Guild().JoinSetting->is_request_required);
    EXPECT_EQ(Guild().JoinSetting->min_deck_total_battle_point, 1200);
}

TEST_F(GuildDialogsFlow, TheTextsKeepToTheirLimitsAndAWholeCharacter)
{
    StartInGuild();
    const auto invite = New<TownGuildTextFieldDialogProperties>();
    // The type decides which guild text the dialog edits, so it is set before the dialog opens.
    invite->SetTextFieldType(ToInt(GuildTextFieldType::ChangeInviteMessage));
    game.Open(TownGuildTextField, invite);
    EXPECT_EQ(game.TextOf("textField"), Guild().JoinSetting->invite_message);
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "until an edit ends";
    Enter("textField", "   ");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());

    // The input has 41 characters and the last is dropped, leaving 38 + 2 = 40. Each accented
    // letter takes two bytes in UTF-8, so the kept text is 42 bytes long: the limit counts
    // characters, not bytes.
    Enter("textField", std::string(38, 'a') + "\u00E9\u00E9\u00E9");
    const std::string kept = std::string(38, 'a') + "\u00E9\u00E9";
    EXPECT_EQ(game.TextOf("textField"), kept);
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/invite_message/change")["invite_message"].String(), kept);
    // The dialog reports through the properties object it was opened with, which is why the test
    // keeps hold of it after the dialog has closed.
    EXPECT_TRUE(invite->IsChangeText());
    EXPECT_EQ(Guild().JoinSetting->invite_message, kept);

    const auto name = New<TownGuildTextFieldDialogProperties>();
    name->SetTextFieldType(ToInt(GuildTextFieldType::ChangeGuildName));
    game.Open(TownGuildTextField, name);
    EXPECT_EQ(game.TextOf("textField"), "Starlight Circle");
    Enter("textField", "Moonlight Circle");
    // The guild name is cut to ten characters, and the tenth is the space, which stays in the
    // field.
    EXPECT_EQ(game.TextOf("textField"), "Moonlight ");
    game.Back();
    EXPECT_FALSE(name->IsChangeText());
    EXPECT_TRUE(server.Requests("/api/guild/name/change").empty());
}

TEST_F(GuildDialogsFlow, TheFixedPostGoesToTheGuildChatAndChangesNothing)
{
    StartInGuild();
    const auto post = New<TownGuildTextFieldDialogProperties>();
    post->SetTextFieldType(ToInt(GuildTextFieldType::SendTweet));
    game.Open(TownGuildTextField, post);
    EXPECT_TRUE(game.Shows("Up to 100 characters")) << "the field starts empty";
    Enter("textField", "Raid at nine tonight");
    game.Tap("primaryButton");

    const JsonValue sent = server.LastBody("/api/chat/post_message");
    EXPECT_EQ(sent["chat_type"].Int(), 4);
    EXPECT_EQ(sent["message"].String(), "Raid at nine tonight");
    EXPECT_EQ(sent["stamp_id"].Int(), 0);
    EXPECT_TRUE(game.Shows("Your post is pinned to the guild's chat."));
    // The flag stands for a changed guild text, so it stays false although a request was sent.
    EXPECT_FALSE(post->IsChangeText());
}

TEST_F(GuildDialogsFlow, AKindWithoutItsRecordIsLoggedAndStillOpensAndCloses)
{
    StartInGuild();
    // The text says that the given GuildTextFieldType is invalid or not registered. The
    // expectation is set up before the dialog opens, so that it is in place when the error is
    // logged.
    const ExpectedErrors logged("指定されたGuildTextFieldTypeが不正か、登録されていません");
    const auto unknown = New<TownGuildTextFieldDialogProperties>();
    unknown->SetTextFieldType(7);
    game.Open(TownGuildTextField, unknown);
    game.Back();
    EXPECT_NE(game.TopView(), TownGuildTextField);
}

TEST_F(GuildDialogsFlow, ClosingTheLeaveDialogPopsItAloneAndLeavingReturnsIsLeaved)
{
    StartInGuild();
    const auto mounted = New<GuildLeaveProperties>();
    // With this flag the dialog shows its mountDialog part and no uniqueDialog. The test of the
    // vanished guild leaves the flag unset and taps the button under uniqueDialog instead.
    mounted->SetIsMountDialog(true);
    const auto closed = Push(TownGuildLeaveDialog, mounted);
    EXPECT_FALSE(game.FindOrNull("uniqueDialog"));
    game.Back();
    EXPECT_TRUE(closed->isPopped);
    // An exact match with the base class means that closing returned a plain Properties and no
    // leave result.
    EXPECT_EQ(closed->type, typeid(Properties)) << "nothing comes back";

    const auto left = Push<PopGuildLeaveProperties>(TownGuildLeaveDialog, mounted);
    game.Tap("mountDialog.primaryButton");
    EXPECT_EQ(server.Requests("/api/guild/leave").size(), 1u);
    EXPECT_TRUE(left->result.IsLeaved());
    EXPECT_FALSE(Guild().IsGuildJoined());
    EXPECT_EQ(game.TopView(), TownHome);
}

TEST_F(GuildDialogsFlow, LeavingAGuildThatHasGoneShowsTheBoxAndReturnsPurged)
{
    StartInGuild();
    // The failure is set before the tap, as it applies to the next leave request.
    server.FailNext("/api/guild/leave", 400, "Orvel.Guild.GuildNotFoundError");
    const auto answer = Push(TownGuildLeaveDialog, New<GuildLeaveProperties>());
    game.Tap("uniqueDialog.primaryButton");
    EXPECT_FALSE(Guild().IsGuildJoined()) << "the cache forgets the guild before the box";
    // The error's own box stands over the dialog's.
    game.Tap("Back");
    ASSERT_TRUE(game.Shows("You are no longer a member of this guild."));
    game.Tap("Close");
    // The dialog pops after its box is closed. The answer was read as the base class, so the
    // recorded type is what tells a purge from an ordinary close.
    EXPECT_EQ(answer->type, typeid(PopGuildPurgedProperties));
    EXPECT_NE(game.TopView(), TownGuildLeaveDialog);
}

TEST_F(GuildDialogsFlow, PurgingRemovesTheMemberAndOneWhoHasLeftAlreadyToo)
{
    StartInGuild();
    // The member list comes from a request of its own, which StartInGuild doesn't send.
    QueueRequest(GuildMembersRequest{});
    game.Settle();
    ASSERT_EQ(Guild().Members->size(), 4u);

    const auto purge = [&](std::string_view playerId, std::string_view name) {
        const auto member = New<GuildPurgeProperties>();
        // The player and world ids become the target in the request body, while the name is what
        // the dialog shows.
        member->SetPlayerId(std::string(playerId));
        member->SetWorldId(1);
        member->SetPlayerName(std::string(name));
        member->SetIsMountDialog(true);
        return Push<PopGuildPurgeProperties>(TownGuildPurge, member);
    };
    const auto kept = purge("player-haru", "Haru");
    EXPECT_TRUE(game.Shows("Haru"));
    game.Back();
    EXPECT_FALSE(kept->result.IsPurge());

    const auto removed = purge("player-tomo", "Tomo");
    game.Tap("mountDialog.primaryButton");
    EXPECT_TRUE(removed->result.IsPurge());
    EXPECT_EQ(server.LastBody("/api/guild/purge"),
              JsonValue::Parse(R"({"target_player_id": "player-tomo", "target_world_id": 1})"));
    EXPECT_EQ(Guild().Members->size(), 3u);

    // The stand-in has no Tomo any more, and says she is not in the guild: the dialog takes that as done.
    const auto again = purge("player-tomo", "Tomo");
    // Tomo is put back into the cached list, raising it from 3 to 4. Without her the list would
    // hold 3 before and after the tap, and the check below could not show that the dialog removes
    // a member the server no longer knows.
    const auto stale = New<GuildGuildMemberDetail>();
    stale->player_id = "player-tomo";
    stale->world_id = 1;
    Guild().Members->push_back(stale);
    game.Tap("mountDialog.primaryButton");
    EXPECT_TRUE(again->result.IsPurge());
    EXPECT_EQ(Guild().Members->size(), 3u);
    EXPECT_EQ(Guild().GuildInfo->current_member_number, 3);
}

TEST_F(GuildDialogsFlow, CreatingAsksForTheMissingCoinAndFoundsWithThePickedIcon)
{
    StartInGuild();
    // The player still leads a guild here, so the server refuses the request. That refused request
    // is the one counted further down.
    const auto refused = Push(TownGuildCreate);
    Enter("nameInputField", "Moonlit Stage!");
    EXPECT_EQ(game.TextOf("nameInputField"), "Moonlit St") << "cut at ten";
    game.Tap("primaryButton");
    game.Tap("Back");
    ASSERT_TRUE(game.Shows("Can't found a guild"));
    game.Tap("Close");
    EXPECT_EQ(refused->type, typeid(PopGuildAlreadyJoinedProperties));

    QueueRequest(GuildLeaveRequest{});
    game.Settle();
    // One coin below the price of 300, so the shortage dialog must report 1.
    HoldCoins(299);
    Push(TownGuildCreate);
    Enter("nameInputField", "   ");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());
    Enter("nameInputField", "Moonlit");
    game.Tap("primaryButton");
    ASSERT_EQ(game.TopView(), CommonShortageDialog);
    EXPECT_EQ(PropertiesAs<CommonShortageDialogProperties>(ViewDirector::Current().TopView()->Properties)
                  ->ShortageCoinCount(),
              1);
    // Going back returns to the create dialog with its name intact: the final request sends
    // Moonlit without it being typed again.
    game.Back();
    EXPECT_TRUE(server.Requests("/api/guild/create").size() == 1u) << "only the refused one";

    // The pick is Clover, which the newest-first order and the pick's lead put first on the way back in.
    HoldCoins(300);
    game.Tap("changeIconButton");
    ASSERT_EQ(game.TopView(), TownGuildIconSelectDialog);
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Morning Star") << "the preselected icon leads";
    game.Tap("gridScroll[2]");
    // The order changes after the pick, so the selection has to follow the icon and not the cell:
    // Clover moves from index 2 to index 0 and is still the one confirmed.
    game.Tap("sortButton.orderButton");
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Clover");
    game.Tap("primaryButton");
    EXPECT_EQ(game.TextOf("iconNameText"), "Clover");
    // The coins were raised while this dialog was open, so the price has to be checked against the
    // purse at the tap.
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/create"), JsonValue::Parse(R"({"icon_id": 3, "name": "Moonlit"})"));
    EXPECT_TRUE(Guild().IsGuildJoined());
    EXPECT_NE(EntityRepository::Get<PlayerEntity>()->Coin->Total(), 300) << "the answer's coins were applied";
}

} // namespace
} // namespace Orvel::Guild
