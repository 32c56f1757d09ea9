/*
 * Drives the dialogs that spend coins, tickets and items, and some of their neighbours, by tapping
 * through a running game that talks to a test server. A test usually builds a dialog's properties,
 * opens the view, taps by label or widget id, and then reads what came of it: the body the server
 * received, a toast, the view on top, or the result that a closing view published. The fixture
 * records those results from the start, so a test can ask for the latest one at any time after a
 * view has closed. Balances and clocks are changed in place between taps to show which moment a
 * dialog goes by.
 */
#include "base/io/files.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/dialogs/rewards/campaign_winner.h"
#include "common/dialogs/rewards/reward_dialog_properties.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/toast/toast.h"
#include "core/settings/app_service.h"
#include "core/system/server_date_time.h"
#include "engine/services/platform.h"
#include "engine/services/workers.h"
#include "masterdata/item_rules.h"
#include "masterdata/units/character.h"
#include "messages/transition_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/event_index.h"
#include "network/apis/lottery/lottery_campaign_records.h"
#include "network/apis/player/home.h"
#include "network/apis/player/player_records.h"
#include "network/apis/player/produce.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_article.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::HasSubstr;

/// The sample player has 9,000 free and 1,000 paid coins.
class SpendDialogFlow : public GameFlow {
public:
    // The clock is set before the game starts, so the start in town already runs at the fixed
    // time.
    void SetUp() override
    {
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        game.StartInTown();
        results = &Record<OnLayerResumeWithPropertiesMessage>();
    }

    /// Of the view that closed last.
    template <class T>
    Ref<T> Result() const
    {
        // Reading a result before any view has closed makes the index wrap round, and at() then
        // throws instead of returning something stale.
        const auto& [view, result] = results->at(results->size() - 1);
        return result.template As<T>();
    }

    // Sends a default request and waits until the game is idle, so that its records are in before
    // a dialog is opened on them.
    template <class Request>
    void Fetch()
    {
        QueueRequest(Request());
        game.Settle();
    }

    // The raid fields are set for every kind, though among the bodies checked here only the
    // RealEvent one shows them. OpenedAt matters to the arena kind, whose test moves the clock on
    // after the dialog has opened.
    void OpenCoinDialog(AddCountCoinDialogType type)
    {
        const auto arguments = New<RaidAddCountUsingCoinDialogProperties>();
        arguments->SetDialogType(type);
        arguments->SetRaidId(2);
        arguments->SetRaidType(RaidType::event_raid);
        arguments->SetRaidMode(RaidMode::single);
        arguments->OpenedAt = ServerDateTime::Now();
        game.Open(ViewNames::CommonAddCountUsingCoinDialog, arguments);
    }

    // The button text is the label that the tests tap to confirm.
    static Ref<ConsumptionConfirmProperties> Spending(ItemType type, int id, int quantity)
    {
        const auto arguments = New<ConsumptionConfirmProperties>();
        arguments->SetItemType(type);
        arguments->SetItemId(id);
        arguments->SetQuantity(quantity);
        arguments->SetButtonText("Draw");
        return arguments;
    }

    // The tag becomes the box's view name, and "No" and "Sure" are the labels the tests answer
    // with.
    static Ref<CommonDialogProperties> Question(const std::string& tag)
    {
        const auto box = New<CommonDialogProperties>();
        box->SetViewName(tag);
        box->SetBackButton("No");
        box->SetPrimaryButton("Sure");
        return box;
    }
    static PushedView Ask(const std::string& tag)
    {
        return ViewDirector::Current().Push(ViewNames::CommonDialog, Question(tag));
    }

    // A reference into the player's stored record: a test that assigns to it changes the balance
    // at once, with no request.
    static Coin& Coins() { return *EntityRepository::Get<PlayerEntity>()->Coin; }
    // The JSON text has its keys in alphabetical order, which the expected strings must follow.
    std::string Sent(std::string_view path) const { return server.LastBody(path).ToJson(); }

    // Points at the recorder's own vector, so it sees each later message; it is null until SetUp
    // has run.
    std::vector<OnLayerResumeWithPropertiesMessage>* results = nullptr;
};

