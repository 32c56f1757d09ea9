/*
 * Plays the common dialogs in a running game against a scripted server, starting from the town's
 * home. A case opens a view with its properties, taps widgets by name or by their text, and
 * compares what the screen shows with the request the server received, so both ends of a step are
 * covered. Recorders and callbacks are set up before the tap that sets them off. Where a dialog
 * should close by itself, the case waits for the view beneath and does not press Back. Toasts are
 * waited out between steps, so one step's notice does not run into the next.
 */
#include "base/containers/collections.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/help/help_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/dialogs/vip/vip_service_information_model.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/input/screen.h"
#include "masterdata/common_setting.h"
#include "masterdata/item_rules.h"
#include "messages/archive_messages.h"
#include "messages/wallet_messages.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// On the password dialog's message. A tap there ends the editing.
Vector2 BlankSpot()
{
    // The factors are shares of the screen's width and height, so the spot moves with the
    // resolution: a screen of 1000 by 2000 gives (500, 1440).
    return Screen::Size() * Vector2(0.5f, 0.72f);
}

// Since each case starts in the town, finding TownHome on top at its end shows that the dialogs it
// opened have gone.
class DialogFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    // Builds one entry of a grant as the server would report it. The quantity goes into
    // after_quantity, which the reward dialog adds up as the amount gained: entries of 100 and 500
    // are shown as ×600. Photos, movies and songs are passed with 0, as their ID is what counts.
    static Ref<ItemUpdatedItem> Gain(ItemType type, int id, int64_t quantity)
    {
        const auto item = New<ItemUpdatedItem>();
        item->type = ToInt(type);
        item->id = id;
        item->after_quantity = quantity;
        return item;
    }

    // The kind has to go along with the ID here, because this dialog serves several kinds and IDs
    // repeat between them: ID 1 is used in this suite for a fragment and for a medal.
    void OpenItem(ItemType type, int id)
    {
        const auto arguments = New<CommonItemDialogProperties>();
        arguments->SetItemType(type);
        arguments->SetItemId(id);
        game.Open(ViewNames::CommonItemDialog, arguments);
    }

    // Takes no kind, unlike OpenItem: the ID alone names the item whose count is chosen on the
    // slider.
    void OpenSlider(int id)
    {
        const auto arguments = New<CommonItemDialogSliderProperties>();
        arguments->SetItemId(id);
        game.Open(ViewNames::CommonItemDialogSlider, arguments);
    }

    // Waits for the text to come and then for the toasts to go. The second wait matters in loops
    // and in cases with several notices, where a toast still showing could be in the way of the
    // next step.
    void ExpectToast(std::string_view text)
    {
        game.Until([&] { return game.Toasted(text); }, text, 3);
        WaitForToasts();
    }

    // Plain toasts and item toasts are tracked apart, so both must be gone before the wait ends.
    void WaitForToasts()
    {
        game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go");
    }

    /// Lets the view come, which may be playing its presentation.
    void Expect(std::string_view view) { game.UntilView(view, 5); }
};

