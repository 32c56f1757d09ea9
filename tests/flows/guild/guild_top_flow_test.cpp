#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/system/server_date_time.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "messages/suppress_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/screen_transition.h"

#include <functional>
#include <set>

namespace Orvel {
namespace {

void SetGuildOnServer(StandIn::ApiServer& server, int guildId)
{
    server.EditDocument("shared/guild/role", [guildId](JsonValue& membership) { membership["guild_id"] = guildId; });
}

bool IsShown(const GameDriver& game, std::string_view target)
{
    return static_cast<bool>(game.FindOrNull(target));
}

/// The screen's own boxes close by their back button, and the box of the failed request by its first.
void CloseBoxes(GameDriver& game)
{
    while (game.TopView() == ViewNames::CommonDialog)
        game.Tap(IsShown(game, "primaryButton") ? "primaryButton" : "backButton").Settle();
}

/// A player with no guild: the suggestions, the search, and the two ways in.
class GuildFlow : public GameFlow {
public:
    GuildFlow() { SetGuildOnServer(server, 0); }

    void OpenTop() { game.Open(ViewNames::TownGuildTop); }
    void Search(std::string_view text) { game.Type("searchField", text).TapEmptySpace().Tap("searchButton"); }
};

TEST_F(GuildFlow, SuggestionsComeAfreshAndTheSearchTakesOnlyDigits)
{
    OpenTop();
    EXPECT_TRUE(server.LastBody("/api/guild/list")["exclude_ids"].IsNull()) << "nothing to exclude on the first load";
    EXPECT_TRUE(game.Shows("Moonlit Parade"));
    EXPECT_TRUE(IsShown(game, "guildScroll[2].requestedMarker")) << "Velvet Encore was asked already";
    EXPECT_FALSE(IsShown(game, "guildScroll[2].joinButton"));

    game.Tap("refreshButton");
    EXPECT_EQ(server.LastBody("/api/guild/list")["exclude_ids"], JsonValue::Parse("[2, 3, 4]"));
    EXPECT_TRUE(game.Shows("Sunny Side Up"));
    EXPECT_FALSE(game.Shows("Moonlit Parade"));

    {
        const ExpectedErrors notANumber("Enter a number : aurora");
        Search("aurora");
        EXPECT_EQ(notANumber.Count(), 1u);
    }
    EXPECT_EQ(server.Requests("/api/guild/detail").size(), 0u);
    Search("00042");
    game.UntilView(ViewNames::TownGuildInformationDialog);
    EXPECT_EQ(server.LastBody("/api/guild/detail")["guild_id"].Int(), 42);
    EXPECT_TRUE(game.Shows("Aurora Stage"));
    // The leader, then the sub-leader, then the members, who keep the server's order.
    const std::vector<std::string> names{game.TextOf("gridScroll[0].nameText"), game.TextOf("gridScroll[1].nameText"),
                                         game.TextOf("gridScroll[2].nameText"), game.TextOf("gridScroll[3].nameText")};
    EXPECT_EQ(names, (std::vector<std::string>{"Asuka", "Fumi", "Chika", "Iroha"}));
    EXPECT_FALSE(IsShown(game, "commonLock"));
    EXPECT_TRUE(game.Find<CommonPushButton>("dialog.primaryButton")->IsInteractable());
}

TEST_F(GuildFlow, BelowRankTwelveTheGuildIsLocked)
{
    // With the EXP of no higher rank, which the sign-in would otherwise catch her rank up to.
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 11;
        player["exp"] = 0;
    });
    OpenTop();
    Search("42");
    game.UntilView(ViewNames::TownGuildInformationDialog);
    EXPECT_TRUE(IsShown(game, "commonLock"));
    EXPECT_TRUE(game.Shows("Rank 12"));
    EXPECT_FALSE(game.Find<CommonPushButton>("dialog.primaryButton")->IsInteractable());
}

TEST_F(GuildFlow, AGuildWithoutApprovalTakesThePlayerInAtOnce)
{
    OpenTop();
    game.Tap("guildScroll[1].joinButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Welcome to Clover Club!"));
    game.Tap("backButton").UntilView(ViewNames::TownGuildTop).Settle();
    EXPECT_TRUE(IsShown(game, "joinedParts"));
    EXPECT_FALSE(IsShown(game, "noJoinedParts"));
    EXPECT_EQ(server.Requests("/api/guild/info").size(), 1u);
    EXPECT_EQ(EntityRepository::Get<GuildEntity>()->Guild->guild_id, 3);
}

