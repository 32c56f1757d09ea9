#include "base/json/json.h"
#include "base/text/format.h"
#include "common/notices/rank_up.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/text.h"
#include "messages/application_messages.h"
#include "messages/unit_messages.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "tests/flows/live_result_wait.h"
#include "tests/support/event_top.h"
#include "tests/support/game_flow.h"
#include "tests/support/shared_process.h"
#include "town/event/preparation/corps_choice_layer.h"
#include "town/event/preparation/game_event_preparation_component.h"
#include "town/event/preparation/raid_corps_choice.h"
#include "town/event/results/game_event_result_rewards.h"
#include "town/event/rooms/room_dialog_properties.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

#include <set>

namespace Orvel {
namespace {

constexpr std::string_view CheckStatus = "/api/game_event/room/check_status";

// The event raid's first quest, played in rooms. Battles are not played, so a battle's result comes at once. The
// sample deck has the power of its stage deck; the house's rooms are an open one, one with the password "1234", one
// asking 999,999, a full one, and one of another guild for that guild alone.
class EventRoomFlow : public GameFlow {
protected:
    void OpenRoomList(bool isBattlePlayed = false)
    {
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        game.StartInTown();
        OpenEventTop(game, 2, RaidType::event_raid, RaidMode::multi);
        game.Tap("startButton");
        if (GameEventBattlePlaySettings::IsOn() != isBattlePlayed)
            game.Tap("battlePlayButton");
        game.Tap("gridScroll[0].questButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    }

    /// Her rank is 12 and one EXP short of 13, and the room list is open with battles played.
    void OneExpShortOfRank13()
    {
        const int64_t nextRankExp = server.Document("shared/player_ranks")["rank_exp"].At(12).Long();
        server.EditDocument("shared/player", [&](JsonValue& player) {
            player["rank"] = 12;
            player["exp"] = nextRankExp - 1;
        });
        OpenRoomList(true);
    }

    /// Quick-joins a room and plays its battle, sped up, to the end of its result's count-ups.
    void WinTheFirstOpenRoom()
    {
        game.Tap("quickJoinButton");
        game.Until([&] { return IsPreparing(); }, "the room", 5);
        game.UntilView(ViewNames::Battle, 30)
            .Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
        game.Tap("speedButton").Tap("speedButton");
        game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's end", 120).Settle();
        game.Tap("closeButton");
        game.UntilView(ViewNames::TownGameEventLiveResultLayer);
        UntilResultPlayed(game);
    }

    bool IsPreparing() const
    {
        const auto panel = game.FindOrNull("corpsPreparation");
        return panel && panel->IsActiveInHierarchy();
    }

    const GameEventPreparationComponent& Preparation() const
    {
        return *game.Find("corpsPreparation")->GetComponent<GameEventPreparationComponent>();
    }

    /// The first empty place of the list's room at `row`.
    /// On its picture, or on the "Join" beside it.
    void TapEmptyPlaceOfRoom(int row, bool onItsName = false)
    {
        for (const auto& place :
             game.Find(fmt::format("scroll[{}]", row))->GetComponentsInChildren<RaidCorpsChoiceMember>())
            if (place->IsEmpty()) {
                const Handle<Transform> spot = onItsName
                                                   ? place->GetTransform()->Children().back()->Find("playerName")
                                                   : place->GetComponentInChildren<ProfileThumbnail>()->GetTransform();
                game.TapAt(Vector2(spot->Position()));
                game.Until([&] { return IsPreparing() || game.TopView() != ViewNames::TownGameEventCorpsChoice; },
                           "the join", 5);
                return;
            }
        FAIL() << "room " << row << " is full";
    }

    /// Some frames after the panel opened, which the taps' settling may have spent.
    void AwaitFirstPoll()
    {
        // Its answer, with the next poll still some seconds off, which the cases count from.
        game.Until([&] { return Polls() > 0; }, "the first poll", 3.5).Advance(0.2);
    }

    size_t Polls() const { return server.Requests(CheckStatus).size(); }

    int MembersShown() const
    {
        int shown = 0;
        for (const auto& member : Preparation().Members())
            shown += member->IsActiveSelf() && !member->IsShowingEmpty();
        return shown;
    }
};

const CasesPerProcess eventRoomFlowCases("EventRoomFlow", 4,
                                         "most cases wait in a room for its members and its battle");

// The owner's room: its conditions, the house's member joining not ready, the start refused until all are ready.
TEST_F(EventRoomFlow, TheOwnerMakesARoomWaitsForTheHouseMemberAndStartsOnceAllAreReady)
{
    OpenRoomList();
    game.Tap("createButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsConditions);
    game.Type("passwordField", "123").Tap("Make");
    EXPECT_TRUE(game.Toasted("A password has 4 digits."));
    EXPECT_TRUE(server.Requests("/api/game_event/room/create").empty());
    game.Until([] { return !IsShowingToast(); }, "the toast to go");
    game.Type("passwordField", "").Type("minimumBattlePointField", "30000").Tap("Make");
    game.Until([&] { return Preparation().IsActiveSelf(); }, "the room", 5);
    EXPECT_EQ(
        server.LastBody("/api/game_event/room/create")["condition"],
        JsonValue::Parse(R"({"is_same_guild_members_only":false,"required_minimum_deck_total_battle_point":30000,)"
                         R"("required_password":""})"));
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    ASSERT_TRUE(Preparation().IsActiveSelf());
    EXPECT_TRUE(game.Shows("Power 30,000 or more"));
    EXPECT_EQ(MembersShown(), 1);

    // No poll at once, then one every interval; the house's rival comes at the owner's second, not ready.
    EXPECT_EQ(Polls(), 0u);
    AwaitFirstPoll();
    game.Advance(2.5);
    EXPECT_EQ(Polls(), 1u);
    game.Advance(1);
    EXPECT_EQ(Polls(), 2u);
    EXPECT_EQ(MembersShown(), 2);
    game.Tap("okButton");
    EXPECT_TRUE(game.Toasted("Not everyone in the room is ready yet."));
    EXPECT_TRUE(server.Requests("/api/game_event/room/start").empty());

    game.Advance(6); // the polls by which the rival becomes ready
    game.Tap("okButton");
    EXPECT_EQ(server.Requests("/api/game_event/room/start").size(), 1u);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
}

// With the battle played, the owner's screen is put away as soon as the battle is answered, not once the battle
// has replaced it.
TEST_F(EventRoomFlow, TheOwnersScreenGoesAtOnceWhenTheBattleIsPlayed)
{
    OpenRoomList(true);
    game.Tap("createButton").Tap("Make");
    ASSERT_TRUE(Preparation().IsActiveSelf());
    const auto layer = Preparation().GetComponentInParent<TownGameEventCorpsChoiceLayer>();
    ASSERT_TRUE(layer);
    // The house's rival joins at the second poll and is ready two polls later.
    game.Advance(13);
    bool wasPutAway = false;
    const auto resident = ComponentLocator::Get<TapBlocker>();
    const Subscription watch =
        EveryFrame(resident, FramePhase::Update, [&] { wasPutAway = wasPutAway || (layer && !layer->IsActiveSelf()); });
    game.Tap("okButton");
    EXPECT_EQ(server.Requests("/api/game_event/room/start").size(), 1u);
    game.UntilView(ViewNames::Battle);
    EXPECT_TRUE(wasPutAway);
}

// An unchanged change sends nothing; a kick empties the slot at the next poll; leaving is confirmed first.
TEST_F(EventRoomFlow, TheOwnerKicksTheHouseMemberAndLeavesForANewList)
{
    OpenRoomList();
    game.Tap("createButton").Tap("Make");
    ASSERT_TRUE(Preparation().IsActiveSelf());
    EXPECT_EQ(server.LastBody("/api/game_event/room/create")["condition"]["required_password"], JsonValue(""));
    game.Tap("settingsButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsConditions);
    game.Tap("Change");
    EXPECT_TRUE(server.Requests("/api/game_event/room/change_condition").empty());
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);

    // Back from the dialog, a poll goes out at once; the rival joins at the second.
    game.Advance(3.5);
    ASSERT_EQ(MembersShown(), 2);
    game.Tap("Remove");
    EXPECT_EQ(server.Requests("/api/game_event/room/dismiss").size(), 1u);
    game.Settle();
    EXPECT_EQ(MembersShown(), 1);

    const size_t lists = server.Requests("/api/game_event/room/list").size();
    game.Tap("cancelButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("OK");
    EXPECT_EQ(server.Requests("/api/game_event/room/leave").size(), 1u);
    EXPECT_FALSE(IsPreparing());
    EXPECT_EQ(server.Requests("/api/game_event/room/list").size(), lists + 1);
}

// A member of the house's open room is ready at the first poll; three polls later the house starts.
TEST_F(EventRoomFlow, AMemberWaitsForTheHouseOwnersStartAndGetsTheBattle)
{
    OpenRoomList();
    TapEmptyPlaceOfRoom(0);
    EXPECT_EQ(server.LastBody("/api/game_event/room/join")["password"], JsonValue(""));
    ASSERT_TRUE(Preparation().IsActiveSelf());
    EXPECT_EQ(game.TextOf("cancelButton"), "Leave");
    EXPECT_FALSE(Preparation().OkButton()->IsActiveSelf());
    EXPECT_FALSE(game.Shows("Remove"));
    // The first poll makes the member ready.
    EXPECT_EQ(Polls(), 0u);
    AwaitFirstPoll();
    game.Advance(3 * 3 + 0.5);
    EXPECT_EQ(server.Requests("/api/game_event/room/member_battle").size(), 1u);
    game.Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
}

// A member's leave is asked first; once left, the list is asked for again and no longer holds the member.
TEST_F(EventRoomFlow, AMemberLeavesAfterConfirmingAndTheRoomListComesBack)
{
    OpenRoomList();
    TapEmptyPlaceOfRoom(0);
    ASSERT_TRUE(IsPreparing());
    const size_t lists = server.Requests("/api/game_event/room/list").size();
    game.Tap("cancelButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Leave this room?"));
    game.Tap("OK");
    EXPECT_EQ(server.Requests("/api/game_event/room/leave").size(), 1u);
    EXPECT_FALSE(IsPreparing());
    EXPECT_EQ(server.Requests("/api/game_event/room/list").size(), lists + 1);
    // The room is as it was: its owner alone, with three places to join.
    const auto places = game.Find("scroll[0]")->GetComponentsInChildren<RaidCorpsChoiceMember>();
    EXPECT_TRUE(places.at(1)->IsEmpty());
}

// An owner whose room is gone already is let out as if the leave had gone through.
TEST_F(EventRoomFlow, AnOwnersLeaveOfARoomThatIsGoneCountsAsLeft)
{
    OpenRoomList();
    game.Tap("createButton").Tap("Make");
    game.Until([&] { return IsPreparing(); }, "the room", 5);
    server.FailNext("/api/game_event/room/leave", 400, "Orvel.GameEvent.RoomDissolutionError");
    game.Tap("cancelButton").Tap("OK");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_FALSE(IsPreparing());
}

// A member sent away meanwhile, or whose room was closed, learns it from the leave's refusal; one who cannot leave
// retries twice, and then only the title is left.
TEST_F(EventRoomFlow, AMembersFailedLeavesToastWhyAndLockAfterTheThirdFailure)
{
    OpenRoomList();
    for (const auto& [refusal, told] :
         {std::pair{"Orvel.GameEvent.DismissedError", "The host has removed you from the room."},
          std::pair{"Orvel.GameEvent.RoomDissolutionError", "The host has closed the room."}}) {
        TapEmptyPlaceOfRoom(0);
        server.FailNext("/api/game_event/room/leave", 400, refusal);
        game.Tap("cancelButton").Tap("OK");
        EXPECT_TRUE(game.Toasted(told)) << refusal;
        EXPECT_FALSE(IsPreparing()) << refusal;
        game.Until([] { return !IsShowingToast(); }, "the toast to go");
    }

    TapEmptyPlaceOfRoom(0);
    ASSERT_TRUE(IsPreparing());
    server.FailNext("/api/game_event/room/leave", 400, "Orvel.GameEvent.RoomNotExitedError", 3);
    game.Tap("cancelButton").Tap("OK");
    for (int failure = 1; failure <= 2; ++failure) {
        ASSERT_EQ(game.TopView(), ViewNames::CommonDialog) << failure;
        EXPECT_FALSE(game.Shows("The server still can't be reached.")) << failure;
        game.Tap("Close");
    }
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("To title"));
    EXPECT_EQ(server.Requests("/api/game_event/room/leave").size(), 5u);
}

// A guild event's rooms are for the guild alone, whatever the caller asked; its create goes to the guild's endpoint.
TEST_F(EventRoomFlow, AGuildEventsRoomIsForTheSameGuildOnly)
{
    OpenRoomList();
    const auto arguments = New<GameEventCorpsConditionsProperties>();
    arguments->SetRaidId(5);
    arguments->SetRaidType(RaidType::guild_event);
    arguments->SetRaidMode(RaidMode::multi);
    arguments->SetRaidQuestId(5);
    arguments->SetIsSameGuildMembersOnly(false);
    game.Open(ViewNames::TownGameEventCorpsConditions, arguments);
    EXPECT_TRUE(game.Find("onlyGuildMemberToastButton")->IsActiveInHierarchy());
    game.Tap("onlyGuildMemberToastButton");
    EXPECT_TRUE(game.Toasted("A guild event's rooms are open to your guild's members only."));
    game.Until([] { return !IsShowingToast(); }, "the toast to go");
    game.Tap("Make");
    EXPECT_TRUE(
        server.LastBody("/api/game_event/guild_event/create")["condition"]["is_same_guild_members_only"].Bool());
}

// Her room kept to her guild is joined by one of her guild, Mika, not by the house's rival from outside it.
TEST_F(EventRoomFlow, ARoomKeptToHerGuildIsJoinedByHerGuild)
{
    OpenRoomList();
    game.Tap("createButton").Tap("onlyGuildMemberToggle").Tap("Make");
    EXPECT_TRUE(server.LastBody("/api/game_event/room/create")["condition"]["is_same_guild_members_only"].Bool());
    game.Until([&] { return Preparation().IsActiveSelf(); }, "the room", 5);
    AwaitFirstPoll();
    game.Advance(3.5);
    EXPECT_EQ(MembersShown(), 2);
    EXPECT_TRUE(game.Shows("Mika"));
    EXPECT_FALSE(game.Shows("Minato"));
}

// The note under the guild switch tells why it does not move: it is there only for a player of no guild.
TEST_F(EventRoomFlow, TheGuildSwitchsNoteIsForAPlayerOfNoGuild)
{
    OpenRoomList();
    for (const bool isGuildJoined : {true, false}) {
        SCOPED_TRACE(isGuildJoined);
        if (!isGuildJoined)
            EntityRepository::Get<GuildEntity>()->LeaveGuild();
        game.Tap("createButton");
        EXPECT_EQ(game.Shows("Only players in a guild can keep a room to their guild."), !isGuildJoined);
        game.Tap("onlyGuildMemberToggle").Tap("Make");
        EXPECT_EQ(server.LastBody("/api/game_event/room/create")["condition"]["is_same_guild_members_only"].Bool(),
                  isGuildJoined);
        game.Until([&] { return Preparation().IsActiveSelf(); }, "the room", 5);
        game.Tap("cancelButton").Tap("OK");
        game.Until([&] { return !IsPreparing(); }, "the room to close", 5);
    }
}

// Whoever comes to her room has the power it asks for, as she would need it to join another's: Minato (55,500) to a
// room for 50,000, no one to one for 60,000, and no one of her guild to one kept to it for more than Mika's 99,600.
// A room that asks for a password is for those she tells it to, and no one of the house comes to it.
TEST_F(EventRoomFlow, OnlyAVisitorWithThePowerHerRoomAsksForComes)
{
    const struct {
        const char* leastPower;
        bool isGuildOnly;
        const char* visitor;
        const char* password = nullptr;
    } cases[] = {{"50000", false, "Minato"},
                 {"60000", false, nullptr},
                 {"100000", true, nullptr},
                 {"50000", false, nullptr, "4321"}};
    OpenRoomList();
    for (const auto& [leastPower, isGuildOnly, visitor, password] : cases) {
        SCOPED_TRACE(leastPower);
        game.Tap("createButton").Type("minimumBattlePointField", leastPower);
        if (password)
            game.Type("passwordField", password);
        if (isGuildOnly)
            game.Tap("onlyGuildMemberToggle");
        game.Tap("Make");
        const size_t polls = Polls();
        game.Until([&] { return Preparation().IsActiveSelf(); }, "the room", 5);
        game.Until([&] { return Polls() > polls; }, "the room's first poll", 3.5).Advance(3.7);
        EXPECT_EQ(MembersShown(), visitor ? 2 : 1);
        if (visitor)
            EXPECT_TRUE(game.Shows(visitor));
        EXPECT_FALSE(game.Shows("Mika"));
        game.Tap("cancelButton").Tap("OK");
        game.Until([&] { return !IsPreparing(); }, "the room to close", 5);
    }
}

// Yuzuki's room is for her guild alone: its row says so, a tap on it is refused with its reason, and the list stays.
// Haruki's, kept to his guild here too, names both of its conditions.
TEST_F(EventRoomFlow, AnotherGuildsRoomForItsGuildAloneRefusesTheJoin)
{
    server.EditDocument("/api/game_event/room/list",
                        [](JsonValue& list) { list["rooms"].At(2)["condition"]["is_same_guild_members_only"] = true; });
    OpenRoomList();
    game.Wheel("scroll", -20);
    EXPECT_EQ(game.TextOf("scroll[1].joinConditionText"), "Anyone may join") << "a password is its lock";
    EXPECT_EQ(game.TextOf("scroll[2].joinConditionText"), "Host's guild, power 999,999+");
    EXPECT_EQ(game.TextOf("scroll[4].joinConditionText"), "Host's guild only");
    TapEmptyPlaceOfRoom(4);
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That room is for the host's guild only."));
    EXPECT_EQ(server.LastBody("/api/game_event/room/join")["room_id"].Int(), 5);
    game.Tap("Back");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_FALSE(IsPreparing());
}

// Every house room kept to another guild: after a refused quick join, a refused join and a wrong password, the list
// is still left by the back key, and then by its close.
TEST_F(EventRoomFlow, TheListIsLeftAfterRefusedJoins)
{
    server.EditDocument("/api/game_event/room/list", [](JsonValue& list) {
        for (int row = 0; row < 5; ++row)
            list["rooms"].At(row)["condition"]["is_same_guild_members_only"] = true;
    });
    OpenRoomList();
    for (const bool byTheKey : {true, false}) {
        SCOPED_TRACE(byTheKey);
        // The quick join waits out a toast.
        game.Until([] { return !IsShowingToast(); }, "the toast to go");
        game.Tap("quickJoinButton");
        ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
        game.Tap("Back");
        game.Wheel("scroll", -20);
        TapEmptyPlaceOfRoom(4);
        ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
        game.Tap("Back");
        TapEmptyPlaceOfRoom(1);
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventPasswordInput);
        game.Type("passwordField", "1111").Tap("Join");
        game.Back();
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
        byTheKey ? game.Back() : game.Tap("cancelButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
        game.Tap("gridScroll[0].questButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    }
}

// An event that closes while the player waits in a room: its box, and on its close the top, which says the room is
// gone.
TEST_F(EventRoomFlow, AnEventClosedUnderARoomLeadsToTheTopWhichSaysTheRoomIsGone)
{
    OpenRoomList();
    TapEmptyPlaceOfRoom(0);
    AwaitFirstPoll();
    server.FailNext(std::string(CheckStatus), 400, "Orvel.GameEvent.RaidNotOpenError");
    game.Until([&] { return game.TopView() == ViewNames::CommonDialog; }, "the event's end", 4).Settle();
    EXPECT_TRUE(game.Shows("This event can't be challenged at this hour."));
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_TRUE(game.Toasted("The room you were in has been closed."));
}

// A battle that comes while the leave is asked about is shown once the dialog has closed, and the leave is dropped.
TEST_F(EventRoomFlow, ABattleThatComesDuringTheLeaveDialogIsShownAfterIt)
{
    OpenRoomList();
    TapEmptyPlaceOfRoom(0);
    AwaitFirstPoll();
    // The house starts at the fourth poll, which comes as the dialog opens.
    game.Advance(8.6);
    ASSERT_EQ(Polls(), 3u);
    game.Tap("cancelButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_EQ(server.Requests("/api/game_event/room/member_battle").size(), 1u);
    game.Tap("OK");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_TRUE(server.Requests("/api/game_event/room/leave").empty());
}

// A room that filled up after the list was shown ends in a dialog whose close asks for the list again.
TEST_F(EventRoomFlow, ARoomFullMeanwhileShowsADialogThatRefreshesTheList)
{
    OpenRoomList();
    server.EditDocument("/api/game_event/room/list", [](JsonValue& list) {
        JsonValue& members = list["rooms"].At(0)["members"];
        while (members.Items().size() < 4)
            members.Items().push_back(members.At(0));
    });
    const size_t lists = server.Requests("/api/game_event/room/list").size();
    TapEmptyPlaceOfRoom(0);
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That room is full."));
    game.Tap("Close");
    EXPECT_EQ(server.Requests("/api/game_event/room/list").size(), lists + 1);
    EXPECT_FALSE(IsPreparing());
}

// "Join" beside an empty place is as good a way in as its picture, and a locked room asks for its password either way.
TEST_F(EventRoomFlow, TheJoinBesideAnEmptyPlaceJoins)
{
    OpenRoomList();
    TapEmptyPlaceOfRoom(1, true);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventPasswordInput);
    game.Back();
    TapEmptyPlaceOfRoom(0, true);
    EXPECT_TRUE(IsPreparing());
    EXPECT_EQ(server.Requests("/api/game_event/room/join").size(), 2u);
}

// The quick join puts the player into the first house room open to them.
TEST_F(EventRoomFlow, TheQuickJoinEntersTheFirstOpenRoom)
{
    // She has risen a rank since the sample was made; the room shows her as she is.
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 13; });
    OpenRoomList();
    game.Tap("quickJoinButton");
    game.Until([&] { return IsPreparing(); }, "the room", 5);
    EXPECT_EQ(server.Requests("/api/game_event/room/quick_join").size(), 1u);
    EXPECT_TRUE(game.Shows("Kanade's Room"));
    EXPECT_EQ(MembersShown(), 2);
    EXPECT_TRUE(game.Shows("Rank 13"));

    // Nobody stands in two of the house's rooms at once.
    std::set<std::string> seen;
    const JsonValue listed = server.Document("/api/game_event/room/list");
    for (const JsonValue& room : listed["rooms"].Items())
        for (const JsonValue& member : room["members"].Items())
            EXPECT_TRUE(seen.insert(member["player_id"].String()).second) << member["player_name"].String();
}

// A room's win pays what the quest's details promise, and the wallet holds it: each clear's medals and gold raised at
// the raid level, the first clear's coins, and the medals of the grade that the turns of the house owner's live make.
TEST_F(EventRoomFlow, ARoomsFirstClearPaysWhatTheQuestsDetailsPromise)
{
    OpenRoomList();
    EXPECT_EQ(game.TextOf("questNameText"), "Call and Response");
    const auto held = [] {
        return std::array{ToPossession(ItemType::medal, 3), ToPossession(ItemType::money, 0),
                          ToPossession(ItemType::coin, 0)};
    };
    const auto before = held();
    game.Tap("quickJoinButton");
    game.Until([&] { return IsPreparing(); }, "the room", 5);
    game.Until([&] { return game.TopView() == ViewNames::TownGameEventLiveResultLayer; }, "the room's battle", 30);
    UntilResultPlayed(game);

    std::vector<std::string> shown;
    for (const auto& icon : game.Find("rewardIconRoot")->GetComponentsInChildren<GameEventLiveResultRewardIcon>())
        shown.push_back(icon->GetTransform()->Find("countText")->GetComponent<Text>()->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"×31", "×1,575", "×60", "×15"}))
        << "each clear's medals and gold, the first clear's coins, the grade's medals";
    EXPECT_EQ(game.TextOf("moneyText"), "1,575");
    const auto after = held();
    EXPECT_EQ(after[0] - before[0], 31 + 15);
    EXPECT_EQ(after[1] - before[1], 1575);
    EXPECT_EQ(after[2] - before[2], 60);
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), after[1]) << "the server holds what the client counts";

