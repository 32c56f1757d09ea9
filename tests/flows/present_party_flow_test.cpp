/*
 * Covers the picker alone: a first visit opens it, closing it leaves no member stored, and a tap
 * on a row stores one.
 */
#include "tests/support/game_flow.h"
#include "town/present_party/present_party_entry.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class PresentPartyFlow : public GameFlow {
public:
    void OpenFromTheMenu()
    {
        game.StartInTown();
        // The fixed waits give the menu, and then the dialog, time to come in before the next
        // step.
        game.Tap("menu").Advance(0.5);
        game.Tap("presentPartyButton").UntilView(ViewNames::TownPresentPartyMemberSelectDialog).Advance(1);
    }
};

TEST_F(PresentPartyFlow, TheFirstVisitAsksForAMemberAndClosingWithoutOneStoresNothing)
{
    OpenFromTheMenu();
    EXPECT_EQ(server.Requests("/api/present_party/top").size(), 1u);
    EXPECT_EQ(game.TextOf("scroll[0].thumbnail.nameText"), "Santa Luna") << "the event's own character comes first";
    EXPECT_EQ(game.TextOf("scroll[0].rankHeart.rankText"), "2");
    // Opening the picker already stores the event's id; the member's waits for a choice.
    EXPECT_EQ(PresentPartyPrefs::PresentPartyId(), 1);

    game.Back().Advance(1);
    EXPECT_NE(game.TopView(), ViewNames::TownPresentPartyMemberSelectDialog);
    EXPECT_FALSE(PresentPartyPrefs::HasPresentPartyMemberId());
}

TEST_F(PresentPartyFlow, AChoiceIsStored)
{
    OpenFromTheMenu();
    // The second row is member 1 here.
    game.Tap("scroll[1].thumbnail").Advance(1);
    EXPECT_EQ(PresentPartyPrefs::PresentPartyMemberId(), 1);
}

} // namespace
} // namespace Orvel