TEST_F(GuildFlow, AGuildWithApprovalMarksTheRequestAndTheDialogStays)
{
    OpenTop();
    game.Tap("guildScroll[0].joinButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You asked to join Moonlit Parade."));
    game.Tap("backButton").UntilView(ViewNames::TownGuildTop);
    EXPECT_TRUE(IsShown(game, "guildScroll[0].requestedMarker"));
    EXPECT_TRUE(IsShown(game, "noJoinedParts"));

    // From its information dialog the request of another guild leaves the dialog open, its button spent.
    game.Tap("refreshButton");
    game.Tap("guildScroll[0].guildThumbnail").UntilView(ViewNames::TownGuildInformationDialog);
    EXPECT_TRUE(game.Shows("Sunny Side Up"));
    server.EditDocument("shared/guild/directory",
                        [](JsonValue& world) { world["guilds"].At(3)["join_settings"]["is_request_required"] = true; });
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You asked to join Sunny Side Up."));
    game.Tap("backButton").UntilView(ViewNames::TownGuildInformationDialog);
    const auto join = game.Find<CommonPushButton>("dialog.primaryButton");
    EXPECT_EQ(join->LabelText(), "Requested");
    EXPECT_FALSE(join->IsInteractable());
}

TEST_F(GuildFlow, AGuildFoundByItsIdIsJoinedFromItsDialogAlone)
{
    OpenTop();
    Search("42");
    game.UntilView(ViewNames::TownGuildInformationDialog)
        .Tap("dialog.primaryButton")
        .UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Welcome to Aurora Stage!"));
    // Not among the suggestions, the guild gets no box from the top beneath.
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::CommonDialog; }), 1);
    game.Tap("backButton").UntilView(ViewNames::TownGuildTop).Settle();
    EXPECT_TRUE(IsShown(game, "joinedParts"));
    EXPECT_EQ(server.Requests("/api/guild/info").size(), 1u);
    EXPECT_TRUE(game.Shows("Aurora Stage"));
}

// A leader with a longer name than the sample's takes the room the dialog's block has left: the member count and the
// points stand within the block all the same, as they do on the wider guild top. Her name is drawn as large as the
// row's other values where it fits, and smaller only where it does not.
TEST_F(GuildFlow, TheInformationDialogKeepsItsFiguresWithinItsBlockWhateverTheLeadersName)
{
    const auto drawnSize = [&](std::string_view id) {
        const TextLayout& layout = game.Find<Text>(id)->Layout();
        return layout.lines.empty() ? 0.0f : layout.lines.front().fontSize;
    };
    OpenTop();
    for (const auto& [name, fits] : {std::pair{"Producer 2", true}, std::pair{"Producer of the Starry Night", false}}) {
        SCOPED_TRACE(name);
        server.EditDocument("shared/guild/people/asuka", [&](JsonValue& leader) { leader["name"] = name; });
        Search("42");
        game.UntilView(ViewNames::TownGuildInformationDialog).Settle();
        EXPECT_TRUE(game.Shows(name));
        const Rect block = ScreenRect(*game.Find("dialog.informationParts")->GetRectTransform());
        for (const std::string_view row : {"dialog.leaderRow", "dialog.memberRow", "dialog.pointRow"}) {
            const Rect rect = ScreenRect(*game.Find(row)->GetRectTransform());
            EXPECT_GE(rect.Min().x, block.Min().x) << row;
            EXPECT_LE(rect.Max().x, block.Max().x) << row << " runs out of the guild's block";
        }
        // The captions keep their size too, the leader's beside the others'.
        std::set<float> captions;
        for (const std::string_view row : {"dialog.leaderRow", "dialog.memberRow", "dialog.pointRow"})
            captions.insert(game.Find(row)->GetComponentsInChildren<Text>().front()->Layout().lines.front().fontSize);
        EXPECT_EQ(captions.size(), 1u);
        const float leader = drawnSize("dialog.leaderNameText");
        const float members = drawnSize("dialog.memberCountText");
        if (fits)
            EXPECT_EQ(leader, members) << "a name that fits is drawn as its neighbours are";
        else
            EXPECT_LT(leader, members);
        EXPECT_LE(ScreenRect(*game.Find("dialog.leaderNameText")->GetRectTransform()).Max().x,
                  ScreenRect(*game.Find("dialog.leaderRow")->GetRectTransform()).Max().x);
        game.Back().UntilView(ViewNames::TownGuildTop).Settle();
    }
}

