#include "common/thumbnails/profile_thumbnails.h"
#include "tests/support/event_top.h"
#include "tests/support/every_view.h"
#include "town/event/preparation/raid_corps_choice.h"

namespace Orvel {
namespace {

void OpenRoomList(GameDriver& game)
{
    OpenEventTop(game, 2, RaidType::event_raid, RaidMode::multi);
    game.Tap("startButton");
    game.Tap("gridScroll[0].questButton");
}

/// The back key in a room asks whether to leave it; after yes the room list is back, and the back key leaves that.
void LeaveTheRoom(EveryView& views, GameDriver& game)
{
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(game.FindOrNull("createButton")) << "the room list";
    views.Leave();
}

// A new room for the event raid's first quest: no password, any power, open to all.
TEST_F(EveryView, TownGameEventCorpsConditions)
{
    OpenRoomList(game);
    game.Tap("createButton");
    Look(ViewNames::TownGameEventCorpsConditions);
    EXPECT_TRUE(game.Shows("Make a Room"));
    EXPECT_TRUE(game.Shows("Your guild only"));
    Leave();
}

// The second room of the list asks for a password before anyone joins.
TEST_F(EveryView, TownGameEventPasswordInput)
{
    OpenRoomList(game);
    const auto places = game.Find("scroll[1]")->GetComponentsInChildren<RaidCorpsChoiceMember>();
    ASSERT_EQ(places.size(), 4u);
    ASSERT_TRUE(places[2]->IsEmpty());
    game.TapAt(Vector2(places[2]->GetComponentInChildren<ProfileThumbnail>()->GetTransform()->Position()));
    Look(ViewNames::TownGameEventPasswordInput);
    EXPECT_TRUE(game.Shows("This room asks for a password."));
    Leave();
}

// The player's own room, with the house's rival come in and not yet ready.
TEST_F(EveryView, TownGameEventCorpsChoiceOwnerRoom)
{
    OpenRoomList(game);
    game.Tap("createButton");
    game.Type("minimumBattlePointField", "30000").Tap("Make");
    game.Until([&] { return game.Shows("Not ready"); }, "the house's rival to come in").UntilStill();
    Look(ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(game.Shows("Producer's Room"));
    EXPECT_TRUE(game.Shows("Not ready"));
    EXPECT_TRUE(game.Shows("Remove"));
    LeaveTheRoom(*this, game);
}

// A member's view of the house's open room.
TEST_F(EveryView, TownGameEventCorpsChoiceMemberRoom)
{
    OpenRoomList(game);
    const auto places = game.Find("scroll[0]")->GetComponentsInChildren<RaidCorpsChoiceMember>();
    ASSERT_TRUE(places[1]->IsEmpty());
    game.TapAt(Vector2(places[1]->GetComponentInChildren<ProfileThumbnail>()->GetTransform()->Position()));
    Look(ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(game.Shows("Kanade's Room"));
    EXPECT_FALSE(game.Shows("Remove"));
    LeaveTheRoom(*this, game);
}

} // namespace
} // namespace Orvel