    // Back on the list, the quest is cleared and dimmed at once, as after a battle of one's own.
    ViewDirector::Current().Pop(ViewDirector::Current().TopView()->Properties);
    game.Settle();
    for (int n = 0; n < 3 && game.TopView() != ViewNames::TownGameEventQuestList; ++n)
        game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList) << testing::PrintToString(game.Stack());
    EXPECT_TRUE(game.FindOrNull("gridScroll[0].clearTag"));
    EXPECT_TRUE(game.FindOrNull("gridScroll[0].detailOverlay"));
}

// A member's room win that raises her rank raises her members' levels and her event deck's power: the quest list that
// the result leads back to, and the room list after it, read the power as the server has it, as her row in a room does.
TEST_F(EventRoomFlow, AMembersWinThatRaisesHerRankShowsTheDecksNewPowerOnTheListsAfterIt)
{
    OneExpShortOfRank13();
    const int64_t before = server.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long();
    EXPECT_EQ(game.TextOf("selfPartyTotalBattlePoint"), FormatNumber(before, "#,0"));
    WinTheFirstOpenRoom();
    ASSERT_EQ(server.Document("shared/player")["rank"].Int(), 13);
    const int64_t after = server.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long();
    ASSERT_GT(after, before) << "her members rose with her rank";

    ViewDirector::Current().Pop(ViewDirector::Current().TopView()->Properties);
    game.Settle();
    for (int n = 0; n < 3 && game.TopView() != ViewNames::TownGameEventQuestList; ++n)
        game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList) << testing::PrintToString(game.Stack());
    game.Settle();
    EXPECT_EQ(game.TextOf("partyTotalPower"), FormatNumber(after, "#,0"));
    game.Tap("gridScroll[0].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    game.Settle();
    EXPECT_EQ(game.TextOf("selfPartyTotalBattlePoint"), FormatNumber(after, "#,0"));
}