// The order of the dialogs is fixed by the flow and not by the list handed in: cards, song, movie,
// photos, conversions and last the summary of rewards, although money stands first in the list and
// the song comes after the photos and movies.
TEST_F(DialogFlow, AGrantOfSeveralKindsPlaysItsDialogsInOrder)
{
    // The same card and the same conversion are each passed twice below, to show that cards are
    // stepped through one by one while conversions are added up.
    const auto card = New<SubUnitMemoriaSubUnitMemoria>();
    card->sub_unit_memoria_id = 4001;
    const auto converted = New<ItemConvertedItem>();
    converted->before_item_entity = New<ItemEntity>(ItemEntity{1, 1, ToInt(ItemType::consumable_item)});
    converted->after_item_entity = New<ItemEntity>(ItemEntity{1, 5, ToInt(ItemType::medal)});
    // Recorded before the flow starts, since the message is sent in the middle of it, when the
    // photo is set.
    const auto& covers = Record<UpdateArchivePhotosMessage>();

    ItemDialogUtility::StartGetFlow(
        {Gain(ItemType::money, 0, 100), Gain(ItemType::archive_photo, 2, 0), Gain(ItemType::archive_photo, 3, 0),
         Gain(ItemType::movie, 3, 0), Gain(ItemType::movie, 4, 0), Gain(ItemType::music, 1, 0),
         Gain(ItemType::money, 0, 500)},
        "CommonGetRewardDialogLayer-Default-Title", "CommonGetRewardDialogLayer-Default-Header", {converted, converted},
        "", "", {card, card});

    // Two cards were granted, so one step forward comes before the close.
    Expect(ViewNames::CommonGetMemoria);
    game.Tap("nextButton").Tap("closeButton");

    // The song asks by itself whether it goes on the set list, a second after its presentation: the tap's settling,
    // which waits for half a second of quiet, may end before that or under the question, as the home's own requests
    // (its banners turning every three seconds) fall. The question is what stays, over the song.
    game.UntilView(ViewNames::CommonDialog, 5);
    // The view right under the top one. With a single view on the stack the subtraction would wrap
    // round, and at() would throw.
    EXPECT_EQ(game.Stack().at(game.Stack().size() - 2), ViewNames::CommonGetMusic);
    EXPECT_TRUE(game.Shows("Set List"));
    game.Tap("OK");
    EXPECT_EQ(server.LastBody("/api/set_list/edit"),
              JsonValue::Parse(R"({"set_lists":[{"game_mode":2,"music_id":1,"set_list_number":1}]})"));
    ExpectToast("The set list has been changed.");
    // Answering the question takes away the question alone; the song's view still needs its own
    // Back.
    EXPECT_EQ(game.TopView(), ViewNames::CommonGetMusic);
    game.Back();

    // Movies 3 and 4 were both granted, yet a single Back leads on to the photos.
    Expect(ViewNames::CommonGetMovie);
    EXPECT_TRUE(game.Shows("Meet Sakura"));
    game.Back();

    Expect(ViewNames::CommonGetPhotoSelect);
    game.Back().Tap("setButton");
    // Photos 2 and 3 were granted, and the one set without picking any is the later.
    EXPECT_EQ(server.LastBody("/api/archive/set_archive_photo")["archive_photo_id"].Int(), 3);
    WaitForToasts();
    game.Back();
    EXPECT_THAT(Last(covers).CharacterIds, ElementsAre(3));

    // Each conversion yields 5 medals, and the two are shown as one line: 5 + 5 = 10.
    Expect(ViewNames::CommonItemConvertDialog);
    EXPECT_TRUE(game.Shows("Encore Medal  ×10"));
    game.Back();

    Expect(ViewNames::CommonItemReceivedDialog);
    EXPECT_TRUE(game.Shows("Rewards received: 2"));
    // The first and the last entry of the list are both money: 100 + 500 = 600.
    EXPECT_TRUE(game.Shows("×600"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

// Sells in two steps, to tell a sale that leaves a copy, after which the dialog stays, from the
// one that takes the last.
TEST_F(DialogFlow, SellingEveryCopyClosesBothDialogs)
{
    OpenItem(ItemType::consumable_item, 35);
    // The count starts at 1 and two taps on plus make it 3. The price shown is for the whole
    // count: 1,500 for three, so 500 each.
    game.Tap("Sell").Tap("plusButton").Tap("plusButton");
    EXPECT_EQ(game.TextOf("moneyText"), "1,500");
    game.Tap("dialog.primaryButton");
    EXPECT_EQ(server.LastBody("/api/item/dispose"), JsonValue::Parse(R"({"item_id":35,"quantity":3})"));
    // Four were held and three are sold. The dialog stays open with its limit lowered to the one
    // that is left.
    EXPECT_EQ(game.TextOf("maxCountText"), "/ 1");
    WaitForToasts();

    game.Tap("dialog.primaryButton");
    // No Back is pressed: with nothing left to sell, the sell dialog and the item dialog beneath
    // it close by themselves.
    game.UntilView(ViewNames::TownHome, 3);
}

TEST_F(DialogFlow, BoxesAreOpenedInBulkUntilNoneIsLeft)
{
    // Read beforehand and compared as a difference at the end, so the case does not depend on how
    // many notes the sample player starts with.
    const int64_t notes = ToPossession(ItemType::consumable_item, 3);
    OpenSlider(17);
    // The slider starts at the full count of 3 and not at 1, so a single tap on minus gives the 2
    // that is sent.
    EXPECT_EQ(game.TextOf("useCountText"), "3");
    game.Tap("minusButton").Tap("Use");
    EXPECT_EQ(server.LastBody("/api/item/open_box"), JsonValue::Parse(R"({"item_id":17,"quantity":2})"));
    // Each box holds 10 notes, so two boxes give 20. The last box adds 10 more, which makes the 30
    // checked at the end.
    ExpectToast("Lesson Notes  ×20");

    game.Tap("Use");
    // Opening the last box closes the dialog without a Back.
    game.UntilView(ViewNames::TownHome, 3);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), notes + 30);
}

TEST_F(DialogFlow, EquipmentIsMadeOnlyWhileThereIsRoom)
{
    // The limit is set from what is stored now, which leaves room for exactly two more pieces
    // whatever the sample data holds. Pieces that are equipped take up no room, so they are not
    // counted.
    const auto inventory = EntityRepository::Get<PlayerEquipmentEntity>();
    const int stored = Count(inventory->Equipments(), [](const auto& piece) { return !piece->IsEquipped(); });
    inventory->UpdateMaxCount(stored + 2, 0);
    // Counts afresh at each call, so the same lambda serves before and after the making.
    const auto aces = [&] {
        return Count(inventory->Equipments(), [](const auto& piece) { return piece->ace_aura_point > 0; });
    };
    const int acesBefore = aces();

    OpenSlider(29);
    game.Tap("Use");
    // The slider was not touched: it opens at the room that is left, which is 2.
    EXPECT_EQ(server.LastBody("/api/equipment/design/make_by_item")["quantity"].Int(), 2);
    EXPECT_EQ(aces(), acesBefore + 2) << "each piece that an Ace Sequin makes has the ace aura";
    WaitForToasts();
    // With the room used up the count falls to 0. The button can still be tapped, and it answers
    // with the reason.
    EXPECT_EQ(game.TextOf("useCountText"), "0");
    game.Tap("Use");
    ExpectToast("no room for more equipment");
}

TEST_F(DialogFlow, FragmentsAreComposedWhileThereAreEnough)
{
    OpenItem(ItemType::equipment_fragment, 1);
    game.Tap("Make");
    WaitForToasts();
    // Two fragments are left after the first piece, too few for a second, so the next tap is
    // answered by a toast and makes nothing.
    EXPECT_EQ(ToPossession(ItemType::equipment_fragment, 1), 2);
    game.Tap("Make");
    ExpectToast("enough patterns");
}

TEST_F(DialogFlow, ATicketIsUsedForABulkBattle)
{
    OpenItem(ItemType::consumable_item, 12);
    EXPECT_TRUE(game.Shows("10/10"));
    game.Tap("Use");
    // The body shows what was asked for, and the possession below what came of it: three tickets
    // are left.
    EXPECT_EQ(server.LastBody("/api/produce/stage/bulk_battle"),
              JsonValue::Parse(R"({"bulk_battle_ticket_id":12,"payment_type":2})"));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 12), 3);
}

