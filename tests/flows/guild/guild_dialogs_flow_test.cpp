/*
 * Drives the guild dialogs by taps, typing and key presses, then checks what the screen shows,
 * what the client's entities hold and which requests reached the test server. Most cases begin
 * with StartInGuild, because the dialogs read the GuildEntity that its request fills. A case then
 * bends that state by editing a served document, failing the next request to a path or writing to
 * the entity itself, mostly before it opens the dialog that will read it. Where the result handed
 * back on closing matters, the view is opened with Push, which records it. Requests pile up per
 * path during a test, so a count is either a total since the start or is compared with one taken
 * just before.
 */
#include "base/json/json.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/input/input.h"
#include "masterdata/resource_paths.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/guild/guild_management.h"
#include "network/apis/guild/guild_records.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "tests/flows/claim_press.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <typeindex>

namespace Orvel::Guild {
namespace {

/// The sample player, who leads "Starlight Circle", opens the guild's dialogs one at a time, as its top would.
class GuildDialogsFlow : public GameFlow {
public:
    /// In the town, with the guild's information fetched as the guild top fetches it.
    void StartInGuild()
    {
        game.StartInTown();
        QueueRequest(GuildInfoRequest{});
        // The request is only queued above. Settling lets its answer reach the entity before the
        // check below reads it.
        game.Settle();
        // An ASSERT in a helper leaves only the helper: the test that called it is marked as
        // failed but runs on.
        ASSERT_TRUE(Guild().JoinSetting);
    }

    /// Her guild's list holds her alone, its first row: there is nobody to send a gift to.
    void LeaveHerAloneInTheGuild()
    {
        // Call this before opening the dialog that fetches the members. The erase starts at the
        // second row, so the list must hold at least one.
        server.EditDocument("/api/guild/members", [](JsonValue& list) {
            JsonValue::Array& members = list["guild_members"].Items();
            members.erase(members.begin() + 1, members.end());
        });
    }

    /// Ends the edit as the keyboard's return key does.
    void Enter(std::string_view field, std::string_view text)
    {
        // Typing alone does not finish the edit. The return key does, and the cutting of long
        // texts and the state of the primary button are checked after it.
        game.Type(field, text);
        game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Enter});
        game.Settle();
    }

    /// What a view gave back when it was popped: the class of its result, and the result read as a `T`.
    template <class T = Properties>
    struct Answer {
        bool isPopped = false;
        // Stays typeid(void) until a result arrives, which tells "not closed yet" apart from a
        // plain Properties result.
        std::type_index type = typeid(void);
        T result;
    };

    /// Pushes a view as its opener would, and keeps its answer.
    template <class T = Properties>
    std::shared_ptr<Answer<T>> Push(std::string_view view, Ref<Properties> properties = {})
    {
        // Shared with the two callbacks, which outlive this call: the view is popped later, when
        // the test has long had its pointer.
        const auto answer = std::make_shared<Answer<T>>();
        // Two listeners take the same result. The first listens for the base class and notes the
        // runtime class, so an unexpected kind of result can be named too; the second takes it as
        // `T`.
        ViewDirector::Current()
            .Push(view, std::move(properties))
            .template OnResult<Properties>(Forever, [answer](Properties& popped) { answer->type = typeid(popped); })
            .OnResult(Forever, [answer](const T& popped) {
                answer->isPopped = true;
                // Copied, so the test can read the result after the view and its properties are
                // gone.
                answer->result = popped;
            });
        // Lets the view finish opening, so the caller can tap its controls at once.
        game.Settle();
        return answer;
    }

    // Gives a reference to the shared entity, so what a test writes through it is what the dialogs
    // read. The entity must already be in the repository.
    static GuildEntity& Guild() { return *EntityRepository::Get<GuildEntity>(); }
    // Replaces the whole purse: `coins` goes into the second part and the other two become zero,
    // so nothing of the sample player's earlier holding is left to blur a shortage.
    static void HoldCoins(int coins) { *EntityRepository::Get<PlayerEntity>()->Coin = Coin{0, coins, 0}; }
};

TEST_F(GuildDialogsFlow, TermsOf1200WithoutApprovalAreSavedAndReported)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildTerms);
    EXPECT_EQ(game.TextOf("inputField"), "0");
    EXPECT_TRUE(game.Find<CommonPushButton>("approveRadioButton")->IsOn());

    // An emptied field is not read as 0: it blocks the primary button.
    Enter("inputField", "");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());
    // 99999999999 is above 2147483647, the largest signed 32-bit number. The button can still be
    // pressed, but the press neither sends anything nor closes the dialog.
    Enter("inputField", "99999999999");
    game.Tap("approveRadioButton").Tap("primaryButton");
    EXPECT_TRUE(server.Requests("/api/guild/join_request/settings/change").empty()) << "beyond 32 bits sends nothing";
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildTerms);

    // The approval button is not tapped again. The tap before the refused number already switched
    // it off and the dialog has stayed open, hence `is_request_required` is false in the body
    // below.
    Enter("inputField", "1200");
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/join_request/settings/change"),
              JsonValue::Parse(R"({"is_request_required": false, "min_deck_total_battle_point": 1200})"));
    EXPECT_NE(game.TopView(), ViewNames::TownGuildTerms);
    // The entity has to follow the saved terms without another fetch, since no guild information
    // is requested in between.
    EXPECT_FALSE(Guild().JoinSetting->is_request_required);
    EXPECT_EQ(Guild().JoinSetting->min_deck_total_battle_point, 1200);
}

