/*
 * Drives the stage-up pass screen from taps to the requests they send, then checks the texts
 * shown, the client's own counts and the server's record of requests against each other. Tests
 * enter through the town's button or open a chosen group directly, and reach passes by cell paths
 * such as lineupScroll[0]. Group 1 shows Rookie Road Pass and group 2 Spotlight Pass, so the group
 * opened decides which buttons are at hand. Held, failed or edited server answers are set up
 * before the step that sends the request, since they act on what comes next.
 */
#include "common/notices/rank_up.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/hit_test.h"
#include "messages/player_messages.h"
#include "messages/town_broker.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/shop/pass_entities.h"
#include "tests/flows/claim_press.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/stage_up_pass/stage_up_pass_badge_manager.h"
#include "town/stage_up_pass/stage_up_pass_messages.h"
#include "town/stage_up_pass/stage_up_pass_panes.h"
#include "town/stage_up_pass/stage_up_pass_properties.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

// Both paths are string views, which do not convert to std::string by themselves; hence the
// explicit std::string(...) where a request is held or failed.
constexpr std::string_view PassBuyPath = "/api/stage_up_pass/buy";
constexpr std::string_view BonusPath = "/api/stage_up_pass/receive_daily_bonus";

class PassFlow : public GameFlow {
protected:
    // Looks the entity up at each call instead of keeping it, so a check made after a purchase
    // reads what the repository holds by then.
    Ref<StageUpPassEntity> Passes() const { return EntityRepository::Get<StageUpPassEntity>(); }

    // Skips the town's button so that a test can choose the group. An id the list lacks, such as
    // 9, ends on the first group and logs an error.
    void OpenPasses(int passGroupId = 0)
    {
        const auto pass = New<TownStageUpPassLayerProperties>();
        pass->SetPassGroupId(passGroupId);
        game.Open(ViewNames::TownStageUpPass, pass);
    }
};

TEST_F(PassFlow, BuyingAPassStartsItAndEndsTheGroupsPeriodBadge)
{
    game.StartInTown().Tap("stageUpPass").UntilView(ViewNames::TownStageUpPass);
    EXPECT_TRUE(game.Shows("Rookie Road Pass")) << "the first group is shown";
    EXPECT_TRUE(game.Shows("2 more in a row"));
    EXPECT_TRUE(game.Shows("Buy the stage before it to unlock")) << "stage 2 waits for stage 1";
    // Checked before the purchase, so that the false expected afterwards shows a change and not a
    // flag that was never set.
    EXPECT_TRUE(Passes()->HasStageUpPassPeriodPassGroupId(1));

    // Read before buying, because two later checks lean on it: with 1000 coins, the request has to
    // report 1000 and the count afterwards has to be 700.
    const int64_t coins = ToPossession(ItemType::coin, 0);
    game.Tap("lineupScroll[0].mainButton").UntilView(ViewNames::CommonShopConfirmPackDialog);
    game.Tap("Buy").UntilView(ViewNames::CommonPurchasedDialog);
    EXPECT_TRUE(game.Shows("Rookie Road Pass has started."));
    const JsonValue sent = server.LastBody(PassBuyPath);
    EXPECT_EQ(sent["pass_id"].Int(), 1);
    // Doubled braces are fmt's way to write a literal brace, and the single {} takes the coins:
    // 1000 gives {"id": 0, "quantity": 1000, "type": 101}. Comparing parsed JSON keeps spacing out
    // of the check.
    EXPECT_EQ(sent["current_item_info"],
              JsonValue::Parse(fmt::format(R"({{"id": 0, "quantity": {}, "type": 101}})", coins)))
        << "what the player held when buying";
    game.Back().UntilView(ViewNames::TownStageUpPass);

    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 300);
    EXPECT_FALSE(Passes()->HasStageUpPassPeriodPassGroupId(1)) << "bought, until the next home answer";
    EXPECT_TRUE(game.Shows("Receive bonus")) << "the lineup has been read again";
    EXPECT_FALSE(game.Shows("Buy the stage before it to unlock")) << "stage 2 has opened";
}

// A rank-up that comes while a pass is being bought waits until the purchase has ended with its purchased dialog.
TEST_F(PassFlow, ARankUpWaitsUntilThePurchaseHasEnded)
{
    game.StartInTown().Tap("stageUpPass").UntilView(ViewNames::TownStageUpPass);
    const auto rankUp = ComponentLocator::Get<RankUp>();
    game.Tap("lineupScroll[0].mainButton").UntilView(ViewNames::CommonShopConfirmPackDialog);
    // The hold has to be in place before Buy is tapped. Waiting for one held request then proves
    // that the purchase is under way when the rank-up is published; published sooner, it would
    // meet only the confirm dialog.
    server.HoldNext(std::string(PassBuyPath));
    game.Tap("Buy").Until([&] { return server.HeldCount() == 1; }, "the purchase to go out");
    Broker::Publish(PlayerRankUpMessage{12, 13});
    // Gives the pop-up time to appear. Checked straight after the publish, its absence would prove
    // little.
    game.Advance(1.5);
    EXPECT_FALSE(rankUp->IsShow()) << "not over the purchase while it is out";
    server.Release();
    game.UntilView(ViewNames::CommonPurchasedDialog).Advance(1.5);
    EXPECT_FALSE(rankUp->IsShow()) << "nor over what it bought";

    game.Back().UntilView(ViewNames::TownStageUpPass);
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up, once the purchase has ended", 1.5);
}