TEST_F(GuildFlow, APlayerWhoJoinedElsewhereIsShownTheirGuild)
{
    OpenTop();
    SetGuildOnServer(server, 1);
    game.Tap("guildScroll[1].joinButton").UntilView(ViewNames::CommonDialog);
    CloseBoxes(game);
    EXPECT_EQ(server.Requests("/api/guild/info").size(), 1u);
    EXPECT_TRUE(IsShown(game, "joinedParts"));
    EXPECT_TRUE(game.Shows("Starlight Circle"));
}

TEST_F(GuildFlow, APlayerWhoJoinedElsewhereIsShownTheirGuildOnceASuggestionsInformationCloses)
{
    OpenTop();
    game.Tap("guildScroll[1].guildThumbnail").UntilView(ViewNames::TownGuildInformationDialog);
    SetGuildOnServer(server, 1);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonDialog);
    CloseBoxes(game);
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildInformationDialog);
    EXPECT_EQ(server.Requests("/api/guild/info").size(), 0u);
    game.Back().UntilView(ViewNames::TownGuildTop).Settle();
    EXPECT_EQ(server.Requests("/api/guild/info").size(), 1u);
    EXPECT_TRUE(IsShown(game, "joinedParts"));
    EXPECT_TRUE(game.Shows("Starlight Circle"));
}

/// A member of "Starlight Circle": what the guild's information brings, and its loss.
using GuildJoinedFlow = GameFlow;

TEST_F(GuildJoinedFlow, TheGuildsNewsPlaysInOrderWhileThePlayersOwnWaits)
{
    const auto& held = Record<PlayerRankUpSuppressMessage>();
    const auto& stills = Record<GetStillSuppressMessage>();
    const int64_t money = server.Document("shared/player")["money"].Long();
    game.Open(ViewNames::TownGuildTop);
    EXPECT_TRUE(IsShown(game, "resultPanel"));
    EXPECT_TRUE(game.Shows("2030/05/14 15:00 – 2030/05/21 14:59")) << "the period in the server's zone";
    for (const char* header : {"help", "menu"})
        EXPECT_ANY_THROW(game.PointOn(header)) << "the results cover the header's " << header;
    // The back key is the results' close button, which the guild under them waits for.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildTop);
    EXPECT_TRUE(game.Shows("184,500 pt")) << "a first press shows the whole count";
    game.Tap("resultPanel.skipButton");
    EXPECT_TRUE(game.Shows("184,500 pt")) << "a skip after it changes nothing";
    game.Back().Until([&] { return game.Shows("No rewards this time.") && game.Shows("9,400 pt"); },
                      "the guild's results");
    EXPECT_TRUE(game.Shows("No rewards this time."));
    EXPECT_TRUE(game.Shows("9,400 pt")) << "a guild in 48th place scored";
    game.Tap("resultPanel.closeButton").UntilView(ViewNames::TownGuildLoginBonus);
    EXPECT_FALSE(IsShown(game, "resultPanel"));
    EXPECT_TRUE(game.Shows("+120"));
    // The answer tells of no item: the bonus waits in the present box, and what the client counts stays what the server
    // holds, which its next purchase sends.
    const JsonValue coins = server.Document("shared/coin");
    EXPECT_EQ(ToPossession(ItemType::coin, 0),
              coins["free_coin"].Long() + coins["paid_coin"].Long() + coins["common_coin"].Long());
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), money);
    const JsonValue bonus = server.Document("shared/presents/no_deadline")["presents"].At(0);
    EXPECT_EQ(bonus["message"].String(), "Guild login bonus.");
    EXPECT_EQ(bonus["item_quantity"].Long(), 1) << "the last of the three, newest first";
    ASSERT_FALSE(held.empty());
    EXPECT_TRUE(held.back().IsSuppress);

    game.Back().UntilView(ViewNames::TownGuildTop);
    EXPECT_TRUE(game.Shows("Guild level up!"));
    const auto blurRoot = game.FindOrNull("rankUpEffect.blurRoot");
    EXPECT_TRUE(blurRoot && blurRoot->GetComponentInChildren<ScreenBlur>()) << "the level stands over a blurred guild";
    for (const char* header : {"help", "menu"})
        EXPECT_ANY_THROW(game.PointOn(header)) << "the level covers the header's " << header;
    game.Back().Settle();
    EXPECT_FALSE(game.Shows("Guild level up!")) << "the back key closes the level as a tap does";
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildTop);
    // A card borrowed for the third board went back to its owner while the player was away: told last, and marked
    // on the boards' button. The toast ends the chain too.
    EXPECT_TRUE(game.Toasted("A card you borrowed has gone back to its owner."));
    EXPECT_TRUE(IsShown(game, "groupLinksListBadge"));
    SavePicture("TownGuildTopReturnedCard");
    EXPECT_FALSE(held.back().IsSuppress);
    ASSERT_FALSE(stills.empty());
    EXPECT_FALSE(stills.back().IsSuppress);

    // It was the server's news once.
    game.Back().UntilView(ViewNames::TownHome);
    game.Open(ViewNames::TownGuildTop);
    EXPECT_FALSE(IsShown(game, "resultPanel"));
}