TEST_F(GuildDialogsFlow, TheTextsKeepToTheirLimitsAndAWholeCharacter)
{
    StartInGuild();
    // Held by the test because the dialog reports through the same object: IsChangeText is read
    // from it once the dialog has closed.
    const auto invite = New<TownGuildTextFieldDialogProperties>();
    invite->SetTextFieldType(ToInt(GuildTextFieldType::ChangeInviteMessage));
    game.Open(ViewNames::TownGuildTextField, invite);
    EXPECT_EQ(game.TextOf("textField"), Guild().JoinSetting->invite_message);
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "until an edit ends";
    // Three spaces count as no text, so the button stays off although the field is not empty.
    Enter("textField", "   ");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());

    // 38 letters and three "é" make 41 characters, of which 40 are kept. In UTF-8 each "é" takes
    // two bytes, so the kept text is 42 bytes long; a cut at 40 bytes would leave only one "é".
    Enter("textField", std::string(38, 'a') + "\u00E9\u00E9\u00E9");
    const std::string kept = std::string(38, 'a') + "\u00E9\u00E9";
    EXPECT_EQ(game.TextOf("textField"), kept);
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/invite_message/change")["invite_message"].String(), kept);
    EXPECT_TRUE(invite->IsChangeText());
    EXPECT_EQ(Guild().JoinSetting->invite_message, kept);

    const auto name = New<TownGuildTextFieldDialogProperties>();
    name->SetTextFieldType(ToInt(GuildTextFieldType::ChangeGuildName));
    game.Open(ViewNames::TownGuildTextField, name);
    EXPECT_EQ(game.TextOf("textField"), "Starlight Circle");
    // "Starlight Circle" has exactly 16 characters and so stands at the limit. "Moonlight Circle
    // Club" has 21 and is cut after its 16th, at the end of "Circle".
    Enter("textField", "Starlight Circle");
    EXPECT_EQ(game.TextOf("textField"), "Starlight Circle") << "the guild's own name fits";
    Enter("textField", "Moonlight Circle Club");
    EXPECT_EQ(game.TextOf("textField"), "Moonlight Circle");
    // Leaves with an edit finished but not confirmed, so neither the flag nor the server may see
    // the new name.
    game.Back();
    EXPECT_FALSE(name->IsChangeText());
    EXPECT_TRUE(server.Requests("/api/guild/name/change").empty());
}

TEST_F(GuildDialogsFlow, TheFixedPostGoesToTheGuildChatAndChangesNothing)
{
    StartInGuild();
    const auto post = New<TownGuildTextFieldDialogProperties>();
    post->SetTextFieldType(ToInt(GuildTextFieldType::SendTweet));
    game.Open(ViewNames::TownGuildTextField, post);
    // This hint shows only while the field is empty, unlike the invitation and the name, which
    // start with the guild's current text.
    EXPECT_TRUE(game.Shows("Up to 100 characters")) << "the field starts empty";
    Enter("textField", "Raid at nine tonight");
    game.Tap("primaryButton");

    const JsonValue sent = server.LastBody("/api/chat/post_message");
    EXPECT_EQ(sent["chat_type"].Int(), 4);
    EXPECT_EQ(sent["message"].String(), "Raid at nine tonight");
    EXPECT_EQ(sent["stamp_id"].Int(), 0);
    EXPECT_TRUE(game.Toasted("Your post is pinned to the guild's chat."));
    // A post that was sent still leaves the flag false, since no text of the guild itself changed.
    EXPECT_FALSE(post->IsChangeText());
}

TEST_F(GuildDialogsFlow, AKindWithoutItsRecordIsLoggedAndStillOpensAndCloses)
{
    StartInGuild();
    // Must exist before the dialog opens, because the message is logged while it opens. It stays
    // in force until the test ends.
    const ExpectedErrors logged("The GuildTextFieldType given is not valid or not registered");
    const auto unknown = New<TownGuildTextFieldDialogProperties>();
    // A bare number instead of a GuildTextFieldType, to reach the branch where the lookup of the
    // kind finds no record.
    unknown->SetTextFieldType(7);
    game.Open(ViewNames::TownGuildTextField, unknown);
    game.Back();
    EXPECT_NE(game.TopView(), ViewNames::TownGuildTextField);
}