// One costs 50 coins, so six at the first price would be 300. The 350 shows that the price rises
// on the way and that the dialog adds up each tier.
TEST_F(SpendDialogFlow, BuyingAcrossAPriceTierSendsTheExactRequestAndSpendsTheCoins)
{
    const auto& wallet = Record<ActiveWalletBar>();
    OpenCoinDialog(AddCountCoinDialogType::EquipmentPossessionLimit);
    EXPECT_EQ(wallet.back().WalletItems.at(0).ItemType, ItemType::coin);
    // The count starts at one, so five taps make six.
    for (int i = 0; i < 5; ++i)
        game.Tap("plusButton");
    EXPECT_EQ(game.TextOf("priceValue"), "350");

    game.Tap("Buy");
    EXPECT_EQ(Sent("/api/equipment/count"),
              R"({"additional_max_equipment_count":6,"consume_coin_count":350,"current_add_max_equipment_count":0})");
    // 9,000 free and 1,000 paid coins less 350.
    EXPECT_EQ(Coins().Total(), 9650);
    EXPECT_TRUE(game.Toasted("from 100 to 106"));
    EXPECT_TRUE(Result<PopAddCountUsingCoinDialogProperties>());
    // Opening the dialog brought up the coin bar, and closing it must put the bar away again.
    EXPECT_FALSE(wallet.back().IsActive);
}

TEST_F(SpendDialogFlow, TooFewCoinsBringTheShortageDialogAndNoRequest)
{
    // The whole balance is replaced, so the paid coins go too. With 5 left and a price of 50, the
    // dialog asks for 45 more.
    Coins() = {.free_coin = 5};
    OpenCoinDialog(AddCountCoinDialogType::EquipmentPossessionLimit);
    game.Tap("Buy");
    EXPECT_TRUE(game.Shows("You need 45 more coins."));
    EXPECT_TRUE(server.Requests("/api/equipment/count").empty());
}

TEST_F(SpendDialogFlow, EveryOtherKindIsBoughtByItsOwnRequest)
{
    // The fixture only starts in town, so the produce, event and arena records are fetched before
    // the dialogs that deal with them.
    Fetch<ProduceStageStartRequest>();
    Fetch<GameEventIndexRequest>();
    Fetch<PvpExRequest>();

    using enum AddCountCoinDialogType;
    // Each row is a kind, the path it must use and text its body must contain. One tap on plus
    // makes the quantity two, and costs are for both: 200 for the gauge and 60 for the arena. The
    // last two rows name just a part of the body.
    const std::tuple<AddCountCoinDialogType, const char*, const char*> cases[] = {
        {ProduceBoss, "/api/produce/boss/add_challenges", R"({"payment_type":1,"quantity":2})"},
        {ProduceLessonStage, "/api/produce/lesson_stage/add_challenges", R"({"payment_type":1,"quantity":2})"},
        {PvpBattle, "/api/pvp/challenge_count/recover", R"({"recover_quantity":2})"},
        {RealEvent, "/api/game_event/challenge_count/purchase_by_coin",
         R"({"quantity":2,"raid_id":2,"raid_mode":2,"raid_type":2})"},
        {BackstageGaugeExtension, "/api/backstage/gauge/extend", R"("needs_coin_quantity_for_check":200)"},
        {PvpExBattle, "/api/pvp_ex/challenge_count/recover",
         R"("consume_item_info":{"id":0,"quantity":60,"type":101})"},
    };
    for (const auto& [type, path, body] : cases) {
        OpenCoinDialog(type);
        game.Tap("plusButton").Tap("primaryButton");
        EXPECT_THAT(Sent(path), HasSubstr(body));
        // The dialog has to close by itself after the purchase, or the next kind would open on top
        // of it.
        EXPECT_NE(game.TopView(), ViewNames::CommonAddCountUsingCoinDialog) << path;
    }
}

