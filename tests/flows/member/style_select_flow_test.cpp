/*
 * Drives the screen where a member's costume and hair style are chosen, from the player's taps to
 * the texts, models, toasts and wallet messages that follow. Each test starts the game in town and
 * opens the screen, either through the member top or directly, and the way in decides where the
 * back key ends. Taps change the client's entities by way of requests to the test server, so the
 * tests compare three places: the view, the client's repository and the bodies or documents that
 * the server holds. Loads, toasts and answers take time, so the helpers wait for them before the
 * next step reads a result.
 */
#include <algorithm>

#include "base/json/json_value.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "messages/wallet_messages.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_unit_entity.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_texture.h"
#include "stage/units/avatar/avatar.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/member/badges/style_badge_manager.h"
#include "town/member/style_select_properties.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// The second member of the deck, who holds the debut dresses of her unit and no stage hair style.
constexpr int Kaoru = 203;
// Id of the consumable item that Bloom Dress costs. Ids are looked up together with an item type,
// so this one and the medal below are read with different ItemType values.
constexpr int DressPattern = 26;
constexpr int StyleTicket = 4;
constexpr int BloomDress = 5;
constexpr int KaoruStageHair = 103;

class StyleSelectFlow : public GameFlow {
public:
    /// From the member top, as the player goes.
    void OpenFromMemberTop()
    {
        game.StartInTown();
        game.Tap("footerButtons.member");
        game.Tap("Members");
        game.UntilView(ViewNames::TownMember);
        game.Tap("icon3");
        game.Tap("styleButton");
        game.UntilView(ViewNames::TownMemberStyleSelect);
    }

    // Skips the member top, so leaving the screen from here ends at TownHome, where
    // OpenFromMemberTop ends at TownMember.
    void Open()
    {
        const auto arguments = New<StyleSelectProperties>();
        arguments->SetUnitId(Kaoru);
        game.StartInTown();
        game.Open(ViewNames::TownMemberStyleSelect, arguments);
    }

    // Waits for the text and then for the toast to go, so that the next step starts with none on
    // screen and a later toast can't be mistaken for this one.
    void ExpectToast(std::string_view text)
    {
        game.Until([&] { return game.Toasted(text); }, text, 3);
        game.Until([] { return !IsShowingToast(); }, "the toast to go");
    }

    void OpenTheme(std::string_view name) { game.Tap(name); }

    // Looks the unit up in the client's repository on each call, so it tells what the client holds
    // after an answer, not what the server's documents say. A test may also write through it to
    // set what she wears.
    static Ref<UnitCharacter> Worn() { return EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(Kaoru)->character; }

    /// The costume of the model that the image shows, once she has loaded.
    int ShownCostume(std::string_view image3D)
    {
        const auto image = game.Find<RenderingUnitImage>(image3D);
        // The avatar is read only after loading ends; read earlier, it need not be the one just
        // picked.
        game.Until([&] { return !image->IsLoading(); }, "her model");
        const auto avatar = image->AvatarRoot()->GetComponentInChildren<Avatar>();
        // Without an avatar the result is 0, which matches none of the costume ids compared here,
        // so the expectation fails instead of a null being followed.
        return avatar ? avatar->CostumeId : 0;
    }

    // Counts both kinds of exchange and the change of style together, so 0 means that nothing was
    // bought and nothing was put on.
    size_t StyleRequests() const
    {
        return server.Requests("/api/costume/exchange").size() + server.Requests("/api/hair/exchange").size() +
               server.Requests("/api/unit/style/change").size();
    }
};

