/*
 * Opens the corps choice screen as a replay over an event's top, then follows it into the battle.
 * The fixture fills the replay's properties for the event raid, while the encore test builds its
 * own kind with a history id. Each test reads the formation before it taps okButton, since the
 * battle then takes its place as the top view. What was asked of the server is checked by the last
 * body sent to each path, and what the battle was given by the top view's properties.
 */
#include "base/json/json.h"
#include "common/arguments/battle_properties.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/units/battle_records.h"
#include "tests/support/event_top.h"
#include "tests/support/game_flow.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "view/view.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

// The sample history holds one won battle of the event raid's room 1, on Opening Act, with the player alone in it.
class EventReplayFlow : public GameFlow {
protected:
    // Starts the town as well, so a test calls it once; a second opening goes through
    // OpenTheFormation alone.
    void OpenReplay(RaidMode mode)
    {
        game.StartInTown();
        OpenEventTop(game, 2, RaidType::event_raid, mode);
        OpenTheFormation(mode);
    }

    /// Over the event's top.
    void OpenTheFormation(RaidMode mode)
    {
        // The raid id and type have to agree with those that OpenReplay gives to OpenEventTop. The
        // room id 1 is the one that the expected request bodies carry.
        const auto replay = New<GameEventCorpsChoiceProperties>();
        replay->SetRaidId(2);
        replay->SetRaidType(RaidType::event_raid);
        replay->SetRaidMode(mode);
        replay->SetRaidQuestId(2);
        replay->SetIsReplay(true);
        replay->SetReplayRoomId(1);
        game.Open(ViewNames::TownGameEventCorpsChoice, replay);
    }

    int EmptyPlaces() const
    {
        int empty = 0;
        // Each exact match adds 1. A change of the wording on screen would bring the count to 0,
        // which the multiplayer test's expected 3 catches.
        for (const auto& text : game.Find("corpsPreparation")->GetComponentsInChildren<Text>())
            empty += text->GetText() == "Nobody took this place.";
        return empty;
    }
};

TEST_F(EventReplayFlow, AMultiPlayerRoomShowsItsEmptyPlacesAndItsOwnersRoomAndReplaysItsBattle)
{
    OpenReplay(RaidMode::multi);
    EXPECT_EQ(server.LastBody("/api/game_event/history/detail"), JsonValue::Parse(R"({"room_id":1})"));
    EXPECT_EQ(game.TextOf("questNameText"), "Opening Act");
    EXPECT_EQ(game.TextOf("roomNameText"), "Producer's Room");
    EXPECT_EQ(game.TextOf("okButton"), "Replay");
    EXPECT_FALSE(game.FindOrNull("cancelButton"));
    EXPECT_EQ(EmptyPlaces(), 3);

    // It has no cancel button, and the back key closes it as a tap beside it does.
    game.Back();
    EXPECT_NE(game.TopView(), ViewNames::TownGameEventCorpsChoice);

    // The formation is opened again over this top, so the test stops here if going back led
    // elsewhere.
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    OpenTheFormation(RaidMode::multi);
    game.Tap("okButton");
    game.UntilView(ViewNames::Battle);
    EXPECT_EQ(server.LastBody("/api/game_event/history/replay"), JsonValue::Parse(R"({"room_id":1})"));
    // The cast gives a null reference for properties of another type, hence the assertion before
    // they are read.
    const auto battle = ViewDirector::Current().TopView()->Properties.As<BattleProperties>();
    ASSERT_TRUE(battle);
    EXPECT_FALSE(battle.As<RaidBattleProperties>()) << "a replay spends nothing";
    EXPECT_EQ(battle->OverrideLeftPlayerName(), "Producer's Room");
    EXPECT_EQ(battle->RightPlayerName(), "Opening Act");
}

TEST_F(EventReplayFlow, ASoloRoomShowsNoEmptyPlacesAndNoNameOverride)
{
    OpenReplay(RaidMode::single);
    EXPECT_EQ(EmptyPlaces(), 0);
    game.Tap("okButton");
    game.UntilView(ViewNames::Battle);
    const auto battle = ViewDirector::Current().TopView()->Properties.As<BattleProperties>();
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->OverrideLeftPlayerName(), "");
    // The formation shows the members who stood in front.
    EXPECT_EQ(battle->BattleResult()->RealtimeBattleResult()->attack_unit_deck->forward_units.size(),
              server.Document("shared/events/deck")["units"].Items().size());
}

// The encore's history names the battle by its own id; the room's name is its one member's.
TEST_F(EventReplayFlow, AnEncoreHistoryIsReplayedByItsHistoryId)
{
    game.StartInTown();
    OpenEventTop(game, 6, RaidType::encore_event, RaidMode::single);
    const auto replay = New<EncoreEventReplayProperties>();
    replay->SetRaidId(6);
    replay->SetRaidType(RaidType::encore_event);
    replay->SetRaidMode(RaidMode::single);
    replay->SetRaidQuestId(11);
    replay->SetIsReplay(true);
    // Differs from the history id on purpose: a request built from the room would carry 99 and
    // fail the comparisons with 1 below.
    replay->SetReplayRoomId(99);
    replay->SetHistoryId(1);
    game.Open(ViewNames::TownGameEventCorpsChoice, replay);
    EXPECT_EQ(server.LastBody("/api/game_event/encore_event/history/detail"), JsonValue::Parse(R"({"history_id":1})"));
    EXPECT_EQ(game.TextOf("questNameText"), "One More Song");
    EXPECT_EQ(game.TextOf("roomNameText"), "Producer's Room");
    EXPECT_EQ(EmptyPlaces(), 0);
    game.Tap("okButton");
    game.UntilView(ViewNames::Battle);
    EXPECT_EQ(server.LastBody("/api/game_event/encore_event/history/replay"), JsonValue::Parse(R"({"history_id":1})"));
    const auto battle = ViewDirector::Current().TopView()->Properties.As<BattleProperties>();
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->OverrideLeftPlayerProfile());
}

} // namespace
} // namespace Orvel
