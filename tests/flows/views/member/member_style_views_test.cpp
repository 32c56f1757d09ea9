#include "tests/support/every_view.h"
#include "town/member/style/style_properties.h"
#include "town/member/style_select_properties.h"

namespace Orvel {
namespace {

/// Kaoru, who holds the debut dress of her unit but not the stage hair style.
constexpr int Kaoru = 203;
/// Exchanged for medal 1 in place of its theme's Dress Pattern.
constexpr int GalaTailcoat = 7;
constexpr int KaoruStageHair = 103;

void OpenStyles(GameDriver& game)
{
    const auto arguments = New<StyleSelectProperties>();
    arguments->SetUnitId(Kaoru);
    game.StartInTown();
    game.Open(ViewNames::TownMemberStyleSelect, arguments);
}

TEST_F(EveryView, TownMemberStyleSelect)
{
    OpenStyles(game);
    Look(ViewNames::TownMemberStyleSelect);
    game.Tap("themeScroll[1]");
    SavePicture("TownMemberStyleSelect-Costumes");
    game.Tap("hairTabButton");
    SavePicture("TownMemberStyleSelect-Hair");
    Leave();
}

TEST_F(EveryView, TownMemberStylePurchaseConfirmDialog)
{
    const auto arguments = New<StylePurchaseConfirmProperties>();
    arguments->SetIsCostume(true);
    arguments->SetMasterId(GalaTailcoat);
    game.StartInTown();
    game.Open(ViewNames::TownMemberStylePurchaseConfirmDialog, arguments);
    Look(ViewNames::TownMemberStylePurchaseConfirmDialog);
    // The tailcoat is a bonus costume of the running event, and its theme's price is three medals.
    EXPECT_TRUE(game.Shows("Prism Grand Prix: style bonus +10%"));
    EXPECT_TRUE(game.Shows("×3"));
    Leave();
}

TEST_F(EveryView, TownMemberStylePurchasedDialog)
{
    const auto arguments = New<StylePurchasedProperties>();
    arguments->SetMasterId(KaoruStageHair);
    arguments->SetIsPossessionCostume(true);
    arguments->SetIsPossessionHair(true);
    Check(ViewNames::TownMemberStylePurchasedDialog, arguments);
}

TEST_F(EveryView, TownMemberStyleSelectFilterDialog)
{
    Check(ViewNames::TownMemberStyleSelectFilterDialog);
}

} // namespace
} // namespace Orvel