TEST_F(SpendDialogFlow, NothingIsSoldPastTheLastTier)
{
    // From a count of one, nineteen taps ask for twenty, which is enough to reach the end of the
    // price tiers.
    OpenCoinDialog(AddCountCoinDialogType::EquipmentPossessionLimit);
    for (int i = 0; i < 19; ++i)
        game.Tap("plusButton");
    EXPECT_TRUE(game.Shows("There are no more to buy."));
    // The purchase shows a toast of its own. Waiting for it to go keeps it apart from the one
    // expected next.
    game.Tap("Buy").Until([] { return !IsShowingToast(); }, "the toast to go");

    OpenCoinDialog(AddCountCoinDialogType::EquipmentPossessionLimit);
    game.Tap("Buy");
    EXPECT_TRUE(game.Toasted("as big as it can be"));
    // Still the single request of the first purchase: the second attempt ends in the toast.
    EXPECT_EQ(server.Requests("/api/equipment/count").size(), 1u);
}

// The dialog is opened in one term and the clock then moves a day on. The purchase must be refused
// on the client, with the result telling the caller both that Buy was tapped and that the term had
// changed.
TEST_F(SpendDialogFlow, APurchaseInTheArenasNextTermIsRefusedAndReported)
{
    Fetch<PvpExRequest>();
    OpenCoinDialog(AddCountCoinDialogType::PvpExBattle);
    // Has to come after the opening, since a dialog opened at the later time would belong to the
    // new term.
    ServerDateTime::SetResponseDateTime(ServerDateTime::Now().AddDays(1));
    game.Tap("Buy");

    const auto result = Result<PopAddCountUsingCoinPvpExProperties>();
    EXPECT_TRUE(result->IsNextTermError && result->IsClickedUseError && result->HasError());
    EXPECT_TRUE(server.Requests("/api/pvp_ex/challenge_count/recover").empty());
}

TEST_F(SpendDialogFlow, AnUnknownKindIsLoggedAndLeavesNoViewBehind)
{
    // Catches the errors that the two views log, and has to exist before the first of them is
    // pushed.
    const ExpectedErrors errors("DialogType(99)");
    const std::vector<std::string> before = game.Stack();
    for (const auto view : {ViewNames::CommonAddCountUsingCoinDialog, ViewNames::CommonAddCountUsingItemDialog}) {
        const auto arguments = New<Properties>();
        // The key is written directly because 99 is no value of the enum that the typed setter
        // takes.
        arguments->Set("DialogTypeKey", 99);
        ViewDirector::Current().Push(view, arguments);
        // Comparing the whole stack also catches a view that failed but stayed underneath another.
        EXPECT_EQ(game.Settle().Stack(), before);
    }
    EXPECT_EQ(errors.Count(), 2u);
}

TEST_F(SpendDialogFlow, TicketsAddChallengesUntilTheyRunOutAndThenCoinsTakeOver)
{
    Fetch<ProduceStageStartRequest>();
    // Two taps on plus make three challenges. Tickets go by payment type 2, where the coin dialog
    // sends 1 to the same path.
    game.Open(ViewNames::CommonAddCountUsingItemDialog).Tap("plusButton").Tap("plusButton").Tap("secondaryButton");
    EXPECT_EQ(Sent("/api/produce/boss/add_challenges"), R"({"payment_type":2,"quantity":3})");

    game.Until([] { return !IsShowingToast(); }, "the toast to go");
    // The three uses took the last tickets, so even a single challenge now lacks one.
    game.Open(ViewNames::CommonAddCountUsingItemDialog).Tap("secondaryButton");
    EXPECT_TRUE(game.Toasted("You need another Rival Ticket."));
    game.Tap("Pay with coins");
    EXPECT_TRUE(game.Shows("More rival challenges"));
    // The coin dialog takes the place of the ticket dialog, so that going back from it doesn't
    // lead to a dialog with nothing to spend.
    EXPECT_THAT(game.Stack(), testing::Not(testing::Contains(ViewNames::CommonAddCountUsingItemDialog)));
}

TEST_F(SpendDialogFlow, AShortageKeepsTheConfirmationOpenUntilTheCoinsAreThere)
{
    // Only paid coins count here: 1,020 against 1,000 is 20 short, although the player has 10,000
    // coins in all.
    game.Open(ViewNames::CommonConsumptionConfirmDialog, Spending(ItemType::paid_coin, 0, 1020)).Tap("Draw");
    EXPECT_TRUE(game.Shows("You need 20 more paid coins."));

    // The balance changes while the shortage dialog is open. The confirmation beneath must look at
    // it again on the next tap, not remember the first answer.
    Coins().paid_coin += 20;
    game.Back().Tap("Draw");
    EXPECT_TRUE(Result<PopConsumptionConfirmProperties>()->IsSelectedExecution());
}

