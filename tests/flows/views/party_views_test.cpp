#include "tests/support/every_view.h"
#include "town/party/party_select_properties.h"
#include "town/party/party_sort_filter_properties.h"

namespace Orvel {
namespace {

// With no bag, as the preparation list opens it: the stage's deck, five tabs of which the sample's VIP level opens
// three.
TEST_F(EveryView, TownMemberPartySelect)
{
    Check(ViewNames::TownMemberPartySelect, {}, "closeButton");
    EXPECT_TRUE(server.Requests("/api/deck/edit").empty()) << "nothing changed, nothing sent";
}

TEST_F(EveryView, TownMemberPartySortDialog)
{
    Check(ViewNames::TownMemberPartySortDialog);
}

TEST_F(EveryView, TownMemberPartyFilterDialog)
{
    const auto filter = New<TownMemberPartyFilterDialogProperties>();
    filter->SetFilterViewName(std::string(ViewNames::TownMemberPartyFilterDialog));
    filter->FilterExecutor = [](const FilterData&) { return 7; };
    Check(ViewNames::TownMemberPartyFilterDialog, filter);
}

TEST_F(EveryView, TownGameEventEncoreEventMemberSort)
{
    const auto sort = New<EncoreEventMemberSortDialogProperties>();
    sort->SetFilterViewName("TownGameEventEncoreEventMemberSelect");
    Check(ViewNames::TownGameEventEncoreEventMemberSort, sort);
}

} // namespace
} // namespace Orvel