// A change to her members leaves her event deck's power unknown: the room list, shown again by its refresh or on
// leaving a room, asks the server for it once and shows that, never the figure held from before the change.
TEST_F(EventRoomFlow, TheRoomListAsksForHerPowerOnceAChangeLeftItUnknown)
{
    OpenRoomList();
    const int64_t power = server.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long();
    const auto events = EntityRepository::Get<GameEventEntity>();
    events->TotalBattlePoint = power - 418;
    Broker::Publish(UpdatedUnitMessage{});
    ASSERT_TRUE(events->IsRequiredUpdateTotalBattlePoint);
    const size_t asked = server.Requests("/api/deck/total_battle_point").size();

    game.Tap("refreshButton").Settle();
    EXPECT_EQ(server.Requests("/api/deck/total_battle_point").size(), asked + 1);
    EXPECT_EQ(game.TextOf("selfPartyTotalBattlePoint"), FormatNumber(power, "#,0"));

    game.Tap("refreshButton").Settle();
    EXPECT_EQ(server.Requests("/api/deck/total_battle_point").size(), asked + 1) << "known again, not asked again";
}

// The unit list that a rank gained in a battle brings may come in after the result has closed, while the quest list
// or the room list is already showing her power: each then asks for it again rather than keep the figure from before.
TEST_F(EventRoomFlow, TheListsShownAskForHerPowerWhenHerMembersChangeUnderThem)
{
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.StartInTown();
    OpenEventTop(game, 2, RaidType::event_raid, RaidMode::multi);
    const int64_t power = server.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long();
    const auto events = EntityRepository::Get<GameEventEntity>();
    for (const auto& [view, text] : {std::pair{ViewNames::TownGameEventQuestList, "partyTotalPower"},
                                     std::pair{ViewNames::TownGameEventCorpsChoice, "selfPartyTotalBattlePoint"}}) {
        SCOPED_TRACE(text);
        events->TotalBattlePoint = power - 418;
        game.Tap(view == ViewNames::TownGameEventQuestList ? "startButton" : "gridScroll[0].questButton").Settle();
        ASSERT_EQ(game.TopView(), view);
        ASSERT_EQ(game.TextOf(text), FormatNumber(power - 418, "#,0")) << "the figure held from before";
        const size_t asked = server.Requests("/api/deck/total_battle_point").size();

        Broker::Publish(UpdatedUnitMessage{});
        game.Settle();
        EXPECT_EQ(server.Requests("/api/deck/total_battle_point").size(), asked + 1);
        EXPECT_EQ(game.TextOf(text), FormatNumber(power, "#,0"));
    }
}