TEST_F(StyleSelectFlow, ACostumeIsExchangedForItsPriceAndPutOn)
{
    OpenFromMemberTop();
    // The figures are owned and offered styles: none of one here, two of four in Debut Stage, and
    // three of eight over all themes.
    EXPECT_EQ(game.TextOf("themeScroll[0].nameText"), "Summer Tour  (0/1)");
    EXPECT_EQ(game.TextOf("themeScroll[2].nameText"), "Debut Stage  (2/4)");
    EXPECT_TRUE(game.Shows("Owned 3 / 8"));

    OpenTheme("themeScroll[2]");
    game.Tap("Bloom Dress");
    EXPECT_EQ(game.TextOf("costumeNameText"), "Bloom Dress");
    EXPECT_EQ(ShownCostume("renderingUnitImage"), BloomDress) << "she is shown in what she lacks";
    EXPECT_TRUE(game.FindOrNull("purchaseButton")) << "she lacks it, and it can be had";
    // Read before the exchange, so that the price can be checked as a difference whatever stock
    // the sample player has.
    const int64_t patterns = ToPossession(ItemType::consumable_item, DressPattern);

    // Recording has to begin before the purchase button is tapped, as the messages checked below
    // are sent while the dialog opens. The reference is read again later, when the list has grown.
    const auto& wallets = Record<ActiveWalletBar>();
    game.Tap("purchaseButton");
    game.UntilView(ViewNames::TownMemberStylePurchaseConfirmDialog);
    EXPECT_TRUE(game.Shows("Exchange for this style?"));
    EXPECT_EQ(game.TextOf("priceText"), "×1");
    // Looks through the whole list because the hiding message is not the last: the dialog's own
    // message, which shows the bar again, comes after it.
    EXPECT_TRUE(std::ranges::any_of(wallets, [](const ActiveWalletBar& bar) { return !bar.IsActive; }))
        << "the screen hides the wallet bar as it pauses";
    ASSERT_FALSE(wallets.empty());
    EXPECT_TRUE(wallets.back().IsActive) << "the dialog shows the item it takes";
    EXPECT_EQ(wallets.back().WalletItems.size(), 1u);
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TownMemberStylePurchasedDialog);
    // A costume is exchanged for a character, so the body carries 3 and not her unit id 203.
    EXPECT_EQ(server.LastBody("/api/costume/exchange"), JsonValue::Parse(R"({"character_id":3,"costume_id":5})"));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, DressPattern), patterns - 1);

    // In the purchased dialog this button puts the new style on; its back button would close it
    // and leave her as she was.
    game.Tap("primaryButton");
    ExpectToast("Her style has been changed.");
    EXPECT_EQ(Worn()->costume_id, BloomDress);
    EXPECT_TRUE(game.Shows("Owned 4 / 8"));

    game.Tap("setButton");
    ExpectToast("She is already wearing this style.");
    // The one request is the change made from the purchased dialog; the tap on the set button adds
    // none.
    EXPECT_EQ(server.Requests("/api/unit/style/change").size(), 1u) << "the worn style is not sent again";

    game.Back();
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownMemberStyleSelect)
        << "the back key leaves the theme first";
    game.Back();
    game.UntilView(ViewNames::TownMember);
    game.Tap("avatarChangeButton");
    EXPECT_EQ(ShownCostume("avatar3DImage"), BloomDress) << "the member top's model wears it";
    const auto badges = ComponentLocator::Get<StyleBadgeManager>();
    EXPECT_FALSE(badges->IsCostumeBadgeOn(BloomDress)) << "the theme's costumes were seen";
    // Other styles may still be unseen, so the expected state is asked of the manager and not
    // fixed as on or off.
    const bool isUnread = badges->HasUnreadBadge(*EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(Kaoru));
    EXPECT_EQ(static_cast<bool>(game.FindOrNull("styleBadge")), isUnread) << "the member top's badge follows";
}

TEST_F(StyleSelectFlow, WithTooFewItemsAToastNamesTheItemAndNothingIsSent)
{
    Open();
    OpenTheme("themeScroll[0]");
    game.Tap("Marine Sailor");
    game.Tap("purchaseButton");
    // The shortage is found before the confirm dialog opens: the top view is still the style
    // screen and no request has gone out.
    ExpectToast("You don't have enough Style Ticket.");
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownMemberStyleSelect);

    game.Tap("setButton");
    ExpectToast("She doesn't have that costume yet.");
    EXPECT_EQ(StyleRequests(), 0u);
    EXPECT_EQ(ToPossession(ItemType::medal, StyleTicket), 1);
}

TEST_F(StyleSelectFlow, AnExchangeThePlayerCannotPayIsRefused)
{
    Open();
    // Edited after the screen has opened, so the client still counts the old stock and lets the
    // player reach the confirm dialog. The refusal then comes from the server's answer; editing
    // before the start would let the client see the shortage itself.
    server.EditDocument("shared/player_items", [](JsonValue& items) {
        items.FindItem("item_id", JsonValue(DressPattern))->operator[]("quantity") = 0;
    });
    OpenTheme("themeScroll[2]");
    game.Tap("Bloom Dress");
    game.Tap("purchaseButton");
    game.UntilView(ViewNames::TownMemberStylePurchaseConfirmDialog);
    game.Tap("primaryButton");
    game.Until([&] { return game.Shows("You don't have enough of that item."); }, "the refusal");
    const JsonValue player = server.Document("shared/initialize/player");
    const JsonValue* bloom = player["player_costumes"].FindItem("costume_id", JsonValue(BloomDress));
    ASSERT_TRUE(bloom) << "other members hold it";
    // Owners of a costume are listed by character, so an exchange that went through would have
    // made this five.
    EXPECT_EQ(bloom->operator[]("character_ids").Items().size(), 4u) << "nothing was added for her";
    EXPECT_FALSE(game.FindOrNull("TownMemberStylePurchasedDialog"));
}

