#include "common/arguments/shop_top_properties.h"
#include "common/arguments/special_member_shop_properties.h"
#include "engine/ui/graphics/hit_test.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownSpecialMemberShop)
{
    const auto shop = New<SpecialMemberShopProperties>();
    shop->SetSpecialMemberShopGroupId(1);
    game.Open(ViewNames::TownSpecialMemberShop, shop);
    Look(ViewNames::TownSpecialMemberShop);
    game.Tap("Aoi's Stage");
    SavePicture("TownSpecialMemberShopSecondTab");
    Leave();
}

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
        // The article that wants a higher VIP level says so beside its picture and its limit, not over them.
        const Rect notice = ScreenRect(*game.Find("goInsufficientVipRank")->GetRectTransform());
        const auto cell = game.Find("goInsufficientVipRank")->GetTransform()->Parent();
        for (const char* name : {"rewardItemThumbnail", "goLimit", "limitTitleText", "nameText"}) {
            const auto parts = cell->GetComponentsInChildren<RectTransform>();
            const auto part = std::ranges::find_if(parts, [&](const auto& rect) { return rect->ObjectName() == name; });
            ASSERT_NE(part, parts.end()) << name;
            EXPECT_FALSE(notice.Overlaps(ScreenRect(**part))) << name;
        }
        EXPECT_TRUE(ScreenRect(*cell->GetRectTransform()).Contains(notice.Min())) << "inside its cell";
        EXPECT_TRUE(ScreenRect(*cell->GetRectTransform()).Contains(notice.Max() - Vector2(0.5f))) << "inside its cell";
    }
    game.Drag("generalLineup.scroll", {0, 300}, 0.2);
    SavePicture("TownShopTopSoldOut");
    game.Tap("sideMenu.scroll[1].banner");
    SavePicture("TownShopTopTreasureShop");
    game.Tap("generalLineup.scroll[2].button").UntilView(ViewNames::CommonShopConfirmPackDialog);
    SavePicture("TownShopTopHybridBox");
    game.Back().UntilView(ViewNames::TownShopTop);
    Leave();
}

TEST_F(EveryView, TownShopConfirmDialog)
{
    game.Open(ViewNames::TownShopTop, ShopOf({ShopMenuType::shop}, 3));
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    Look(ViewNames::TownShopConfirmDialog);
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
    game.Tap("exchangeMemberConfirmButton").UntilView(ViewNames::TownShopExchangeMemberFragmentChartDialog);
    Look(ViewNames::TownShopExchangeMemberFragmentChartDialog);
    Leave();
}

} // namespace
} // namespace Orvel