// The relay that runs through June tells its end on 1 July, over the month it ran: its panel's period is the event's
// own, from its first day to its last.
TEST_F(GuildJoinedFlow, TheRelaysResultsShowTheMonthItRan)
{
    server.EditDocument("shared/guild/news", [](JsonValue& news) { news.Remove("guild_event_rewards"); });
    // She has played since before it ended.
    game.Open(ViewNames::TownHome);
    server.SetGameTime({2030, 7, 1, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.Open(ViewNames::TownGuildTop);
    ASSERT_TRUE(IsShown(game, "resultPanel"));
    EXPECT_TRUE(game.Shows("2030/06/01 00:00 – 2030/06/30 23:59"));
    game.Back();
    EXPECT_TRUE(game.Shows("52,000 pt")) << "Starlight Circle's points in the relay, counted at once";
}

TEST_F(GuildJoinedFlow, ACardOpenedWhileAwayPlaysItsEffectThenItsItems)
{
    // Fragments sent by members opened card 6 meanwhile; the surplus of a card at its top level became coins.
    server.SetDocument("shared/guild/news", R"({"group_links_modifies": {
        "opened_player_group_links_cards": [
            {"group_links_card_id": 6, "level": 1, "fragment_quantity": 10, "open_at": "2026-12-28T20:00:00+09:00"}],
        "converted_items": [{"before_item_entity": {"type": 300, "id": 5, "quantity": 4},
                             "after_item_entity": {"type": 102, "id": 0, "quantity": 2000}}],
        "updated_items": [{"type": 300, "id": 6, "before_quantity": 3, "after_quantity": 10}]}})");
    const auto& stills = Record<GetStillSuppressMessage>();
    game.Open(ViewNames::TownGuildTop).UntilView(ViewNames::TownGroupLinksEffect);
    SavePicture("TownGuildTopOpenedCard");
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGroupLinksEffect) << "the back key waits for the effect";
    while (game.TopView() == ViewNames::TownGroupLinksEffect)
        game.TapEmptySpace();
    game.UntilView(ViewNames::CommonItemConvertDialog);
    SavePicture("TownGuildTopConvertedItems");
    game.Back().UntilView(ViewNames::CommonGetRewardDialog);
    SavePicture("TownGuildTopUpdatedItems");
    game.Back().UntilView(ViewNames::TownGuildTop).Settle();
    EXPECT_TRUE(IsShown(game, "giftBadge"));
    SavePicture("TownGuildTopAfterOpenedCard");
    ASSERT_FALSE(stills.empty());
    EXPECT_FALSE(stills.back().IsSuppress);
    EXPECT_NE(game.Back().TopView(), ViewNames::TownGuildTop) << "the chain has ended";
}

TEST_F(GuildJoinedFlow, ThePanelShowsItsBadgesAndTheGuildWar)
{
    server.SetDocument("shared/guild/news", "{}");
    game.Open(ViewNames::TownGuildTop);
    EXPECT_TRUE(IsShown(game, "giftBadge"));
    EXPECT_TRUE(IsShown(game, "adminBadge")) << "the leader has a request waiting";
    EXPECT_TRUE(IsShown(game, "participatingMarker"));
    EXPECT_FALSE(IsShown(game, "notParticipatingMarker"));
    EXPECT_TRUE(game.Shows("4/24"));
    EXPECT_TRUE(game.Shows("Offerings left today 1/10"));
}