TEST_F(GuildDialogsFlow, TheSortDialogsChoiceReordersTheIconsAndIsKept)
{
    // The town alone is enough here: the icon list opens without the guild's information.
    game.StartInTown();
    game.Open(ViewNames::TownGuildIconSelectDialog, New<GuildIconSelectDialogProperties>());
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Morning Star") << "newest first, then by reading";
    game.Tap("sortButton.sortButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildIconSortDialog);
    // The choices take effect with the primary button, which closes the sort dialog and returns to
    // the icon list beneath it.
    game.Tap("Name").Tap("Ascending").Tap("primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildIconSelectDialog);
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Clover");
    EXPECT_EQ(game.TextOf("sortButton"), "Name");

    // The choice must also reach the shared manager, under the sort dialog's name, and not just
    // the list on screen.
    const Ref<SortData> stored =
        ComponentLocator::Get<SortFilterDataManager>()->GetSortData("TownGuildIconSortDialog", false, 0);
    EXPECT_EQ(stored->SortType(), 1);
    EXPECT_TRUE(stored->IsAscending());
}

TEST_F(GuildDialogsFlow, ClosingTheLeaveDialogPopsItAloneAndLeavingReturnsIsLeaved)
{
    StartInGuild();
    const auto mounted = New<GuildLeaveProperties>();
    // With this flag the dialog's controls are found under "mountDialog"; without it they are
    // under "uniqueDialog", as in the test of the vanished guild further down.
    mounted->SetIsMountDialog(true);
    const auto closed = Push(ViewNames::TownGuildLeaveDialog, mounted);
    EXPECT_FALSE(game.FindOrNull("uniqueDialog"));
    game.Back();
    EXPECT_TRUE(closed->isPopped);
    // Compares the runtime class, so a PopGuildLeaveProperties saying "not left" would fail here:
    // closing has to return the bare base class.
    EXPECT_EQ(closed->type, typeid(Properties)) << "nothing comes back";

    const auto left = Push<PopGuildLeaveProperties>(ViewNames::TownGuildLeaveDialog, mounted);
    game.Tap("mountDialog.primaryButton");
    EXPECT_EQ(server.Requests("/api/guild/leave").size(), 1u);
    EXPECT_TRUE(left->result.IsLeaved());
    EXPECT_FALSE(Guild().IsGuildJoined());
    // Leaving goes all the way to the town's home, whereas closing pops the dialog alone.
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(GuildDialogsFlow, PurgingRemovesTheMemberAndOneWhoHasLeftAlreadyToo)
{
    StartInGuild();
    // The purge takes its member out of Guild().Members, so that list has to be loaded first.
    QueueRequest(GuildMembersRequest{});
    game.Settle();
    ASSERT_EQ(Guild().Members->size(), 4u);

    // Opens the dialog for one member and returns the answer still pending. The caller decides
    // whether to confirm or to go back.
    const auto purge = [&](std::string_view playerId, std::string_view name) {
        const auto member = New<GuildPurgeProperties>();
        member->SetPlayerId(std::string(playerId));
        member->SetWorldId(1);
        member->SetPlayerName(std::string(name));
        member->SetIsMountDialog(true);
        return Push<PopGuildPurgeProperties>(ViewNames::TownGuildPurge, member);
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
    // Four members less Tomo. The list shrinks in the entity itself, with no new fetch of the
    // members.
    EXPECT_EQ(Guild().Members->size(), 3u);

    // The stand-in has no Tomo any more, and says she is not in the guild: the dialog takes that as done.
    const auto again = purge("player-tomo", "Tomo");
    // Puts Tomo back into the client's list alone, making it 4 again. Without this row there would
    // be nothing to remove, and the size of 3 below would prove nothing.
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
    // She still belongs to a guild, so this attempt is meant to be refused. The type of the answer
    // is checked once its box is closed.
    const auto refused = Push(ViewNames::TownGuildCreate);
    Enter("nameInputField", "Moonlit Stage Revue");
    EXPECT_EQ(game.TextOf("nameInputField"), "Moonlit Stage Re") << "cut at sixteen, the longest of the sample's names";
    game.Tap("primaryButton");
    // Closes the error's own box, which lies over the dialog's "Can't found a guild".
    game.Tap("Back");
    ASSERT_TRUE(game.Shows("Can't found a guild"));
    game.Tap("Close");
    EXPECT_EQ(refused->type, typeid(PopGuildAlreadyJoinedProperties));

    // Leaves by a direct request, as the leave dialog has its own test. From here on she may found
    // a guild.
    QueueRequest(GuildLeaveRequest{});
    game.Settle();
    // Founding costs 300, so 299 leaves her one coin short, and 1 is the count the shortage dialog
    // must carry.
    HoldCoins(299);
    Push(ViewNames::TownGuildCreate);
    Enter("nameInputField", "   ");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());
    Enter("nameInputField", "Moonlit");
    game.Tap("primaryButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonShortageDialog);
    EXPECT_EQ(PropertiesAs<CommonShortageDialogProperties>(ViewDirector::Current().TopView()->Properties)
                  ->ShortageCoinCount(),
              1);
    // Returns to the create dialog with its text intact: "Moonlit" is sent further down without
    // being typed again.
    game.Back();
    // The count is still the one request from the refused attempt, so the missing coin was noticed
    // before anything was sent.
    EXPECT_TRUE(server.Requests("/api/guild/create").size() == 1u) << "only the refused one";

    // The pick is Clover, which the newest-first order and the pick's lead put first on the way back in.
    HoldCoins(300);
    game.Tap("changeIconButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildIconSelectDialog);
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Morning Star") << "the preselected icon leads";
    EXPECT_FALSE(game.Shows("Farewell Wing")) << "every guild's from the start, but its member has graduated";
    // The pick belongs to the icon and not to the row. Clover is picked in row 2, the changed
    // order moves it to row 0, and it is still what the primary button hands back.
    game.Tap("gridScroll[2]");
    game.Tap("sortButton.orderButton");
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Clover");
    game.Tap("primaryButton");
    EXPECT_EQ(game.TextOf("iconNameText"), "Clover");
    // The same label twice for two dialogs: the first press confirmed the icon and closed its
    // list, this one founds the guild.
    game.Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/create"), JsonValue::Parse(R"({"icon_id": 3, "name": "Moonlit"})"));
    EXPECT_TRUE(Guild().IsGuildJoined());
    EXPECT_TRUE(Guild().Guild->IsAdmin());
    QueueRequest(GuildMembersRequest{});
    game.Settle();
    EXPECT_EQ(Guild().Members->size(), 1u) << "a guild of one";
    // The 300 was written by hand on the client. Any other total shows that the answer's value
    // replaced it.
    EXPECT_NE(EntityRepository::Get<PlayerEntity>()->Coin->Total(), 300) << "the answer's coins were applied";
}

TEST_F(GuildDialogsFlow, TheAdminAcceptsTheSecondRequestAndRejectsAnotherWhileADeputyOnlyLooks)
{
    StartInGuild();
    // Only the client's entity changes role, so the disabled button below is the dialog's own
    // doing and not a refusal by the server.
    Guild().Guild->role = ToInt(GuildMemberRoleType::sub_admin);
    game.Open(ViewNames::TownGuildRequestUserList);
    EXPECT_FALSE(game.Find<CommonPushButton>("gridScroll[0].acceptButton")->IsInteractable());
    game.Back();

    // Set while the dialog is closed, so that it opens anew with the admin's rights.
    Guild().Guild->role = ToInt(GuildMemberRoleType::admin);
    game.Open(ViewNames::TownGuildRequestUserList);
    EXPECT_EQ(game.TextOf("gridScroll[1].nameText"), "Mao");
    // Taken first so that the check after the answer holds however often the openings above
    // fetched the list.
    const size_t fetched = server.Requests("/api/guild/join_request/list").size();
    game.Tap("gridScroll[1].acceptButton");
    // The body carries the request's own id, 2, and not the row index, 1.
    EXPECT_EQ(server.LastBody("/api/guild/join_request/accept"), JsonValue::Parse(R"({"join_request_id": 2})"));
    EXPECT_EQ(server.Requests("/api/guild/join_request/list").size(), fetched + 1) << "fetched again after the answer";
    EXPECT_TRUE(Guild().IsNeedRequestGuildInfo);
    // Mao's request has gone from the new list, so the third moves up into row 1.
    EXPECT_EQ(game.TextOf("gridScroll[1].nameText"), "Ran");

    // The same row twice: of three requests two are left, and once the first is rejected the other
    // moves up to row 0. Two taps therefore empty the list.
    game.Tap("gridScroll[0].rejectButton").Tap("gridScroll[0].rejectButton");
    EXPECT_TRUE(game.Shows("Nobody is waiting to join."));
    EXPECT_EQ(Guild().JoinRequestCount, 0);
    QueueRequest(GuildMembersRequest{});
    game.Settle();
    // The four members and Mao. The two rejected requests add nobody.
    EXPECT_EQ(Guild().Members->size(), 5u) << "Mao joined";
}

TEST_F(GuildDialogsFlow, AFailedFirstListClosesItsHiddenDialog)
{
    StartInGuild();
    for (const std::string_view view :
         {ViewNames::TownGuildRequestUserList, ViewNames::TownGuildTourMessageSettingDialog}) {
        SCOPED_TRACE(view);
        // Each dialog loads its first list from its own path, and the failure has to be set on
        // that one.
        const std::string path = view == ViewNames::TownGuildRequestUserList ? "/api/guild/join_request/list"
                                                                             : "/api/guild/gvg/notification/list";
        // Set before opening, since the list is asked for as the dialog opens.
        server.FailNext(path, 400, "Orvel.Guild.TargetMemberNotSameGuildError");
        game.Open(view);
        EXPECT_NE(game.TopView(), view);
    }
}

TEST_F(GuildDialogsFlow, AMemberSeesTheSettingsButMayOnlyOpenTheRequests)
{
    StartInGuild();
    Guild().Guild->role = ToInt(GuildMemberRoleType::member);
    game.Open(ViewNames::TownGuildAdmin);
    for (const char* button : {"termsButton", "inviteMessageButton", "guildMessageButton", "postMessageButton",
                               "tourMessageButton", "iconChangeButton", "guildNameButton"})
        EXPECT_FALSE(game.Find<CommonPushButton>(button)->IsInteractable()) << button;
    EXPECT_FALSE(game.FindOrNull("requestListBadge")) << "only the admin has the badge";
    game.Tap("requestListButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildRequestUserList);
}

TEST_F(GuildDialogsFlow, TheAdminSeesEachChangeOnTheWayBackAndAnIconOnlyWhenChanged)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildAdmin);
    EXPECT_TRUE(game.Shows("3 waiting"));
    game.Tap("guildMessageButton");
    game.Back();
    // Going back without an edit must leave the message as it was.
    EXPECT_TRUE(game.Shows("Raid twice a day, and have fun."));

    game.Tap("guildMessageButton");
    Enter("textField", "Raid three times a day");
    game.Tap("primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildAdmin);
    EXPECT_TRUE(game.Shows("Raid three times a day"));

    game.Tap("termsButton");
    game.Tap("approveRadioButton");
    Enter("inputField", "1200");
    game.Tap("primaryButton");
    // Both terms show in one text: "Anyone" because approval was switched off, and 1200 written
    // with its separator.
    EXPECT_TRUE(game.Shows("Anyone with deck power 1,200 or more"));

    game.Tap("iconChangeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildIconSelectDialog);
    EXPECT_EQ(server.Requests("/api/guild/icon/list").size(), 1u);
    // The emblem of a member who has graduated comes after the current members', whichever way they are ordered.
    EXPECT_EQ(game.TextOf("gridScroll[3].nameText"), "Farewell Wing");
    game.Tap("sortButton.orderButton");
    EXPECT_EQ(game.TextOf("gridScroll[3].nameText"), "Farewell Wing");
    // A second tap restores the first order, so that row 2 below is the same icon as before the
    // check.
    game.Tap("sortButton.orderButton");
    game.Tap("primaryButton");
    EXPECT_TRUE(server.Requests("/api/guild/icon/change").empty()) << "the icon it has already";
    // Row 2 is the icon with id 3, unlike the guild's present one, so this time a request goes
    // out.
    game.Tap("iconChangeButton").Tap("gridScroll[2]").Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/icon/change"), JsonValue::Parse(R"({"icon_id": 3})"));
    EXPECT_EQ(Guild().GuildInfo->icon_id, 3);
}

TEST_F(GuildDialogsFlow, TheWaitingCountFollowsTheListOnTheWayBack)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildAdmin);
    EXPECT_TRUE(game.Shows("3 waiting"));
    // One more asks after the guild's page was read: the list holds four, and so does the count once it was seen.
    server.EditDocument("/api/guild/join_request/list", [](JsonValue& list) {
        JsonValue::Array& requests = list["join_requests"].Items();
        // A copy and not a reference: push_back may move the array's elements, which would leave a
        // reference to the last one dangling.
        JsonValue added = requests.back();
        // Needs an id of its own to be a fourth request instead of a repeat of the third.
        added["join_request_id"] = 99;
        requests.push_back(added);
    });
    game.Tap("requestListButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildRequestUserList);
    EXPECT_EQ(Guild().JoinRequestCount, 4);
    // The admin dialog was open all along with "3 waiting", so it has to read the count again when
    // it comes back on top.
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildAdmin);
    EXPECT_TRUE(game.Shows("4 waiting"));
}

TEST_F(GuildDialogsFlow, TourNoticesSwitchedOffAreSentAndComeBackOff)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildTourMessageSettingDialog);
    // The body lists the kinds that are switched off. Two toggles turned off give [1, 2], and
    // turning both on again gives an empty array, not a missing one.
    game.Tap("gridScroll[0].toggleButton").Tap("gridScroll[1].toggleButton").Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/gvg/notification/update"),
              JsonValue::Parse(R"({"inactivating_tour_message_types": [1, 2]})"));

    game.Open(ViewNames::TownGuildTourMessageSettingDialog);
    // The dialog was closed and opened anew, so the state shown comes from what was saved.
    EXPECT_FALSE(game.Find<CommonPushButton>("gridScroll[0].toggleButton")->IsOn());
    game.Tap("gridScroll[0].toggleButton").Tap("gridScroll[1].toggleButton").Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/guild/gvg/notification/update"),
              JsonValue::Parse(R"({"inactivating_tour_message_types": []})"));
}