TEST_F(DialogFlow, AnItemOfAnotherKindIsLoggedAndItsViewGoes)
{
    // Lives until the end of the case, so it covers the error that is logged while the view opens
    // and leaves.
    const ExpectedErrors errors{"Unsupported ItemType "};
    const auto arguments = New<CommonItemDialogProperties>();
    arguments->SetItemType(ItemType::music);
    // Pushed directly and then left to settle, because the view takes itself away and is not there
    // to be waited for.
    ViewDirector::Current().Push(ViewNames::CommonItemDialog, arguments);
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(DialogFlow, TheMedalListKeepsToItsCategoryAndOpensAMedal)
{
    const auto arguments = New<CommonExchangeItemsProperties>();
    arguments->CategoryType = MedalCategoryType{1};
    game.Open(ViewNames::CommonExchangeItems, arguments);
    EXPECT_FALSE(game.Shows("Style Ticket"));
    // The name is read from the row before the tap, so the check holds in whatever order the
    // medals are listed.
    const std::string second = game.TextOf("scroll[1].nameText");
    game.Tap("scroll[1]");
    EXPECT_EQ(game.TopView(), ViewNames::CommonItemDialog);
    EXPECT_TRUE(game.Shows(second));
}

TEST_F(DialogFlow, OnlyAGoodPasswordCanBeRegistered)
{
    game.Open(ViewNames::CommonIdPasswordRegisterDialog);
    // Kept across the loop, as the same dialog stays open while one password after another is
    // typed into it.
    const auto requestButton = game.Find<CommonPushButton>("dialog.primaryButton");
    // Each password breaks one rule. The second has 7 characters but 19 bytes in UTF-8 (six of 3
    // bytes and one of 1), so it shows that the length is counted in characters: counted in bytes
    // it would pass as long enough.
    for (const auto& [password, complaint] : {std::pair{"abc1234", "at least 8"},
                                              {"あいうえおか1", "at least 8"},
                                              {"abcdEFGH", "all letters"},
                                              {"12345678", "all digits"}}) {
        // Typing alone brings no complaint; the tap beside the field ends the editing, and that is
        // when the password is judged.
        game.Type("passwordField", password).TapAt(BlankSpot());
        ExpectToast(complaint);
        EXPECT_FALSE(requestButton->IsInteractable()) << password;
    }

    // Exactly 8 characters, the shortest length allowed, and no digit: the underscore is enough to
    // make it more than letters. The text stays hidden until the button beside it unveils it.
    game.Type("passwordField", "abcdefg_").TapAt(BlankSpot());
    EXPECT_FALSE(game.Shows("abcdefg_"));
    game.Tap("unveiledPassButton");
    EXPECT_TRUE(game.Shows("abcdefg_"));

    game.Tap("dialog.primaryButton");
    EXPECT_EQ(server.LastBody("/vara/idpw/v1/connect")["connect_info"]["user_secret"].String(), "abcdefg_");
    EXPECT_EQ(PlayerEntity::PlayerPasswordRegistered(), 1);
    // The mission is looked up in the server's documents, so this shows that the achievement was
    // reported and not just drawn on the screen.
    const JsonValue main = server.Document("/api/mission/list")["main"]["entities"];
    EXPECT_EQ((*main.FindItem("mission_id", 51))["achieved_count"].Int(), 1) << "its mission is achieved";
    EXPECT_TRUE(server.Document("shared/missions/rewards")["claimable"].FindItem("mission_id", 51))
        << "and its reward is there to claim";
    game.Back();
    game.UntilView(ViewNames::TownHome, 3);
}

// The tap on Register is what ends the typing, and it registers at once.
TEST_F(DialogFlow, TheTapThatEndsTheTypingRegisters)
{
    // No tap on BlankSpot follows the typing here, unlike in the other password cases. Adding one
    // would end the editing early and leave the case without its point.
    game.Open(ViewNames::CommonIdPasswordRegisterDialog).Type("passwordField", "yuki2030pw");
    game.Tap("dialog.primaryButton");
    EXPECT_EQ(server.LastBody("/vara/idpw/v1/connect")["connect_info"]["user_secret"].String(), "yuki2030pw");
    EXPECT_TRUE(game.Shows("Password Registered"));
}

TEST_F(DialogFlow, AnAccountThatIsLinkedAlreadyIsRememberedAsRegistered)
{
    // Set up before the tap, since it applies to the next request to that path.
    server.FailNext("/vara/idpw/v1/connect", 400, "DAS.CONNECT.ALREADY_CONNECTED");
    game.Open(ViewNames::CommonIdPasswordRegisterDialog).Type("passwordField", "abcd1234").TapAt(BlankSpot());
    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(game.Shows("has a transfer password already"));
    // LastBody throws if no such request was made, so this checks that the mission is reported
    // even though the connection itself was refused.
    EXPECT_NO_THROW(server.LastBody("/api/mission/achieve/set_pas_idpw"));
    EXPECT_EQ(PlayerEntity::PlayerPasswordRegistered(), 1);

    // Closing the notice closes the dialog that it concludes.
    game.Tap("backButton");
    EXPECT_NE(game.TopView(), ViewNames::CommonDialog);
    EXPECT_NE(game.TopView(), ViewNames::CommonIdPasswordRegisterDialog);
}

TEST_F(DialogFlow, AHelpTopicStaysSeenAfterARestart)
{
    // Opens the help dialog, turns to a category and counts the marks there. The text must equal
    // NEW, so a longer text that contains the word is not counted. The dialog is left open, and
    // the tap on the topic below relies on that.
    const auto countNewTopics = [&] {
        const auto arguments = New<CommonHelpDialogProperties>();
        arguments->SetTopViewName("TownHome");
        game.Open(ViewNames::CommonHelpDialog, arguments).Tap("Getting started");
        return Count(game.VisibleTexts(), [](const std::string& text) { return text == "NEW"; });
    };
    // Only the topic changed lately is new, "Producing", and once read it is not.
    EXPECT_EQ(countNewTopics(), 1);
    game.Tap("Producing");
    // A fresh launch drops what the game held in memory, so a count of 0 afterwards means the
    // reading of the topic was stored.
    game.Launch().StartInTown();
    EXPECT_EQ(countNewTopics(), 0);
}

// A box whose press brings another view while its frame closes: the box waits under that view, goes as soon as the
// view is left, and each answer reaches whoever asked for it, the one above first. What the box's answer opens stands
// over the screen beneath, and is left like any other.
TEST_F(DialogFlow, ABoxThatClosesUnderAnotherViewGoesOnceUncoveredWithItsOwnAnswer)
{
    // Makes new properties at each call, so the three boxes share neither title nor subscribers.
    const auto box = [](const std::string& title) {
        const auto arguments = New<CommonDialogProperties>();
        arguments->SetTitle(title);
        arguments->SetBackButton("No");
        arguments->SetPrimaryButton("Sure");
        return arguments;
    };
    std::vector<std::string> heard;
    // The inner callback holds the name by value, because it is called after hear has returned.
    // The list is held by reference and outlives the views of this case.
    const auto hear = [&heard](const std::string& who) {
        return [&heard, who](const PopCommonDialogProperties& answer) {
            heard.push_back(fmt::format("{} {}", who, ToInt(answer.ClickButtonType())));
        };
    };
    const auto first = box("First box");
    // OnPressed comes at the press itself, before the box has closed and given its result. Pushing
    // the second box at this moment is what covers the first.
    first->OnPressed().Subscribe(this, [&](ViewButtonType) {
        ViewDirector::Current().Push(ViewNames::CommonDialog, box("Second box")).OnResult(this, hear("second"));
    });
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, first)
        .OnResult(this, [&](const PopCommonDialogProperties& answer) {
            hear("first")(answer);
            ViewDirector::Current().Push(ViewNames::CommonDialog, box("Third box"));
        });
    game.UntilView(ViewNames::CommonDialog);

    game.Tap("Sure");
    EXPECT_TRUE(game.Shows("Second box"));
    // Both boxes are on the stack and nothing has been heard: the first was answered with Sure,
    // but its result is held back while it is covered.
    EXPECT_THAT(game.Stack(), ElementsAre(ViewNames::TownHome, ViewNames::CommonDialog, ViewNames::CommonDialog));
    EXPECT_TRUE(heard.empty());

    game.Back();
    EXPECT_TRUE(game.Shows("Third box"));
    // One Back removed two boxes, the second by the press and the first because it was uncovered.
    // The box on the stack now is the third, opened by the first one's result.
    EXPECT_THAT(game.Stack(), ElementsAre(ViewNames::TownHome, ViewNames::CommonDialog));
    EXPECT_THAT(heard, ElementsAre(fmt::format("second {}", ToInt(ViewButtonType::Back)),
                                   fmt::format("first {}", ToInt(ViewButtonType::Primary))));
    game.Back();
    EXPECT_THAT(game.Stack(), ElementsAre(ViewNames::TownHome));
}

