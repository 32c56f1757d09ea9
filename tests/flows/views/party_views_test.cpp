#include "tests/support/every_view.h"
#include "town/party/party_select_properties.h"

namespace Orvel {
namespace {

// With no bag, as the preparation list opens it: the stage's deck, five tabs of which the sample's VIP level opens
// three.
TEST_F(EveryView, TownMemberPartySelect)
{
    Check(ViewNames::TownMemberPartySelect, {}, "closeButton");
    EXPECT_TRUE(server.Requests("/api/deck/edit").empty()) << "nothing changed, nothing sent";
}

} // namespace
} // namespace Orvel