TEST_F(GuildDialogsFlow, MembersAreListedByRoleAndAPurgeShowsOnTheWayBackWithoutARequest)
{
    StartInGuild();
    server.EditDocument("/api/guild/members", [](JsonValue& members) {
        // Roles 2, 3, 1, 3 as the server sends them.
        const JsonValue::Array list = members["guild_members"].Items();
        // `list` is a copy because this assignment overwrites the array it came from. The rows are
        // served as Mika, Tomo, Producer, Haru and must show as Producer, Mika, Tomo, Haru: by
        // role, and within role 3 in the order served.
        members["guild_members"] = JsonValue::Array{list[1], list[2], list[0], list[3]};
    });
    game.Open(ViewNames::TownGuildMemberInformationDialog);
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Producer");
    EXPECT_EQ(game.TextOf("gridScroll[1].nameText"), "Mika");
    EXPECT_EQ(game.TextOf("gridScroll[2].nameText"), "Tomo");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "the admin leads three others";

    const auto member = New<GuildPurgeProperties>();
    member->SetPlayerId("player-mika");
    member->SetWorldId(1);
    member->SetPlayerName("Mika");
    member->SetIsMountDialog(true);
    game.Open(ViewNames::TownGuildPurge, member);
    game.Tap("mountDialog.primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildMemberInformationDialog);
    // Still the one fetch from the opening: the purged row vanishes because the list is drawn
    // again from the shared entity.
    EXPECT_EQ(server.Requests("/api/guild/members").size(), 1u);
    EXPECT_EQ(game.TextOf("gridScroll[1].nameText"), "Tomo");
    EXPECT_EQ(game.TextOf("gridScroll[2].nameText"), "Haru");
    // Row 2 was Tomo's before the purge. After the rows moved up it must load Haru's picture and
    // not keep the earlier one.
    EXPECT_EQ(game.Find<UITextureLoader>("gridScroll[2].playerIcon")->CurrentCallPath(),
              ResourcePaths::Format(PathType::ProfileThumbnails, 13))
        << "her icon is of Kasumi, who has graduated";
}

// A tap anywhere on a member's row opens her profile, as a tap on her icon does, once for each tap.
TEST_F(GuildDialogsFlow, AMembersRowOpensHerProfileAsHerIconDoes)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildMemberInformationDialog);
    ASSERT_EQ(game.TextOf("gridScroll[1].nameText"), "Mika");
    for (const std::string_view part :
         {"gridScroll[1].nameText", "gridScroll[1].totalPowerText", "gridScroll[1].profileThumbnail"}) {
        SCOPED_TRACE(part);
        // Counted anew for each part, since requests add up over the loop. Exactly one more also
        // rules out the row and the thumbnail inside it both answering the same tap.
        const size_t asked = server.Requests("/api/player/detail").size();
        game.Tap(part).UntilView(ViewNames::TownOtherPlayerProfile);
        EXPECT_EQ(server.Requests("/api/player/detail").size(), asked + 1);
        EXPECT_EQ(server.LastBody("/api/player/detail")["player_id"].String(), "player-mika");
        EXPECT_TRUE(game.Shows("99,600")) << "her power, as her row shows it";
        // Waits for the list to be on top again; the next part can only be tapped there.
        game.Back().UntilView(ViewNames::TownGuildMemberInformationDialog);
    }
}