// A purchase that fails lets the pop-ups go on.
TEST_F(PassFlow, AFailedPurchaseHoldsNoPopUpBack)
{
    game.StartInTown().Tap("stageUpPass").UntilView(ViewNames::TownStageUpPass);
    const auto rankUp = ComponentLocator::Get<RankUp>();
    server.FailNext(std::string(PassBuyPath), 400, "Orvel.StageUpPass.OutOfPurchasePeriodError");
    game.Tap("lineupScroll[0].mainButton").UntilView(ViewNames::CommonShopConfirmPackDialog);
    game.Tap("Buy").UntilView(ViewNames::CommonDialog);
    // Shows that the dialog came from a purchase that was really sent. Had the client stopped
    // before the request, the rest of the test would say nothing about a failed purchase.
    ASSERT_EQ(server.Requests(PassBuyPath).size(), 1u);
    game.Tap("Back").UntilView(ViewNames::TownStageUpPass);
    // Published only once the error dialog is closed, so the one thing that could still hold the
    // rank-up back is something left over from the purchase.
    Broker::Publish(PlayerRankUpMessage{12, 13});
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up", 1.5);
}

// The server's refusals of a purchase or a bonus are the screen's to tell: the player reads the master data's message,
// and the screen reads its passes again once she has closed it.
TEST_F(PassFlow, ARefusalIsToldAndTheListIsReadAgain)
{
    // The path does more than name the request to refuse: it also picks the group to open and the
    // button to press. A purchase uses group 1 and its main button, a bonus group 2 and its daily
    // bonus button.
    struct Case {
        std::string_view path;
        const char* code;
        const char* message;
    };
    for (const Case& refusal : {
             Case{PassBuyPath, "Orvel.StageUpPass.OutOfPurchasePeriodError", "This pass is no longer on sale."},
             Case{PassBuyPath, "Orvel.StageUpPass.NotSyncItemPossessionError",
                  "Your items have changed. Please try again."},
             Case{BonusPath, "Orvel.StageUpPass.AlreadyReceivedDailyBonusError",
                  "You have already received today's bonus."},
             Case{BonusPath, "Orvel.StageUpPass.OutOfBonusPeriodError", "This pass's bonus has ended."},
         }) {
        SCOPED_TRACE(refusal.code);
        OpenPasses(refusal.path == PassBuyPath ? 1 : 2);
        server.FailNext(std::string(refusal.path), 400, refusal.code);
        if (refusal.path == PassBuyPath) {
            game.Tap("lineupScroll[0].mainButton").UntilView(ViewNames::CommonShopConfirmPackDialog);
            game.Tap("Buy");
        } else {
            game.Tap("lineupScroll[0].dailyBonusButton");
        }
        game.UntilView(ViewNames::CommonDialog);
        EXPECT_TRUE(game.Shows(refusal.message));
        // Counted while the dialog is still open, because closing it is what sets off the new
        // read. The check is on the difference, as earlier cases in this loop have added reads of
        // their own.
        const size_t lists = server.Requests("/api/stage_up_pass/list").size();
        game.Tap("Back").UntilView(ViewNames::TownStageUpPass).Settle();
        EXPECT_EQ(server.Requests("/api/stage_up_pass/list").size(), lists + 1) << "the passes are read again";
        EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
        game.Back().Settle();
    }
}

// A locked pass says why in a line of its own, which covers none of the pass's own lines.
TEST_F(PassFlow, ALockedPassTellsWhyClearOfItsOwnLines)
{
    game.StartInTown().Tap("stageUpPass").UntilView(ViewNames::TownStageUpPass);
    // Has to hold before the rectangles are compared: a lock text that is not on show could clear
    // the other lines and prove nothing.
    ASSERT_TRUE(game.Find("lineupScroll[1].lockCover")->IsActiveSelf());
    const Rect lock = ScreenRect(*game.Find("lineupScroll[1].lockText")->GetRectTransform());
    for (const char* line : {"nameText", "validityText", "periodTag", "limitTag", "priceBlock"})
        EXPECT_FALSE(lock.Overlaps(ScreenRect(*game.Find(fmt::format("lineupScroll[1].{}", line))->GetRectTransform())))
            << line;
}