TEST_F(StyleSelectFlow, AHairStyleIsExchangedOnItsTab)
{
    Open();
    game.Tap("hairTabButton");
    EXPECT_TRUE(game.Shows("Owned 1 / 2"));
    game.Tap("Stage Style");
    game.Tap("purchaseButton");
    game.UntilView(ViewNames::TownMemberStylePurchaseConfirmDialog);
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TownMemberStylePurchasedDialog);
    // Unlike a costume, a hair style is exchanged by its id alone, with no character in the body.
    EXPECT_EQ(server.LastBody("/api/hair/exchange"), JsonValue::Parse(R"({"hair_id":103})"));
    game.Tap("backButton");
    game.UntilView(ViewNames::TownMemberStyleSelect);
    EXPECT_TRUE(game.Shows("Owned 2 / 2"));
    EXPECT_TRUE(server.Requests("/api/unit/style/change").empty()) << "closed without putting it on";

    // The hair style picked before the exchange is still selected after the dialog closes, so it
    // can be put on without another pick.
    game.Tap("setButton");
    game.Until([&] { return !server.Requests("/api/unit/style/change").empty(); }, "the change");
    // The change sends the whole style, so the costume she keeps, 31, goes along with the new
    // hair.
    EXPECT_EQ(server.LastBody("/api/unit/style/change"),
              JsonValue::Parse(R"({"costume_id":31,"hair_id":103,"is_main_unit":false,"unit_id":203})"));
    ExpectToast("Her style has been changed.");
    EXPECT_EQ(Worn()->hair_id, KaoruStageHair);
}

TEST_F(StyleSelectFlow, EverySeventhModelLoadReleasesWhatNothingUses)
{
    Open();
    const auto image = game.Find<RenderingUnitImage>("renderingUnitImage");
    // Waits for each load to finish before the next pick, so that every pick counts as a load of
    // its own.
    const auto pick = [&](int costume) {
        game.Tap(fmt::format("costumeScroll[{}]", costume));
        game.Until([&] { return !image->IsLoading(); }, "her model");
    };
    game.Until([&] { return !image->IsLoading(); }, "her model");
    // The counter is static and may not start at 0, so releases are counted from here, after the
    // opening load has ended.
    const int before = AssetBundleSpawner::UnusedAssetReleases();
    const auto releases = [&] { return AssetBundleSpawner::UnusedAssetReleases() - before; };
    OpenTheme("themeScroll[2]");
    // The opening was the first load; five picks of the theme's first two costumes make six.
    for (int i = 0; i < 5; ++i)
        pick(i % 2);
    EXPECT_EQ(releases(), 0);
    // The loop ended on costume 0 (0, 1, 0, 1, 0), so costume 1 is a change of model and makes the
    // seventh load.
    pick(1);
    game.Until([&] { return releases() == 1; }, "the release after the seventh load");
    // Loads eight to thirteen, again alternating and ending on costume 1, so that the pick of
    // costume 0 below is the fourteenth.
    for (int i = 0; i < 6; ++i)
        pick(i % 2);
    EXPECT_EQ(releases(), 1) << "the count starts again";
    pick(0);
    game.Until([&] { return releases() == 2; }, "the release after the fourteenth load");
}

TEST_F(StyleSelectFlow, TheFilterNarrowsTheThemesAndIsRemembered)
{
    Open();
    // A dialog left as it came leaves the button as the lists are, lit or not.
    const auto leaveTheDialog = [&] {
        game.Tap("filterButton");
        game.UntilView(ViewNames::TownMemberStyleSelectFilterDialog);
        game.Back();
        game.UntilView(ViewNames::TownMemberStyleSelect);
    };
    leaveTheDialog();
    EXPECT_FALSE(game.Find<CommonPushButton>("filterButton")->IsOn()) << "every style is shown";
    EXPECT_EQ(game.TextOf("filterText"), "All");

    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemberStyleSelectFilterDialog);
    // With the filter unchanged this tap applies nothing and the dialog stays open.
    game.Tap("primaryButton");
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownMemberStyleSelectFilterDialog)
        << "nothing to apply until another filter is chosen";
    game.Tap("filterExchanged");
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TownMemberStyleSelect);
    EXPECT_EQ(game.TextOf("filterText"), "Owned");
    EXPECT_TRUE(game.Find<CommonPushButton>("filterButton")->IsOn()) << "a filter lights its button";
    // Debut Stage has 2 of 4 and Everyday adds 1 of 1, which makes 3 of 5. Both figures count only
    // the themes left, so the total falls from 8 while the owned count stays 3.
    EXPECT_TRUE(game.Shows("Owned 3 / 5")) << "Debut Stage and Everyday are left";
    EXPECT_FALSE(game.Shows("Summer Tour"));
    leaveTheDialog();
    EXPECT_TRUE(game.Find<CommonPushButton>("filterButton")->IsOn()) << "the filter still holds";

    game.Back();
    game.UntilView(ViewNames::TownHome);
    // The second opening gets fresh properties that name only the unit, so the filter it shows
    // can't come from them.
    const auto arguments = New<StyleSelectProperties>();
    arguments->SetUnitId(Kaoru);
    game.Open(ViewNames::TownMemberStyleSelect, arguments);
    EXPECT_EQ(game.TextOf("filterText"), "Owned");
    EXPECT_TRUE(game.Find<CommonPushButton>("filterButton")->IsOn());
}

