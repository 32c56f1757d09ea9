/*
 * Opens the dialogs that show, convert and sell items, and the screens that present something
 * newly received, with arguments filled in by hand. Most need no more than one call to Check or
 * CheckPresented; where another view comes on top, the test opens the screen step by step and
 * closes that view before the picture. Rewards serves the dialogs that list items, and the ForItem
 * functions make the arguments for those that show a single one.
 */
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "masterdata/tables/media/photos.h"
#include "network/apis/player/appearance_records.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

using enum ItemType;

// An entry is a type, a number and a quantity, so {consumable_item, 10, 2} stands for two of item
// 10. The first entry is also shown by itself in the test of a single reward, so a new order
// changes that picture as well.
const std::vector<CommonItemListContent> Rewards{
    {coin, 0, 300}, {money, 0, 25000}, {consumable_item, 10, 2}, {medal, 1, 40}, {equipment_fragment, 7, 5}};

// Fits any arguments that have SetItemId. Their type cannot be deduced from the number, so each
// call has to name it.
template <class Arguments>
Ref<Arguments> ForItem(int id)
{
    const auto arguments = New<Arguments>();
    arguments->SetItemId(id);
    return arguments;
}

// For the dialog that needs the type beside the number. Naming the template argument selects the
// function above, so the call does not come back to this one.
Ref<CommonItemDialogProperties> ForItem(ItemType type, int id)
{
    const auto arguments = ForItem<CommonItemDialogProperties>(id);
    arguments->SetItemType(type);
    return arguments;
}

TEST_F(EveryView, CommonGetRewardDialog)
{
    const auto arguments = New<CommonGetRewardDialogProperties>();
    arguments->SetContents(Rewards);
    arguments->SetIsShowWalletBar(true);
    Check(ViewNames::CommonGetRewardDialog, arguments);
}

TEST_F(EveryView, CommonGetRewardDialogSingle)
{
    const auto arguments = New<CommonGetRewardDialogProperties>();
    arguments->SetContents({Rewards.front()});
    Check(ViewNames::CommonGetRewardDialog, arguments);
}

TEST_F(EveryView, CommonGetStyleDialog)
{
    const auto arguments = New<CommonGetStyleDialogProperties>();
    arguments->Costume = New<CostumePlayerCostume>();
    arguments->Costume->costume_id = 3;
    Check(ViewNames::CommonGetStyleDialog, arguments);
}

TEST_F(EveryView, CommonGetMemoria)
{
    const auto arguments = New<GetMemoriaProperties>();
    arguments->SetMemoriaId(3001);
    CheckPresented(ViewNames::CommonGetMemoria, arguments);
}

TEST_F(EveryView, CommonGetMusic)
{
    const auto arguments = New<GetMusicProperties>();
    arguments->SetMusicIds({2});
    // A common dialog comes up over the music view without a tap, and the back key has to close it
    // or it would cover the picture.
    game.Open(ViewNames::CommonGetMusic, arguments).UntilView(ViewNames::CommonDialog).Back();
    Look(ViewNames::CommonGetMusic);
    Leave();
}

TEST_F(EveryView, CommonGetMovie)
{
    const auto arguments = New<GetMovieProperties>();
    arguments->SetMovieId(1);
    // The tips are opened and closed again before the picture, which shows the movie view alone.
    game.Open(ViewNames::CommonGetMovie, arguments).Tap("informationButton");
    EXPECT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);
    game.Back();
    Look(ViewNames::CommonGetMovie);
    Leave();
}

TEST_F(EveryView, CommonGetPhotoSelect)
{
    const auto arguments = New<GetPhotoSelectProperties>();
    arguments->SetPhotoIds({3});
    CheckPresented(ViewNames::CommonGetPhotoSelect, arguments);
}

TEST_F(EveryView, CommonGetCenterPhoto)
{
    // The photo's row is read from the table in the test itself, before any view is opened, so the
    // game is started first.
    game.StartInTown();
    const auto arguments = New<CommonGetCenterPhotoProperties>();
    arguments->SetCenterPhoto(Table<CenterPhotoData>().FirstOrDefault(1));
    CheckPresented(ViewNames::CommonGetCenterPhoto, arguments);
}

TEST_F(EveryView, CommonItemReceivedDialog)
{
    const auto arguments = New<CommonItemReceivedDialogProperties>();
    arguments->ReceivedItems = Rewards;
    arguments->SetDialogHead("CommonGetRewardDialogLayer-Default-Title");
    arguments->SetDialogBody("CommonGetRewardDialogLayer-Default-Header");
    Check(ViewNames::CommonItemReceivedDialog, arguments);
}

TEST_F(EveryView, CommonItemConvertDialog)
{
    const auto arguments = New<CommonItemConvertDialogProperties>();
    // Each result pairs a style with what it is turned into: style 3 gives one of item 26, and
    // style 4 gives fifty of medal 1.
    arguments->ConvertStyleResults = {{{3}, {consumable_item, 26, 1}}, {{4}, {medal, 1, 50}}};
    Check(ViewNames::CommonItemConvertDialog, arguments);
}

TEST_F(EveryView, CommonItemDialog)
{
    Check(ViewNames::CommonItemDialog, ForItem(consumable_item, 12));
}

TEST_F(EveryView, CommonItemDialogFragment)
{
    Check(ViewNames::CommonItemDialog, ForItem(equipment_fragment, 21));
}

TEST_F(EveryView, CommonItemDialogSlider)
{
    Check(ViewNames::CommonItemDialogSlider, ForItem<CommonItemDialogSliderProperties>(29));
}

TEST_F(EveryView, CommonItemSellDialog)
{
    Check(ViewNames::CommonItemSellDialog, ForItem<CommonItemSellDialogLayerProperties>(35));
}

TEST_F(EveryView, CommonExchangeItems)
{
    Check(ViewNames::CommonExchangeItems, New<CommonExchangeItemsProperties>(), "closeButton");
}

} // namespace
} // namespace Orvel
