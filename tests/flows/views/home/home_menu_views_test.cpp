/*
 * Opens the home menu's screens and the bonus shops one by one and hands each to the fixture to be
 * looked at. Screens with tabs are also pictured tab by tab, the coin button's layout is measured,
 * and the shops are given sample arguments made from the running game.
 */
#include "engine/ui/graphics/hit_test.h"
#include "masterdata/item_type.h"
#include "tests/support/bonus_screens.h"
#include "tests/support/every_view.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownHomeVisualMenu)
{
    game.Open(ViewNames::TownHomeVisualMenu);
    Look(ViewNames::TownHomeVisualMenu);
    // The tab's name is both the button tapped and the picture's ending, so "Music" saves
    // TownHomeVisualMenuMusic.
    for (const std::string tab : {"Stills", "Movies", "Music", "Eyecatch"}) {
        game.Tap(tab);
        SavePicture("TownHomeVisualMenu" + tab);
    }
    Leave();
}

TEST_F(EveryView, TownHomeMenuOption)
{
    game.Open(ViewNames::TownHomeMenuOption);
    Look(ViewNames::TownHomeMenuOption);
    for (const std::string tab : {"Graphics", "Data", "Notifications"}) {
        game.Tap(tab);
        SavePicture("TownHomeMenuOption" + tab);
    }
    Leave();
}

TEST_F(EveryView, TownHomeMenuOthers)
{
    game.Open(ViewNames::TownHomeMenuOthers);
    // Her coins' button wears the coin's own picture, before its label and clear of it, within the button.
    EXPECT_EQ(game.Find<UITextureLoader>("coinButton.itemIcon")->CurrentCallPath(), ItemPicture(ItemType::coin));
    // All three are taken as screen rectangles, so that parts with different parents can be
    // compared.
    const Rect button = ScreenRect(*game.Find("coinButton")->GetRectTransform());
    const Rect coin = ScreenRect(*game.Find("coinButton.itemIcon")->GetRectTransform());
    const Rect label = ScreenRect(*game.Find("coinButton.label")->GetRectTransform());
    // Touching edges still pass; only an overlap fails.
    EXPECT_LE(coin.Max().x, label.Min().x) << "before the label";
    EXPECT_NEAR(coin.Center().y, label.Center().y, 2) << "on its line";
    // Two opposite corners inside an upright rectangle mean that the whole picture is inside.
    EXPECT_TRUE(button.Contains(coin.Min()) && button.Contains(coin.Max()));
    EXPECT_TRUE(button.Contains(label.Min()) && button.Contains(label.Max()));
    Look(ViewNames::TownHomeMenuOthers);
    Leave();
}

TEST_F(EveryView, TownHomeMenuCoin)
{
    Check(ViewNames::TownHomeMenuCoin);
}

TEST_F(EveryView, TownHomeMenuNote)
{
    Check(ViewNames::TownHomeMenuNote);
}

TEST_F(EveryView, TownBonusShop)
{
    Check(ViewNames::TownBonusShop, SampleBonusShop(game));
}

TEST_F(EveryView, TownDailyChargeBonus)
{
    Check(ViewNames::TownDailyChargeBonus, SampleDailyBonus(game));
}

TEST_F(EveryView, TownDailyChargeBonusEx)
{
    Check(ViewNames::TownDailyChargeBonusEx, SampleDailyBonusEx(game));
}

} // namespace
} // namespace Orvel