// The page's Gifts badge tells gifts waiting to be received, as the guild's answer does. Someone still to send to
// lights the dialog's send tab alone: closing the dialog leaves the page's badge as the page, opened again, shows it.
TEST_F(GuildJoinedFlow, TheGiftsBadgeTellsGiftsToReceiveBeforeTheDialogAfterItAndOnTheNextVisit)
{
    server.SetDocument("shared/guild/news", "{}");
    const struct {
        bool isAnyGiftWaiting;
        const char* what;
    } cases[] = {
        {true, "members to send to and gifts to receive"},
        {false, "members to send to and nothing to receive"},
    };
    for (const auto& [isAnyGiftWaiting, what] : cases) {
        SCOPED_TRACE(what);
        if (!isAnyGiftWaiting)
            server.EditDocument("/api/guild/gift/receive/list", [](JsonValue& list) {
                list["receive_gifts"] = JsonValue::Array{};
                list["receive_gifts_count"] = 0;
            });
        game.Open(ViewNames::TownGuildTop);
        EXPECT_EQ(IsShown(game, "giftBadge"), isAnyGiftWaiting) << "on the page";
        game.Tap("giftButton").UntilView(ViewNames::TownGuildGiftDialog);
        EXPECT_TRUE(IsShown(game, "sendTabBadge"));
        EXPECT_EQ(IsShown(game, "receiveTabBadge"), isAnyGiftWaiting);
        game.Back().UntilView(ViewNames::TownGuildTop).Settle();
        EXPECT_EQ(IsShown(game, "giftBadge"), isAnyGiftWaiting) << "after the dialog";
        EXPECT_EQ(EntityRepository::Get<GuildEntity>()->HasGift, isAnyGiftWaiting);
        game.Back();
        ASSERT_NE(game.TopView(), ViewNames::TownGuildTop);
    }
    game.Open(ViewNames::TownGuildTop);
    EXPECT_FALSE(IsShown(game, "giftBadge")) << "the page opened again";
}

TEST_F(GuildJoinedFlow, AGuildThatIsGoneLeavesThePlayerOutside)
{
    server.SetDocument("shared/guild/news", "{}");
    game.StartInTown();
    EXPECT_TRUE(IsShown(game, "guild.badge")) << "a gift waits";
    SetGuildOnServer(server, 0);
    game.Open(ViewNames::TownGuildTop);
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That guild could not be found."));
    game.Tap("primaryButton");
    EXPECT_TRUE(game.Shows("You are no longer a member of this guild."));
    CloseBoxes(game);
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildTop);
    EXPECT_TRUE(IsShown(game, "noJoinedParts"));
    EXPECT_TRUE(game.Shows("Moonlit Parade"));
    EXPECT_FALSE(EntityRepository::Get<GuildEntity>()->IsGuildJoined());
    EXPECT_FALSE(IsShown(game, "guild.badge"));
}

