#include "common/arguments/party_select_properties.h"
#include "engine/ui/graphics/hit_test.h"
#include "tests/support/every_view.h"
#include "town/party/party_sort_filter_properties.h"

namespace Orvel {
namespace {

// With no bag, as the preparation list opens it: the stage's deck, five tabs of which the sample's VIP level opens
// three. The strip's arrows stand beside its tabs, not over the one that peeks in at its edge.
TEST_F(EveryView, TownMemberPartySelect)
{
    game.Open(ViewNames::TownMemberPartySelect).UntilStill();
    const Rect tabs = ScreenRect(*game.Find("tabScroll.viewport")->GetRectTransform());
    const Rect strip = ScreenRect(*game.Find("tabCursor")->GetRectTransform());
    const Rect right = ScreenRect(*game.Find("tabRightButton")->GetRectTransform());
    EXPECT_GE(right.x, tabs.Max().x) << "the right arrow";
    EXPECT_GE(tabs.x - strip.x, right.width) << "room for the left arrow, which shows once the strip has moved";
    Leave();
    Check(ViewNames::TownMemberPartySelect, {}, "closeButton");
    EXPECT_TRUE(server.Requests("/api/deck/edit").empty()) << "nothing changed, nothing sent";
}

TEST_F(EveryView, TownMemberPartySortDialog)
{
    Check(ViewNames::TownMemberPartySortDialog);
}

// From the choice of members, as the player opens it: its count is of the members that she holds.
TEST_F(EveryView, TownMemberPartyFilterDialog)
{
    game.Open(ViewNames::TownMemberPartySelect);
    game.Tap("Choose members");
    game.Tap("filterButton");
    Look(ViewNames::TownMemberPartyFilterDialog);
    EXPECT_TRUE(game.Shows("Showing 13 of 13"));
    Leave();
}

TEST_F(EveryView, TownGameEventEncoreEventMemberSort)
{
    const auto sort = New<EncoreEventMemberSortDialogProperties>();
    sort->SetFilterViewName("TownGameEventEncoreEventMemberSelect");
    Check(ViewNames::TownGameEventEncoreEventMemberSort, sort);
}

} // namespace
} // namespace Orvel