// A pass whose window has ended is locked for good: its cover does not send her to the stage before it, and its tag
// does not count a minute that has passed. The stage after a pass not yet bought still waits for it.
TEST_F(PassFlow, APassPastItsWindowSaysItsSaleHasEnded)
{
    // Its window ends within the day, so that no new day comes between.
    const DateTimeOffset windowEnd = server.GameTime().AddHours(2);
    // Edited before the screen opens, so that the list it reads already carries the new end.
    server.EditDocument("shared/shop/pass_list_2", [&](JsonValue& passes) {
        (*passes["pass_list"].FindItem("pass_id", JsonValue(4)))["purchase_expire_at"] =
            windowEnd.ToString("yyyy-MM-ddTHH:mm:ssK");
    });
    OpenPasses(2);
    EXPECT_TRUE(game.Shows("Encore Pass"));
    EXPECT_FALSE(game.FindOrNull("lineupScroll[1].lockCover")) << "on sale";
    // The hours are whole ones: once a little of the two hours has gone, a remainder such as 1 h
    // 59 min reads as 1.
    EXPECT_EQ(game.TextOf("lineupScroll[1].periodTagText"), "On sale 1 h left");
    game.Back().Settle();

    // One second and 59 minutes are both under an hour, so a remainder cut to whole hours would be
    // 0 for each and could not tell an ended sale from one about to end.
    for (const TimeSpan past : {TimeSpan(0, 0, 1), TimeSpan(0, 59, 0)}) {
        SCOPED_TRACE(past.TotalMinutes());
        // Set from the window's end and not from the current time, so the second round stands 59
        // minutes past it however long the first one took.
        server.SetGameTime(windowEnd + past);
        OpenPasses(2);
        ASSERT_TRUE(game.Find("lineupScroll[1].lockCover")->IsActiveSelf());
        EXPECT_EQ(game.TextOf("lineupScroll[1].lockText"), "No longer on sale");
        EXPECT_EQ(game.TextOf("lineupScroll[1].periodTagText"), "Sale ended");
        game.Back().Settle();
    }

    // The clock still stands past the edited window, yet this group's second pass keeps its other
    // reason: the lock text follows the pass's own state.
    OpenPasses(1);
    EXPECT_EQ(game.TextOf("lineupScroll[1].lockText"), "Buy the stage before it to unlock");
    EXPECT_NE(game.TextOf("lineupScroll[1].periodTagText"), "Sale ended");
}

// The day's bonus pressed again while its claim is out would claim it twice.
TEST_F(PassFlow, APressDuringTheDailyBonusClaimAsksNothingMore)
{
    OpenPasses(2);
    // The same button is named twice, as the one that claims and the one pressed meanwhile; the 1
    // expected is the first claim alone.
    EXPECT_EQ(ClaimsOfAPressDuringAClaim(game, server, BonusPath, "lineupScroll[0].dailyBonusButton",
                                         "lineupScroll[0].dailyBonusButton"),
              1u);
}

TEST_F(PassFlow, TheDailyBonusIsReceivedOnceADay)
{
    OpenPasses(2);
    EXPECT_TRUE(game.Shows("Spotlight Pass"));
    EXPECT_TRUE(game.Shows("Sold out"));
    EXPECT_TRUE(game.Shows("Buy as often as you like"));
    EXPECT_TRUE(game.Find("lineupScroll[0].dailyBonusBadge")->IsActiveInHierarchy());

    const int64_t notes = ToPossession(ItemType::consumable_item, 3);
    game.Tap("lineupScroll[0].dailyBonusButton").UntilView(ViewNames::CommonPurchasedDialog);
    EXPECT_TRUE(game.Shows("You received today's bonus."));
    // This 3 is the pass's id, and has nothing to do with the item id 3 counted above.
    EXPECT_EQ(server.LastBody(BonusPath)["pass_id"].Int(), 3);
    game.Back().UntilView(ViewNames::TownStageUpPass);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), notes + 30);
    EXPECT_FALSE(Passes()->HasUnreceivedDailyReward());
    EXPECT_FALSE(game.FindOrNull("lineupScroll[0].dailyBonusBadge"));

    // A refusal from the server would open CommonDialog, as the refusals test shows. Its absence
    // below, with the count unchanged, tells that the press was answered by a message on the
    // screen itself.
    game.Tap("lineupScroll[0].dailyBonusButton");
    EXPECT_TRUE(game.Shows("You have received today's bonus already."));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), notes + 30) << "a bonus taken today is not asked for again";
    EXPECT_FALSE(game.Stands(ViewNames::CommonDialog));
}

