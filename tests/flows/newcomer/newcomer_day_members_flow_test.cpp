#include "base/text/format.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "tests/flows/newcomer/newcomer_day_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// On the Members tab: she takes Hinata a star up and dresses her, and every screen that shows Hinata or the party
// shows what that made of them.
TEST_F(NewcomerDayFlow, OnTheMembersTabGrowthShowsTheSameOnEveryScreen)
{
    game.StartInTown();
    game.Tap("footerButtons.member");
    game.Tap("Members");
    game.UntilView(ViewNames::TownMember);
    game.Tap("icon2");
    const JsonValue atFirst = Her(Hinata);
    ExpectMemberTopShows(atFirst);

    // A star up, by the lesson dialog's batch.
    game.Tap("lessonButton");
    game.UntilView(ViewNames::TownMemberLessonDialog);
    game.Tap("One star up");
    game.UntilView(ViewNames::TownMemberLessonBatchConfirmDialog);
    game.Tap("Start");
    ASSERT_TRUE(game.Shows("Lessons done"));
    game.Tap("skipButton");
    CloseParameterBox();
    const JsonValue starred = Her(Hinata);
    EXPECT_GT(starred["character"]["star_level"].Int(), atFirst["character"]["star_level"].Int());
    EXPECT_GT(starred["character"]["total_battle_point"].Long(), atFirst["character"]["total_battle_point"].Long());
    EXPECT_GT(starred["battle_parameter"]["max_hp"].Long(), atFirst["battle_parameter"]["max_hp"].Long());
    EXPECT_TRUE(game.Shows(Number(starred["character"]["total_battle_point"].Long())))
        << "the lesson dialog's own total power moved with her";
    game.Tap("Close");
    game.UntilView(ViewNames::TownMember);
    ExpectMemberTopShows(starred);

    // Dressed by the automatic equipment, which fills her empty slots and keeps one piece to a slot.
    game.Tap("Auto equip");
    CloseParameterBox();
    const JsonValue dressed = Her(Hinata);
    EXPECT_GT(dressed["character"]["total_battle_point"].Long(), starred["character"]["total_battle_point"].Long());
    ExpectMemberTopShows(dressed);
    const std::string power = Number(dressed["character"]["total_battle_point"].Long());
    EXPECT_EQ(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(Hinata)->character->total_battle_point,
              dressed["character"]["total_battle_point"].Long());

    // The unit dialog labels her with the same power.
    game.Tap("selectButton");
    game.UntilView(ViewNames::TownMemberUnitDialog);
    EXPECT_TRUE(game.Shows(power));
    game.TapEmptySpace();
    game.UntilView(ViewNames::TownMember);

    // The party and the profile count her in the stage deck's power.
    const std::string deckPower = Number(DeckPower());
    game.Back();
    game.Tap("deck");
    game.UntilView(ViewNames::TownMemberPartySelect);
    EXPECT_EQ(game.TextOf("totalDeckPowerText"), deckPower);
    // Closed, back to the preparations, which close with a tap, and home by the menu's footer.
    game.Tap("closeButton");
    if (game.Shows("Tap to close"))
        game.Tap("Tap to close");
    game.Tap("menu").Tap("footerButtons.home");
    game.Tap("playerProfileButton");
    game.UntilView(ViewNames::TownMyProfile);
    EXPECT_EQ(game.TextOf("totalPowerText"), deckPower);
}

} // namespace
} // namespace Orvel