TEST_F(StyleSelectFlow, TheBackKeyLeavesTheCloserLookFirstAndClosingMarksTheHairStylesSeen)
{
    Open();
    const auto badges = ComponentLocator::Get<StyleBadgeManager>();
    // The badge has to be on at the start, or finding it off after closing would prove nothing.
    ASSERT_TRUE(badges->IsHairBadgeOn(KaoruStageHair));
    const auto& wallets = Record<ActiveWalletBar>();
    game.Tap("hairTabButton");
    game.Tap("Stage Style");
    ASSERT_FALSE(wallets.empty());
    EXPECT_TRUE(wallets.back().IsActive) << "the wallet shows what the hair style costs";

    game.Tap("zoomInButton");
    EXPECT_FALSE(wallets.back().IsActive) << "the closer look hides the wallet";
    game.Back();
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownMemberStyleSelect)
        << "the back key zooms out first";
    EXPECT_TRUE(wallets.back().IsActive);

    game.Back();
    game.UntilView(ViewNames::TownHome);
    // The hair badge goes out though the style was neither bought nor put on: having been shown is
    // enough.
    EXPECT_FALSE(badges->IsHairBadgeOn(KaoruStageHair));
    EXPECT_EQ(StyleRequests(), 0u) << "closing applies nothing";
}

// Her model is let go as the screen closes: the viewer that turned it lets go of it too, even while the camera still
// moves to her face.
TEST_F(StyleSelectFlow, ClosingWhileTheCameraMovesLeavesNothingBehind)
{
    Open();
    const auto image = game.Find<RenderingUnitImage>("renderingUnitImage");
    game.Tap("hairTabButton");
    // Makes sure that the screen is left in the middle of a movement or a load; with both over,
    // the test would not reach its case.
    ASSERT_TRUE(image->IsBustupMoving() || image->IsLoading());
    game.Back();
    game.UntilView(ViewNames::TownHome);
}

TEST_F(StyleSelectFlow, AStoredFilterWithNoButtonSelectsTheFirst)
{
    Open();
    const auto store = ComponentLocator::Get<SortFilterDataManager>();
    const auto filter = store->GetFilterData("TownMemberStyleSelect");
    // No button stands for category 9. It is saved before the dialog opens, which then falls back
    // to the first button.
    filter->Infos().front()->SetCategoryIndex(9);
    store->SaveFilterData(filter);
    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemberStyleSelectFilterDialog);
    EXPECT_TRUE(game.Find<CommonPushButton>("filterAll")->IsOn());
    game.Tap("filterBonus");
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TownMemberStyleSelect);
    // Choosing another button replaces the stored 9 with that button's own index, 1 for
    // filterBonus.
    EXPECT_EQ(store->GetFilterData("TownMemberStyleSelect")->Infos().front()->CategoryIndex(), 1);
}

TEST_F(StyleSelectFlow, AWornCostumeThatIsNotOfferedLeavesNothingSelected)
{
    game.StartInTown();
    // Another member's own clothes, which are not offered to her.
    Worn()->costume_id = 11;
    // Has to be in place before the screen opens, since that is when the costume she wears is
    // looked up among those offered.
    const ExpectedErrors logged("CostumeId[11]");
    const auto arguments = New<StyleSelectProperties>();
    arguments->SetUnitId(Kaoru);
    game.Open(ViewNames::TownMemberStyleSelect, arguments);
    EXPECT_FALSE(game.FindOrNull("purchaseButton"));
    // With nothing selected there is no style to send, so the tap makes no request.
    game.Tap("setButton");
    EXPECT_EQ(StyleRequests(), 0u);
    OpenTheme("themeScroll[2]");
    game.Tap("Bloom Dress");
    EXPECT_TRUE(game.FindOrNull("purchaseButton")) << "once she picks, all is as usual";
}

} // namespace
} // namespace Orvel