// The password room: a join without one opens the dialog; a wrong one keeps it open; the right one goes in.
TEST_F(EventRoomFlow, APasswordRoomIsJoinedThroughItsDialog)
{
    OpenRoomList();
    TapEmptyPlaceOfRoom(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventPasswordInput);
    game.Type("passwordField", "1111").Tap("Join");
    EXPECT_TRUE(game.Toasted("The password is wrong."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventPasswordInput);
    game.Until([] { return !IsShowingToast(); }, "the toast to go");
    game.Type("passwordField", "1234").Tap("Join");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    ASSERT_TRUE(Preparation().IsActiveSelf());
    EXPECT_EQ(MembersShown(), 3);
}

// While regular requests are paused, no poll goes out.
TEST_F(EventRoomFlow, NoPollGoesOutWhileRegularRequestsArePaused)
{
    OpenRoomList();
    TapEmptyPlaceOfRoom(0);
    ASSERT_TRUE(Preparation().IsActiveSelf());
    Broker::Publish(ToggleRegularlyApiRequest{.IsPause = true});
    const size_t before = Polls();
    game.Advance(7);
    EXPECT_EQ(Polls(), before);
    Broker::Publish(ToggleRegularlyApiRequest{.IsPause = false});
    game.Advance(3.2);
    EXPECT_EQ(Polls(), before + 1);
}

// A member's room win that raises her rank is held while the events are in front, the top that the result leads back
// to and the quest list under it included, and told once she has left them, from the rank before to the one she has.
TEST_F(EventRoomFlow, AMembersWinThatRaisesHerRankIsToldOnceSheLeavesTheEvents)
{
    OneExpShortOfRank13();
    WinTheFirstOpenRoom();
    ASSERT_EQ(EntityRepository::Get<PlayerEntity>()->Player->rank, 13);
    const auto rankUp = ComponentLocator::Get<RankUp>();
    EXPECT_TRUE(rankUp->IsStandbyShow());
    for (int tap = 0; tap < 5 && game.TopView() == ViewNames::TownGameEventLiveResultLayer; ++tap)
        game.Tap("closeButton");
    for (int n = 0; n < 4 && game.TopView() != ViewNames::TownHome; ++n) {
        SCOPED_TRACE(game.TopView());
        game.Advance(2); // a while in which a rise that was not held would show
        ASSERT_FALSE(rankUp->IsShow()) << testing::PrintToString(game.Stack());
        game.Back().Settle();
    }
    ASSERT_TRUE(rankUp->IsShow()) << "told once the events are left";
    EXPECT_EQ(game.TextOf("beforeRankText.rankText"), "12");
    EXPECT_EQ(game.TextOf("afterRankText.rankText"), "13");
}

} // namespace
} // namespace Orvel