TEST_F(SpendDialogFlow, TheCallerMayAskOnceMoreBeforeASpend)
{
    // With somebody listening to OnConfirming, a tap on "Draw" doesn't finish the dialog: it hands
    // over to the listener, who calls GoOn to finish it. The listener holds the arguments weakly,
    // because they own the event that keeps the listener, and a strong reference would keep both
    // alive for good.
    const auto arguments = Spending(ItemType::consumable_item, 11, 1);
    arguments->SetIsActiveCheckBox(true);
    // As a caller does: the box's yes goes on to the confirmation.
    arguments->OnConfirming().Subscribe(
        this, [asked = WeakRef<ConsumptionConfirmProperties>(arguments)](const std::string& tag) {
            // The subscription has no owner to end it, so the weak reference is locked when the
            // answer comes, and an answer after the confirmation has gone does nothing.
            Ask(tag).OnResult(Forever, [asked](const PopCommonDialogProperties& answer) {
                if (const auto confirmation = asked.Lock();
                    confirmation && answer.ClickButtonType() == ViewButtonType::Primary)
                    confirmation->GoOn();
            });
        });
    game.Open(ViewNames::CommonConsumptionConfirmDialog, arguments).Tap("checkBox").Tap("Draw").Tap("No");
    EXPECT_EQ(game.TopView(), ViewNames::CommonConsumptionConfirmDialog);

    // A "No" uses nothing up: the second "Draw" asks again, and the ticked box is still ticked in
    // the result.
    game.Tap("Draw").Tap("Sure");
    EXPECT_TRUE(Result<PopConsumptionConfirmProperties>()->IsSelectedExecution());
    EXPECT_TRUE(Result<PopConsumptionConfirmProperties>()->EnableCheckBox());
}

TEST_F(SpendDialogFlow, TheCountdownStopsAtZero)
{
    const auto arguments = New<CommonCoinConfirmDialogProperties>();
    // 90.9 minutes are 1:30:54, so the text can lose up to 54 seconds while the dialog opens and
    // still begin with "01:30:".
    arguments->SetEndAt(ServerDateTime::Now().AddMinutes(90.9));
    game.Open(ViewNames::CommonCoinConfirmDialog, arguments);
    EXPECT_TRUE(game.Shows("01:30:"));

    // Two hours pass the end by about half an hour. Both the server's clock and the time the
    // client last heard from it are moved, and a little over a second gives the text time to
    // follow.
    server.SetGameTime(server.GameTime().AddHours(2));
    ServerDateTime::SetResponseDateTime(server.GameTime());
    EXPECT_TRUE(game.Advance(1.1).Shows("00:00:00 left"));
    game.Tap("OK");
    EXPECT_TRUE(Result<PopCommonCoinConfirmDialogProperties>()->IsOk());
}

TEST_F(SpendDialogFlow, TheShopHearsHowManyToBuyOnlyWhenTheyCanBeBought)
{
    const auto article = New<SampleArticle>();
    // The pair is the number bought today and the daily limit: {5, 5} leaves none, and {2, 5}
    // below leaves three.
    article->daily = {5, 5};
    game.Open(ViewNames::CommonShopConfirmPackDialog, OfferOf(article));
    // None is left to buy today, so the count says none, and so does its price.
    EXPECT_EQ(game.TextOf("sliderValueText"), "0");
    EXPECT_EQ(game.TextOf("sliderMaxText"), "/ 0");
    EXPECT_EQ(game.TextOf("priceValue"), "0");
    // The refusal leaves the dialog open, so it takes Back to close it, and the caller hears Back
    // rather than Primary.
    game.Tap("Buy");
    EXPECT_TRUE(game.Toasted("can't buy any more of this today"));
    game.Back();
    EXPECT_EQ(Result<PopConfirmProperties>()->ClickButtonType(), ViewButtonType::Back);

    article->daily = {2, 5};
    game.Open(ViewNames::CommonShopConfirmPackDialog, OfferOf(article));
    EXPECT_EQ(game.TextOf("sliderValueText"), "1");
    EXPECT_EQ(game.TextOf("sliderMaxText"), "/ 3");
    // From one to the maximum of three, at 300 each.
    game.Tap("plusButton").Tap("plusButton");
    EXPECT_EQ(game.TextOf("priceValue"), "900");
    game.Tap("Buy");
    EXPECT_EQ(Result<PopConfirmProperties>()->ClickButtonType(), ViewButtonType::Primary);
    EXPECT_EQ(Result<PopConfirmProperties>()->PurchaseCount(), 3);
}

