/*
 * Walks through the shops as a player would: opens a shop on a chosen menu, taps articles by their
 * index in the lineup, and pictures the dialogs that come up. ShopOf builds the properties that
 * choose the menus and the one selected first. Look pictures the view a case is named for, while
 * SavePicture keeps further states under names of their own. The shop top case also measures the
 * layout of the VIP notice.
 */
#include "common/arguments/shop_top_properties.h"
#include "common/arguments/special_member_shop_properties.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/every_view.h"

#include <optional>

namespace Orvel {
namespace {

TEST_F(EveryView, TownSpecialMemberShop)
{
    const auto shop = New<SpecialMemberShopProperties>();
    shop->SetSpecialMemberShopGroupId(1);
    game.Open(ViewNames::TownSpecialMemberShop, shop);
    Look(ViewNames::TownSpecialMemberShop);
    game.Tap("Aoi's Stage");
    // A name of its own keeps this picture apart from the one Look has just taken of the first
    // tab.
    SavePicture("TownSpecialMemberShopSecondTab");
    Leave();
}

// The menu id has to belong to one of the given types: the cases here use 3 with the plain shop,
// and 2 and 5 with the two exchange types.
Ref<ShopTopProperties> ShopOf(std::vector<ShopMenuType> types, int menuId)
{
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes(types);
    shop->SetFirstSelectMenuId(menuId);
    return shop;
}

TEST_F(EveryView, TownShopTop)
{
    game.Open(ViewNames::TownShopTop, ShopOf({ShopMenuType::shop}, 3));
    Look(ViewNames::TownShopTop);
    {
        // The article that wants a higher VIP level says so whole, in a line under its picture: over neither the
        // picture nor the tags on it, its name or its limit, and inside its cell.
        const auto notice = game.Find("goInsufficientVipRank");
        const Rect line = ScreenRect(*notice->GetRectTransform());
        // The search stays within the notice's own cell, since other cells hold objects of the
        // same names.
        const auto cell = notice->GetTransform()->Parent();
        // Gives the screen rectangle of the first object of that name in the cell, or nothing
        // where the article has no such part.
        const auto rectOf = [&](std::string_view name) -> std::optional<Rect> {
            for (const auto& rect : cell->GetComponentsInChildren<RectTransform>())
                if (rect->ObjectName() == name)
                    return ScreenRect(*rect);
            return std::nullopt;
        };
        const std::optional<Rect> picture = rectOf("rewardItemThumbnail");
        // An ASSERT, so that the case stops here instead of dereferencing an empty optional on the
        // next line.
        ASSERT_TRUE(picture);
        // Screen y grows upwards, so the line's top edge may at most touch the picture's lower
        // edge: with the picture starting at 300, a line reaching 295 passes and one reaching 305
        // fails.
        EXPECT_LE(line.Max().y, picture->Min().y) << "under the picture";
        for (const char* name : {"rewardItemThumbnail", "goLimit", "goDiscount", "limitTitleText", "nameText"})
            if (const std::optional<Rect> part = rectOf(name))
                EXPECT_FALSE(line.Overlaps(*part)) << name;
        // The loop above passes over parts it cannot find, so without this an article with no
        // limit tag would pass without that overlap being tested.
        EXPECT_TRUE(rectOf("goLimit")) << "the case wants an article with a limit's tag";
        const Rect whole = ScreenRect(*cell->GetRectTransform());
        // Two opposite corners inside mean the whole rectangle is inside. The upper one is pulled
        // in by half a pixel, so that a line ending right on the cell's edge still counts: an edge
        // at 200 is tested as 199.5.
        EXPECT_TRUE(whole.Contains(line.Min()) && whole.Contains(line.Max() - Vector2(0.5f))) << "inside its cell";
        const auto words = game.Find<Text>("goInsufficientVipRank.vipRankText");
        // Allows half a unit for rounding: in a box 120 wide, words of 120.5 pass and words of 121
        // would be cut.
        EXPECT_LE(words->PreferredWidth(), words->GetRectTransform()->Size().x + 0.5f) << "its words whole";
    }
    game.Drag("generalLineup.scroll", {0, 300}, 0.2);
    SavePicture("TownShopTopSoldOut");
    game.Tap("sideMenu.scroll[1].banner");
    SavePicture("TownShopTopTreasureShop");
    game.Tap("generalLineup.scroll[2].button").UntilView(ViewNames::CommonShopConfirmPackDialog);
    SavePicture("TownShopTopHybridBox");
    // The dialog has to be gone before Leave, which would otherwise act on the dialog and not on
    // the shop.
    game.Back().UntilView(ViewNames::TownShopTop);
    Leave();
}

// The exchange, on a menu without a catalogue, tapped where its greyed catalogue button is.
TEST_F(EveryView, TownShopTopExchange)
{
    game.Open(ViewNames::TownShopTop, ShopOf({ShopMenuType::exchange, ShopMenuType::exchange_prof_card}, 2));
    game.Tap("catalogButton");
    Look(ViewNames::TownShopTop);
    // The tap on the greyed button must have opened nothing: the title is still the exchange's
    // own.
    EXPECT_EQ(game.TextOf("titleText"), "Exchange");
    Leave();
}

TEST_F(EveryView, TownShopConfirmDialog)
{
    game.Open(ViewNames::TownShopTop, ShopOf({ShopMenuType::shop}, 3));
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    Look(ViewNames::TownShopConfirmDialog);
    // Closes only the dialog. The shop stays open behind it, so the next article can be tapped
    // without opening the shop again.
    Leave();
    game.Tap("generalLineup.scroll[5].button").UntilView(ViewNames::TownShopConfirmDialog);
    SavePicture("TownShopConfirmDialogTwoPrices");
    Leave();
}

TEST_F(EveryView, TownShopRefreshDialog)
{
    game.Open(ViewNames::TownShopTop, ShopOf({ShopMenuType::shop}, 3));
    game.Tap("lineupUpdateButton").UntilView(ViewNames::TownShopRefreshDialog);
    Look(ViewNames::TownShopRefreshDialog);
    Leave();
}

TEST_F(EveryView, TownShopExchangeMemberFragmentChartDialog)
{
    game.Open(ViewNames::TownShopTop, ShopOf({ShopMenuType::exchange, ShopMenuType::exchange_prof_card}, 5));
    game.Tap("generalLineup.scroll[1].button").UntilView(ViewNames::TownShopConfirmDialog);
    SavePicture("TownShopConfirmDialogMemberPieces");
    // The chart is reached only through the confirm dialog of a member article, so the article is
    // tapped first and the chart's button after it.
    game.Tap("exchangeMemberConfirmButton").UntilView(ViewNames::TownShopExchangeMemberFragmentChartDialog);
    Look(ViewNames::TownShopExchangeMemberFragmentChartDialog);
    Leave();
}

} // namespace
} // namespace Orvel