TEST_F(PassFlow, TheCautionAndARunningPassAreOnlyShown)
{
    OpenPasses(2);
    game.Tap("cautionButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("About stage-up passes"));
    game.Back().UntilView(ViewNames::TownStageUpPass);

    game.Tap("lineupScroll[0].mainButton").UntilView(ViewNames::CommonShopConfirmPackDialog);
    EXPECT_FALSE(game.FindOrNull("Buy")) << "a running pass is not bought again";
}

TEST_F(PassFlow, AGroupThatIsGoneShowsTheFirstAndSelectingItShowsNothing)
{
    // Declared before the screen opens, so that it is already in place when the missing group is
    // reported.
    const ExpectedErrors missing("The stage up pass has no PassGroupId: 9");
    OpenPasses(9);
    EXPECT_TRUE(game.Shows("Rookie Road Pass"));

    // Called on the menu itself, since a group that is not listed has no banner to tap. Unlike
    // opening with id 9, selecting it does not fall back to the first group.
    game.Find("sideMenu")->GetComponent<StageUpPass::StageUpPassSideMenu>()->SelectSideMenu(9, false);
    game.Settle();
    EXPECT_FALSE(game.Shows("Rookie Road Pass")) << "an empty lineup";
    EXPECT_FALSE(game.FindOrNull("sideMenuScroll[0].selected"));
}

// The home's side button stays under the screen and may open it again over itself: the one in front hears the same town
// messages, and neither its first choice nor its taps are the choice of the one beneath.
TEST_F(PassFlow, AScreenUnderAnotherKeepsItsOwnGroup)
{
    OpenPasses(2);
    // Pushed without properties, so the one in front starts on the first group while the one
    // beneath stands on group 2.
    ViewDirector::Current().Push(ViewNames::TownStageUpPass);
    game.Settle();
    EXPECT_TRUE(game.Shows("Rookie Road Pass")) << "the first group in front";
    game.Back().Settle();
    EXPECT_TRUE(game.Shows("Spotlight Pass"));
    EXPECT_FALSE(game.Shows("Rookie Road Pass"));

    ViewDirector::Current().Push(ViewNames::TownStageUpPass);
    // The taps end on the first group on purpose: had they ended on group 2, a choice leaking to
    // the screen beneath would leave it looking right.
    game.Settle().Tap("sideMenuScroll[1].banner").Settle().Tap("sideMenuScroll[0].banner").Settle();
    game.Back().Settle();
    EXPECT_TRUE(game.Shows("Spotlight Pass"));
    EXPECT_FALSE(game.Shows("Rookie Road Pass"));
    EXPECT_TRUE(game.Find("sideMenuScroll[1].selected")->IsActiveInHierarchy());
}

TEST_F(PassFlow, SeenGroupsAreStoredUntilTheBadgesAreReset)
{
    OpenPasses(2);
    const auto badges = ComponentLocator::Get<StageUpPass::StageUpPassBadgeManager>();
    EXPECT_EQ(badges->Info().passGroupIds, std::vector{2});
    EXPECT_FALSE(StoredSettings::GetString(StoredSettingsKeys::StageUpPassDialogOpenToday()).empty());
    // Loading again checks the stored copy, where the check before it saw what the manager held
    // after the screen opened.
    badges->Load();
    EXPECT_EQ(badges->Info().passGroupIds, std::vector{2}) << "read back from the stored settings";

    // Only the id is filled in and the group stays the same for both checks, so the badge turns on
    // the seen ids alone: off while 2 is among them, on once they are deleted.
    StageUpPassPassGroup quiet;
    quiet.pass_group_id = 2;
    EXPECT_FALSE(badges->IsBadgeOn(quiet));
    badges->DeleteBadgeInfos();
    EXPECT_TRUE(badges->IsBadgeOn(quiet));
}

// The price on a pass is where a player taps to buy it, as much as the card around it.
TEST_F(PassFlow, ThePriceOfAPassOpensItsPurchase)
{
    game.StartInTown().Tap("stageUpPass").UntilView(ViewNames::TownStageUpPass);
    // Tapped by its position and not by its name, so the touch goes to whatever lies at that
    // point, as a player's would.
    game.TapAt(Vector2(game.Find("lineupScroll[0].price")->GetTransform()->Position()));
    game.UntilView(ViewNames::CommonShopConfirmPackDialog);
    EXPECT_TRUE(game.Shows("Rookie Road Pass"));
}

TEST_F(PassFlow, NoGroupsLeaveAnEmptyLineup)
{
    const ExpectedErrors none("The stage up pass has no group");
    // Empties the list but keeps the document, so the screen gets a valid answer with no first
    // group to fall back on.
    server.EditDocument("/api/stage_up_pass/list", [](JsonValue& list) { list["list"].Items().clear(); });
    OpenPasses();
    EXPECT_FALSE(game.Shows("Rookie Road Pass"));
    game.Tap("closeButton");
}

} // namespace
} // namespace Orvel