TEST_F(SpendDialogFlow, APassHasItsCautionAndNoCount)
{
    // Without the slider there is no count to choose, and the result must lack the key altogether
    // rather than carry a count of one that nobody chose.
    const auto offer = OfferOf(New<SampleArticle>());
    offer->SetIsStageUpPass(true);
    offer->SetIsSlider(false);
    game.Open(ViewNames::CommonShopConfirmPackDialog, offer).Tap("Please note");
    EXPECT_TRUE(game.Shows("About stage-up passes"));

    game.Back().Tap("Buy");
    EXPECT_TRUE(Result<PopConfirmProperties>()->ConfirmedItemPackInfo);
    EXPECT_FALSE(Result<PopConfirmProperties>()->Has("KeyPurchaseCount"));
}

TEST_F(SpendDialogFlow, APurchasedBoxCanBeOpenedAndThePurchaseEndsAfterIt)
{
    int closings = 0;
    const auto arguments = New<CommonPurchasedDialogProperties>();
    arguments->SetPurchasedItems({{ItemType::consumable_item, 17, 1}});
    game.Open(ViewNames::CommonPurchasedDialog, arguments);
    // Counts how often the purchase dialog reports its end to its caller: not when the box is
    // opened, and just once afterwards.
    ViewDirector::Current().TopView()->OnResult(this, [&] { ++closings; });
    game.Tap("Open it now");
    EXPECT_EQ(game.TopView(), ViewNames::TownInventoryUnlockTreasureBoxDialog);
    EXPECT_EQ(closings, 0);

    // A single Back ends both the box and the purchase dialog.
    game.Back();
    EXPECT_TRUE(Result<PopCommonPurchasedDialogProperties>());
    EXPECT_EQ(closings, 1);
}

TEST_F(SpendDialogFlow, AMemberIsPickedOnlyOnceTheCallersQuestionIsAnswered)
{
    // Member 1 is selected to begin with, and picking member 3 asks a question first. After "No"
    // the picker stays open, so leaving it returns 1; after "Sure" it closes by itself with 3.
    const auto arguments = New<CommonMemberSelectDialogProperties>();
    arguments->SetSelectCharacterId(1);
    arguments->SetDisplayCharacterIds({1, 3});
    const std::string name = Table<CharacterData>().FirstOrDefault(3)->Name;
    arguments->QuestionsBeforePick[3] = Question("Recommend");
    game.Open(ViewNames::CommonMemberSelectDialog, arguments).Tap(name).Tap("No").Back();
    EXPECT_EQ(Result<CommonMemberSelectDialogExitProperties>()->SelectCharacterId(), 1);

    game.Open(ViewNames::CommonMemberSelectDialog, arguments).Tap(name).Tap("Sure");
    EXPECT_EQ(Result<CommonMemberSelectDialogExitProperties>()->SelectCharacterId(), 3);
}

// Without a list of its own it offers every member the player may see: Kasumi left before the player began, and
// Shiori, back as a guest, comes after the members of the group.
TEST_F(SpendDialogFlow, TheMemberPickerEndsOnTheGuestAndLeavesOutWhoLeftBeforeThePlayer)
{
    game.Open(ViewNames::CommonMemberSelectDialog, New<CommonMemberSelectDialogProperties>());
    EXPECT_EQ(game.TextOf("scroll[0].thumbnail.nameText"), "Aoi Kirisawa") << "by generation, then by reading";
    EXPECT_EQ(game.TextOf("scroll[12].thumbnail.nameText"), "Shiori Kanzaki");
    EXPECT_FALSE(game.Shows("Kasumi Aizawa"));
}