TEST_F(GuildDialogsFlow, ALoneAdminLeavesFromTheMemberList)
{
    StartInGuild();
    server.EditDocument("/api/guild/members", [](JsonValue& members) {
        // Keeps the first record, the admin's own, so that she is the list's one member.
        members["guild_members"] = JsonValue::Array{members["guild_members"].At(0)};
    });
    game.Open(ViewNames::TownGuildMemberInformationDialog);
    // The counterpart of the test above, where the same button is off because three others remain.
    ASSERT_TRUE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "she leads no one";
    game.Tap("primaryButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildLeaveDialog);
    game.Tap("mountDialog.primaryButton");
    EXPECT_EQ(server.Requests("/api/guild/leave").size(), 1u);
    EXPECT_FALSE(Guild().IsGuildJoined());
}

TEST_F(GuildDialogsFlow, ADeputyMayLeaveOnceTheMembersHaveCome)
{
    StartInGuild();
    // The served members stay as they are, three others included. They hold back an admin, but not
    // a deputy.
    Guild().Guild->role = ToInt(GuildMemberRoleType::sub_admin);
    game.Open(ViewNames::TownGuildMemberInformationDialog);
    EXPECT_TRUE(game.Find<CommonPushButton>("primaryButton")->IsInteractable());
    game.Tap("primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildLeaveDialog);
}

TEST_F(GuildDialogsFlow, EachDialogThatFindsTheGuildGoneForgetsItShowsTheBoxAndReturnsPurged)
{
    struct Case {
        std::string_view view;
        std::string path;
        /// What sends the request, once the dialog stands.
        std::string_view confirm;
    };
    // An empty `confirm` means that the dialog sends its request by itself on opening; the leave
    // dialog sends only when its button is pressed.
    const Case cases[] = {
        {ViewNames::TownGuildLeaveDialog, "/api/guild/leave", "uniqueDialog.primaryButton"},
        {ViewNames::TownGuildRequestUserList, "/api/guild/join_request/list", ""},
        {ViewNames::TownGuildMemberInformationDialog, "/api/guild/members", ""},
    };
    game.StartInTown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Repeated in each round because the round before made the client forget the guild.
        // Without it the later dialogs would start with no guild to lose.
        QueueRequest(GuildInfoRequest{});
        game.Settle();
        ASSERT_TRUE(Guild().IsGuildJoined());
        // Comes before the push, as two of the three requests go out while the view opens.
        server.FailNext(c.path, 400, "Orvel.Guild.GuildNotFoundError");
        // Only the leave dialog is given properties. Its mount flag is left unset, which is why
        // its button is tapped under "uniqueDialog".
        const auto answer =
            Push(c.view, c.view == ViewNames::TownGuildLeaveDialog ? New<GuildLeaveProperties>() : nullptr);
        if (!c.confirm.empty())
            game.Tap(c.confirm);
        EXPECT_FALSE(Guild().IsGuildJoined()) << "forgotten before the box";
        // The error's own box stands over the dialog's.
        game.Tap("Back");
        ASSERT_TRUE(game.Shows("You are no longer a member of this guild."));
        game.Tap("Close");
        EXPECT_EQ(answer->type, typeid(PopGuildPurgedProperties));
        EXPECT_NE(game.TopView(), c.view);
    }
}

TEST_F(GuildDialogsFlow, GiftsGoToOneMemberThenToAllAndAnEmptyListSendsNothing)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildGiftDialog);
    EXPECT_TRUE(game.Shows("Gold ×3,000")) << "the campaign's gift of the day";
    EXPECT_TRUE(game.Find("goLimit")->IsActiveSelf());
    EXPECT_TRUE(game.Find("sendTabBadge")->IsActiveSelf());
    // Mika, Tomo and Haru can be sent to, so row 1 is Tomo. Once she is served Haru takes her row,
    // and two are left for "Send to all".
    game.Tap("sendGridScroll[1].sendButton");
    EXPECT_EQ(server.LastBody("/api/guild/gift/send")["target_guild_members"].Items().size(), 1u);
    EXPECT_EQ(server.LastBody("/api/guild/gift/send")["target_guild_members"].At(0)["player_id"].String(),
              "player-tomo");
    EXPECT_TRUE(game.Toasted("Your gift is on its way."));
    EXPECT_EQ(game.TextOf("sendGridScroll[1].nameText"), "Haru");

    // A toast of the dialog's waits for the one before to end.
    game.Until([&] { return !IsShowingToast(); }, "the toast to end", 10).Tap("Send to all");
    EXPECT_EQ(server.LastBody("/api/guild/gift/send")["target_guild_members"].Items().size(), 2u);
    EXPECT_TRUE(game.Toasted("Your gifts are on their way."));
    EXPECT_EQ(game.TextOf("sendEmptyMessage"), "There is nobody to send a gift to.");
    EXPECT_FALSE(game.FindOrNull("sendTabBadge"));

    game.Until([&] { return !IsShowingToast(); }, "the toast to end", 10).Tap("Send to all");
    // One request for Tomo and one for the two others. The third press finds the list empty and
    // sends nothing.
    EXPECT_EQ(server.Requests("/api/guild/gift/send").size(), 2u);
    EXPECT_TRUE(IsShowingToast()) << "the list's own empty message, told again";
}