TEST_F(GuildJoinedFlow, LeavingOrLosingTheGuildFromTheMemberListShowsTheGuildsToJoin)
{
    struct Road {
        std::string_view name;
        std::function<void(GameFlow&)> leave;
    };
    const Road roads[] = {
        {"she leaves, alone in it",
         [](GameFlow& flow) {
             flow.server.EditDocument("/api/guild/members", [](JsonValue& members) {
                 members["guild_members"] = JsonValue::Array{members["guild_members"].At(0)};
             });
             flow.game.Tap("memberButton").UntilView(ViewNames::TownGuildMemberInformationDialog);
             flow.game.Tap("primaryButton").UntilView(ViewNames::TownGuildLeaveDialog);
             flow.game.Tap("mountDialog.primaryButton");
         }},
        // The list's two boxes over it leave the hub under three views, which unloads it.
        {"the list finds the guild gone",
         [](GameFlow& flow) {
             flow.server.FailNext("/api/guild/members", 400, "Orvel.Guild.GuildNotFoundError");
             SetGuildOnServer(flow.server, 0);
             flow.game.Tap("memberButton");
             flow.game.Tap("Back");
             ASSERT_TRUE(flow.game.Shows("You are no longer a member of this guild."));
             flow.game.Tap("Close");
         }},
    };
    server.SetDocument("shared/guild/news", "{}");
    game.StartInTown();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        SetGuildOnServer(server, 1);
        QueueRequest(GuildInfoRequest{});
        game.Settle();
        ASSERT_TRUE(EntityRepository::Get<GuildEntity>()->IsGuildJoined());
        game.Open(ViewNames::TownGuildTop);
        ASSERT_TRUE(IsShown(game, "joinedParts"));
        const size_t lists = server.Requests("/api/guild/list").size();
        road.leave(*this);
        game.UntilView(ViewNames::TownGuildTop).Settle();
        EXPECT_FALSE(EntityRepository::Get<GuildEntity>()->IsGuildJoined());
        EXPECT_TRUE(IsShown(game, "noJoinedParts"));
        EXPECT_EQ(server.Requests("/api/guild/list").size(), lists + 1) << "the guilds to join are asked for";
        EXPECT_TRUE(game.Shows("Moonlit Parade"));
        game.Back();
        game.UntilView(ViewNames::TownHome);
    }
}

// Another device's deeds after her guild's page was read, a member gone and one more asking to join, read one way on
// the next screens that she opens: the settings and their request list, the page that they go back to, which reads
// the guild again as their list had moved, and the member list.
TEST_F(GuildJoinedFlow, WhatAnotherDeviceChangedReadsOneWayOnTheNextScreens)
{
    server.SetDocument("shared/guild/news", "{}");
    game.Open(ViewNames::TownGuildTop);
    const std::string before = game.TextOf("joinedParts.memberCountText");
    size_t members = 0;
    server.EditDocument("/api/guild/members", [&](JsonValue& list) {
        list["guild_members"].Items().pop_back();
        members = list["guild_members"].Items().size();
    });
    size_t waiting = 0;
    server.EditDocument("/api/guild/join_request/list", [&](JsonValue& list) {
        JsonValue::Array& requests = list["join_requests"].Items();
        JsonValue added = requests.back();
        added["join_request_id"] = 99;
        requests.push_back(added);
        waiting = requests.size();
    });

    // The settings first: their count is the list's, and the page that they go back to is read again.
    game.Tap("adminButton").UntilView(ViewNames::TownGuildAdmin).Settle();
    EXPECT_TRUE(game.Shows(fmt::format("{} waiting", waiting))) << "the settings as their list";
    game.Tap("requestListButton").UntilView(ViewNames::TownGuildRequestUserList).Settle();
    EXPECT_EQ(EntityRepository::Get<GuildEntity>()->JoinRequestCount, static_cast<int>(waiting));
    game.Back().UntilView(ViewNames::TownGuildAdmin).Settle();
    EXPECT_TRUE(game.Shows(fmt::format("{} waiting", waiting)));
    game.Back().UntilView(ViewNames::TownGuildTop).Settle();
    const std::string after = game.TextOf("joinedParts.memberCountText");
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.starts_with(fmt::format("{}/", members))) << after;

    game.Tap("memberButton").UntilView(ViewNames::TownGuildMemberInformationDialog).Settle();
    EXPECT_EQ(game.TextOf("memberCountText"), std::to_string(members));
    game.Back().UntilView(ViewNames::TownGuildTop).Settle();
    EXPECT_EQ(game.TextOf("joinedParts.memberCountText"), after);
}

TEST_F(GuildJoinedFlow, TheGuildsIdReadsOneWayOnItsPageAndInItsMemberList)
{
    server.SetDocument("shared/guild/news", "{}");
    game.StartInTown();
    SetGuildOnServer(server, 1);
    QueueRequest(GuildInfoRequest{});
    game.Settle();
    game.Open(ViewNames::TownGuildTop);
    const std::string onPage = game.TextOf("joinedParts.idText");
    const std::string id = std::to_string(EntityRepository::Get<GuildEntity>()->GuildInfo->guild_id);
    EXPECT_EQ(onPage, id);
    game.Tap("memberButton").UntilView(ViewNames::TownGuildMemberInformationDialog).Settle();
    EXPECT_EQ(game.TextOf("idText"), onPage);
}

} // namespace
} // namespace Orvel
