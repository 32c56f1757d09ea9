#include "tests/support/every_view.h"
#include "town/member/training/training_properties.h"

namespace Orvel {
namespace {

// Aoi, who pays with her own bottle; the sample's VIP level 2 locks rank S, quick and skip.
TEST_F(EveryView, TownMemberTrainingDialog)
{
    const auto training = New<TownMemberTrainingDialogProperties>();
    training->SetSubUnitId(201);
    Check(ViewNames::TownMemberTrainingDialog, training);
    EXPECT_TRUE(server.Requests("/api/unit/training/submit").empty()) << "nothing was trained";
}

} // namespace
} // namespace Orvel
