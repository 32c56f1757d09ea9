#include "masterdata/item_type.h"
#include "tests/support/every_view.h"
#include "town/member/training/training_properties.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

// Aoi, who pays with her own bottle; the sample's VIP level 2 locks rank S, quick and skip.
TEST_F(EveryView, TownMemberTrainingDialog)
{
    const auto training = New<TownMemberTrainingDialogProperties>();
    training->SetSubUnitId(201);
    game.Open(ViewNames::TownMemberTrainingDialog, training);
    // The wallet's coins and gold wear their items' own pictures, as they do in every other wallet and reward.
    for (const auto& [icon, item] : {std::pair{"walletCoinIcon", ItemType::coin}, {"walletMoneyIcon", ItemType::money}})
        EXPECT_EQ(game.Find<UITextureLoader>(icon)->CurrentCallPath(), ItemPicture(item)) << icon;
    Look(ViewNames::TownMemberTrainingDialog);
    Leave();
    EXPECT_TRUE(server.Requests("/api/unit/training/submit").empty()) << "nothing was trained";
}

} // namespace
} // namespace Orvel