// Each tab tells its empty list in the words of its bulk button's toast, so that one case reads as one text.
TEST_F(GuildDialogsFlow, InAGuildOfOneEachTabTellsItsEmptyListAsItsToastDoes)
{
    StartInGuild();
    LeaveHerAloneInTheGuild();
    // Rows and count are emptied together, so that the served document agrees with itself.
    server.EditDocument("/api/guild/gift/receive/list", [](JsonValue& list) {
        list["receive_gifts"] = JsonValue::Array{};
        list["receive_gifts_count"] = 0;
    });
    game.Open(ViewNames::TownGuildGiftDialog);
    // The opening tab follows what there is to do: the receive tab when gifts wait and nobody can
    // be sent one, the send tab when both lists are empty.
    EXPECT_TRUE(game.Shows("Send to all")) << "nothing to receive either, so it opens on the send tab";
    EXPECT_EQ(game.TextOf("sendEmptyMessage"), "There is nobody to send a gift to.")
        << "she has sent nothing: nobody has had a gift from her";

    game.Tap("Receive");
    EXPECT_TRUE(game.Shows("Receive all"));
    EXPECT_EQ(game.TextOf("receiveEmptyMessage"), "There are no gifts to receive.");
    game.Tap("Receive all");
    EXPECT_TRUE(IsShowingToast());
    EXPECT_TRUE(server.Requests("/api/guild/gift/receive").empty());
}