TEST_F(DialogFlow, TutorialTipsCloseOnlyOnceTheLastPageHasBeenSeen)
{
    int lastPages = 0;
    int goes = 0;
    const auto tips = New<TutorialTipsDialogProperties>();
    tips->SetTipsType(TutorialTipsType::Produce);
    tips->OnLastPage().Subscribe(this, [&] { ++lastPages; });
    tips->HasGoButton = true;

    game.Open(ViewNames::TutorialTipsDialog, tips);
    // Attached after Open, because the view that gives the result has to be on top first. IsGo
    // counts as 1 or 0 in the sum.
    ViewDirector::Current().TopView()->OnResult(this, [&](const PopTipsProperties& answer) { goes += answer.IsGo(); });
    // Tries both ways out, the Back key and the dialog's own button, while the last page is still
    // unseen.
    game.Back().Tap("dialog.backButton");
    ExpectToast("last page first");
    // Right reaches the last page, left leaves it and right reaches it again, so the count of 2
    // shows that each arrival is told and not just the first.
    for (const char* arrow : {"pager.rightButton", "pager.leftButton", "pager.rightButton"})
        game.Tap(arrow);
    EXPECT_EQ(lastPages, 2);
    game.Tap("goButton");
    EXPECT_EQ(goes, 1);

    // Tips without pages have no last page to see, so the dialog must let itself be closed at
    // once.
    game.Open(ViewNames::TutorialTipsDialog, New<TipsPropertiesBase>());
    EXPECT_EQ(game.TextOf("pageText"), "0/0");
    game.Tap("dialog.backButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(DialogFlow, AVipRewardIsClaimedBeforeTheWalletShows)
{
    // The last message recorded gives the present state of the wallet bar, which stays hidden
    // while the rank-up effect plays.
    const auto& wallets = Record<ActiveWalletBar>();
    game.Open(ViewNames::CommonVipServiceDialog);
    EXPECT_TRUE(game.Shows("VIP Rank Up!"));
    EXPECT_FALSE(Last(wallets).IsActive);

    game.Tap("rankUpEffect.closeButton");
    EXPECT_TRUE(Last(wallets).IsActive);
    EXPECT_TRUE(game.Shows("150 points to the next rank"));
    // The claim is kept: the rank's reward waits in the present box, and the rank is not claimed again.
    EXPECT_EQ(server.Document("shared/initialize/player")["vip_level_reward_last_received_level"].Int(), 2);
    const JsonValue presents = server.Document("shared/presents/no_deadline")["presents"];
    // An assertion that ends the case, as the next line reads the first present.
    ASSERT_FALSE(presents.Items().empty());
    EXPECT_EQ(presents.At(0)["message"].String(), "Reward for reaching VIP 2");
    // The number so far is remembered, so the check after reopening fails on one more claim,
    // however many were made before.
    const size_t claims = server.Requests("/api/vip/level_reward").size();
    game.Back().Settle();
    game.Open(ViewNames::CommonVipServiceDialog);
    EXPECT_FALSE(game.Shows("VIP Rank Up!"));
    EXPECT_EQ(server.Requests("/api/vip/level_reward").size(), claims);
    game.Tap("vipShopButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownShopTop);
}

// The VIP shop is chosen in an open shop that lists the shop's menus; above a shop of the exchanges alone, which has
// no VIP shop, a shop of its own opens.
TEST_F(DialogFlow, TheVipShopOpensInAShopThatListsIt)
{
    struct Case {
        ShopMenuType opened;
        size_t shops;
    };
    // Over the exchange menu a second shop is stacked, while the full shop turns to its VIP menu
    // and stays the one shop.
    for (const auto& [opened, shops] : {Case{ShopMenuType::exchange, 2}, Case{ShopMenuType::shop, 1}}) {
        SCOPED_TRACE(ToInt(opened));
        const auto shop = New<ShopTopProperties>();
        shop->SetMenuTypes({opened});
        game.Open(ViewNames::TownShopTop, shop);
        game.Open(ViewNames::CommonVipServiceDialog);
        // The effect shows while a rank is unclaimed. The first pass claims it, so the second has
        // none to close.
        if (game.FindOrNull("rankUpEffect.closeButton"))
            game.Tap("rankUpEffect.closeButton");
        game.Tap("vipShopButton").Settle();
        EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownShopTop; }), shops);
        EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<ShopTopProperties>()->CurrentSelectMenuId,
                  ToValue(CommonSettingType::vip_shop_menu_id));
        // Clears the stack for the next pass; shops left over from the first would be counted in
        // the second.
        ViewDirector::Current().PopTo(ViewNames::TownHome, false);
        game.UntilView(ViewNames::TownHome);
    }
}

TEST_F(DialogFlow, AVipPageEmphasisesWhatItsRankBrings)
{
    // Plain words stand in for the two colours, so the tags tell which benefits are marked as new.
    // The text is returned by value, so it outlives the temporary model.
    const auto benefitsOf = [](int level) {
        return VipServiceInformationModel(Table<VipLevelData>().FirstWhere(&VipLevelData::Level, level), "old", "new")
            .BonusText;
    };
    EXPECT_THAT(benefitsOf(0), Not(HasSubstr("=new")));
    EXPECT_THAT(benefitsOf(3), StartsWith("<color=new>Rank-up gift: Audition Ticket ×3\nMaster training"));
    // The same 5 decks are new at rank 3, which brings them, and old at rank 4, which merely keeps
    // them.
    EXPECT_THAT(benefitsOf(3), HasSubstr("Decks: <color=new>5</color>"));
    EXPECT_THAT(benefitsOf(4), HasSubstr("Decks: <color=old>5</color>"));
}

} // namespace
} // namespace Orvel