TEST_F(SpendDialogFlow, TheClaimPageStaysOnTheCampaignSiteWhateverTheServerSays)
{
    // Brings the home records that the campaign is then put into.
    Fetch<HomeRequest>();
    const auto campaign = New<LotteryCampaignCampaign>();
    campaign->unique_id = "a&b";
    // The parameter goes into the path behind a slash. Without that slash, one that begins with a
    // dot would lengthen the host name. The space and the question mark are escaped, so neither
    // can end the path early.
    campaign->url_param = ".evil.example/x y?";
    EntityRepository::Get<HomeEntity>()->LotteryCampaigns = {campaign};
    const auto arguments = New<CampaignWinnerProperties>();
    arguments->SetCampaignUniqueId("a&b");
    game.Open(ViewNames::CommonCampaignWinnerDialog, arguments).Tap("primaryButton").Tap("primaryButton");

    EXPECT_THAT(ReadFile(Platform::RecordFile()),
                HasSubstr("browser.Open https://prism-encore.example/.evil.example/x%20y%3f/\n"));
    // The ampersand in the id is escaped, or the rest of the id would read as another query
    // parameter. The badge ids below keep the id as it came.
    EXPECT_THAT(CampaignWinner::ClaimUrl(*campaign), testing::EndsWith("&uk=a%26b"));
    EXPECT_THAT(CampaignWinner::BadgeUniqueIds(), testing::ElementsAre("a&b"));
}

/// A device where no browser takes a page.
class NoBrowser final : public BrowserService {
    // Answers through the main thread's queue, so the callback runs after Open has returned. The
    // owner guards it, and the text passed on stands for a failure.
    void Open(const std::string&, Owner owner, ServiceCallback onOpened) override
    {
        PostToMainThread(owner.Guard([onOpened] { onOpened("no browser"); }));
    }
};

// The contact form that no browser shows is not silence: a message box gives its address, which she can leave.
TEST_F(SpendDialogFlow, AContactFormThatNoBrowserShowsIsToldWithItsAddress)
{
    Platform::Current().browser = New<NoBrowser>();
    game.Open(ViewNames::CommonContactDialog).Tap("contactFormButton");
    EXPECT_TRUE(game.Shows("Couldn't open the page"));
    // The address is compared up to its question mark, or whole if it has none. The player's id
    // must not be on the screen with it.
    const std::string contact = PlayerEntity::GetPlayerContactInfo(false);
    EXPECT_TRUE(game.Shows(contact.substr(0, contact.find('?'))));
    EXPECT_FALSE(game.Shows(PlayerEntity::PlayerId()));

    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::CommonContactDialog);
}

// The server's answer is held back to look at the moment between request and reply: the device id
// must still be there, since a failed deletion would otherwise leave the player without a way into
// the account.
TEST_F(SpendDialogFlow, CredentialsAreErasedOnlyOnceTheServerHasDeletedTheAccount)
{
    constexpr const char* Path = "/api/player/unsigned/delete_request";
    // Cancelling at the first step leads back to the contact dialog, from which the deletion can
    // be started afresh.
    game.Open(ViewNames::CommonContactDialog).Tap("deletePlayerButton").Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::CommonContactDialog);

    game.Tap("deletePlayerButton").Tap("OK").Tap("checkBoxButton").Tap("OK");
    EXPECT_TRUE(game.Shows("This is the last step."));
    server.HoldNext(Path);
    game.Tap("OK");
    EXPECT_EQ(server.HeldCount(), 1);
    EXPECT_TRUE(AppService::GetDeviceId());

    server.Release();
    // Back must not dismiss the final message, because the way on from here is the restart at the
    // title.
    game.Settle().Back();
    EXPECT_FALSE(AppService::GetDeviceId());
    EXPECT_TRUE(PlayerEntity::PlayerId().empty());
    EXPECT_TRUE(game.Shows("Your account has been deleted."));

    game.Tap("Back to title").Until([&] { return game.Scene() == "Title"; }, "the restart");
}

} // namespace
} // namespace Orvel