// The gift dialog's exchange opens on the guild's own menu, which trades the guild medals that her offerings to the
// flower stands earned.
TEST_F(GuildDialogsFlow, TheGiftsExchangeOpensOnTheGuildExchangeWhichTradesHerGuildMedals)
{
    constexpr int GuildMedal = 8;
    constexpr int FestivalPass = 14;
    StartInGuild();
    game.Open(ViewNames::TownGuildGiftDialog);
    game.Tap("shopButton").UntilView(ViewNames::TownShopTop);
    EXPECT_TRUE(game.Shows("Trade the medals from your guild's flower stands."));
    game.Tap("exchangeItemButton").UntilView(ViewNames::CommonExchangeItems);
    EXPECT_TRUE(game.Shows("Guild Medal"));
    game.Tap("closeButton").UntilView(ViewNames::TownShopTop);

    // Both holdings are read before the trade, so the checks compare differences and not the
    // sample's own amounts.
    const int64_t medals = ToPossession(ItemType::medal, GuildMedal);
    const int64_t passes = ToPossession(ItemType::consumable_item, FestivalPass);
    // The trade costs 30 medals. With fewer, the steps below could not go through, so the test
    // stops here.
    ASSERT_GE(medals, 30);
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    game.Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog);
    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_EQ(ToPossession(ItemType::medal, GuildMedal), medals - 30);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, FestivalPass), passes + 1);
    // The offer is limited to three, and this trade used one.
    EXPECT_TRUE(game.Shows("2 of 3 left"));
}

TEST_F(GuildDialogsFlow, TheSecondPageSkipsItsRepeatAndReceivingAllTakesTheFirstFifty)
{
    StartInGuild();
    LeaveHerAloneInTheGuild();
    game.Open(ViewNames::TownGuildGiftDialog);
    EXPECT_TRUE(game.Shows("Receive all")) << "nobody to send to, so it opens on the gifts";
    EXPECT_EQ(server.LastBody("/api/guild/gift/receive/list")["offset"].Int(), 0);

    // Scrolls until the second page is asked for. The bound of ten turns a page that never loads
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 10 && server.Requests("/api/guild/gift/receive/list").size() < 2; ++i)
        game.Wheel("receiveGridScroll", -30);
    ASSERT_EQ(server.Requests("/api/guild/gift/receive/list").size(), 2u);
    EXPECT_EQ(server.LastBody("/api/guild/gift/receive/list")["offset"].Int(), 30);
    EXPECT_EQ(game.TextOf("receiveGridScroll[0].nameText"), "Mika") << "back at the top";

    game.Tap("Receive all");
    // Kept in a variable because `ids` below refers into it; a reference into a temporary would
    // dangle.
    const JsonValue sent = server.LastBody("/api/guild/gift/receive");
    const JsonValue::Array& ids = sent["target_receive_gift_ids"].Items();
    ASSERT_EQ(ids.size(), 50u) << "55 loaded once each, of which the setting allows 50";
    EXPECT_EQ(ids.front().Int(), 1);
    // With the ids running from 1, a repeated row kept in the list would take one of the fifty
    // places, and the last id sent would be below 50.
    EXPECT_EQ(ids.back().Int(), 50);
    EXPECT_TRUE(game.Shows("You received 50 gifts"));
    // 55 loaded less 50 received leaves five.
    EXPECT_EQ(game.TextOf("receiveGridScroll[0].nameText"), "Haru") << "the answer's five take the list's place";
}

TEST_F(GuildDialogsFlow, AMemberWhoCanNoLongerBeSentToReloadsTheMembers)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildGiftDialog);
    server.FailNext("/api/guild/gift/send", 400, "Orvel.Guild.TargetNotInGuildError");
    game.Tap("sendGridScroll[0].sendButton");
    EXPECT_TRUE(game.Toasted("Some members can no longer be sent a gift."));
    // One fetch from the opening and one after the refusal.
    EXPECT_EQ(server.Requests("/api/guild/gift/send/list").size(), 2u);
    // The failed request gave nothing, so Mika is still waiting in the first row.
    EXPECT_EQ(game.TextOf("sendGridScroll[0].nameText"), "Mika");
}

// "Receive all" pressed while a gift's claim is out would claim that gift again.
TEST_F(GuildDialogsFlow, APressDuringAGiftsClaimAsksNothingMore)
{
    StartInGuild();
    // With nobody to send to, the dialog opens on the receive tab, where both buttons of the check
    // below are.
    LeaveHerAloneInTheGuild();
    game.Open(ViewNames::TownGuildGiftDialog);
    EXPECT_EQ(ClaimsOfAPressDuringAClaim(game, server, "/api/guild/gift/receive", "receiveGridScroll[0].receiveButton",
                                         "Receive all"),
              1u);
}

TEST_F(GuildDialogsFlow, AGiftThatHasGoneIsToldAndTheListLoadedAgain)
{
    StartInGuild();
    LeaveHerAloneInTheGuild();
    game.Open(ViewNames::TownGuildGiftDialog);
    // Set after the dialog has its list, so that the row is there to be tapped and only the claim
    // fails.
    server.FailNext("/api/guild/gift/receive", 400, "Orvel.Guild.ReceiveGiftNotFoundError");
    game.Tap("receiveGridScroll[0].receiveButton");
    EXPECT_TRUE(game.Toasted("That gift can no longer be received."));
    EXPECT_EQ(server.LastBody("/api/guild/gift/receive/list")["offset"].Int(), 0) << "from the first page again";

    game.Until([&] { return !IsShowingToast(); }, "the toast to end", 10).Tap("receiveGridScroll[0].receiveButton");
    // The failure was set for one request only, so gift 1 is in the reloaded list and can be
    // claimed after all.
    EXPECT_EQ(server.LastBody("/api/guild/gift/receive"), JsonValue::Parse(R"({"target_receive_gift_ids": [1]})"));
    EXPECT_TRUE(game.Shows("You received 1 gift"));
    // The claimed gift was Mika's, and the next one has moved up.
    EXPECT_EQ(game.TextOf("receiveGridScroll[0].nameText"), "Tomo");
}

} // namespace
} // namespace Orvel::Guild
