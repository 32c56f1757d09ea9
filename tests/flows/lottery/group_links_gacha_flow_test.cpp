/*
 * Drives the scrapbook lottery through its screens by tapping named buttons and waiting for views,
 * then checks what is shown and what requests the test server recorded. A test that needs other
 * data edits the server's documents before it opens the first view, and one that needs a refused
 * draw sets up the failure just before the draw. Request counts run over a whole test, so each
 * expected number includes the reads made by earlier steps. A draw goes from the confirmation to
 * the reveal, then to the effects of new cards if there are some, and ends at the result. The
 * lottery's top, its reveal and its result are one view, told apart by the buttons that can be
 * found.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "messages/guild_messages.h"
#include "network/entities/guild/group_links_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/lottery/result/gacha_result_icon.h"

namespace Orvel {
namespace {

/// The scrapbook lottery, from the guild's hub.
class GroupLinksGachaFlow : public GameFlow {
public:
    GroupLinksGachaFlow() { server.SetDocument("shared/guild/news", "{}"); }

    // Comes in through the guild's hub, which leaves the hub below the lottery in the stack; the
    // maintenance test relies on landing there.
    void OpenLottery()
    {
        game.Open(ViewNames::TownGuildTop).Tap("groupLinksGachaButton").UntilView(ViewNames::TownGroupLinksGachaTop);
    }

    /// Closes the effects of the cards that the draw opened, if any, until the result's buttons show.
    void UntilResult(std::string_view which)
    {
        // The condition also acts: each time it is checked with an effect on top, it taps that
        // effect away, so the caller needn't know how many cards were new.
        game.Until(
            [&] {
                if (game.TopView() == ViewNames::TownGroupLinksEffect)
                    game.TapEmptySpace();
                // The view's name alone isn't enough, as the lottery is already the top view while
                // the reveal plays. The close button's root is what marks the result.
                return game.TopView() == ViewNames::TownGroupLinksGachaTop &&
                       static_cast<bool>(game.FindOrNull("closeButtonRoot"));
            },
            which, 20);
    }
};

TEST_F(GroupLinksGachaFlow, ADrawShowsItsRewardsAndTheSkipHoldsForTheDay)
{
    OpenLottery();
    EXPECT_TRUE(game.Shows("Cards held 4 / 12"));
    // Opened before the first draw on purpose: this is the first of the two history requests
    // counted further down.
    game.Tap("historyButton").UntilView(ViewNames::TownGroupLinksGachaHistoryDialog);
    EXPECT_TRUE(game.Shows("Nothing drawn yet."));
    game.Back().UntilView(ViewNames::TownGroupLinksGachaTop);

    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    // The reveal's burst is drawn by the effect's own camera into the texture that the screen shows.
    const Handle<RawImage> revealImage = game.Find<RawImage>("rawImage");
    // Kept to the end of the test, where the size of a later reveal's texture is compared with
    // this one's.
    const Ref<Texture> reveal = revealImage->GetTexture();
    ASSERT_TRUE(reveal);
    const std::vector<Handle<Camera>> cameras = Camera::All();
    // The camera is recognised by the texture it draws into, which works only while the reveal
    // plays: once the burst has faded, its target is cleared.
    const auto drawing =
        std::ranges::find_if(cameras, [&](const auto& camera) { return camera->targetTexture == reveal; });
    ASSERT_NE(drawing, cameras.end());
    const Handle<Camera> effectCamera = *drawing;
    UntilResult("result 1");
    EXPECT_FALSE(revealImage->GetTexture()) << "the burst has faded out: its texture went back";
    EXPECT_FALSE(effectCamera->targetTexture);
    EXPECT_FALSE(effectCamera->IsEnabled()) << "a camera with no texture would draw on the screen";
    EXPECT_EQ(server.LastBody("/api/group_links_gacha/execute")["payment_unit_id"].Int(), 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGroupLinksGachaTop) << "card 1 was held: nothing new to celebrate";
    // One reward stands in the middle of the grid, as its alignment asks.
    const auto icons = game.Find("iconGrid")->GetComponentsInChildren<Lottery::GachaResultIcon>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_NEAR(ScreenRect(*icons[0]->GetRectTransform()).Center().x,
                ScreenRect(*game.Find("iconGrid")->GetRectTransform()).Center().x, 1);

    // From the result, with the day's skip ticked; the next draw asks nothing.
    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog);
    game.Tap("checkBox").Tap("primaryButton");
    // One request from the first draw and one from this one.
    EXPECT_EQ(server.Requests("/api/group_links_gacha/execute").size(), 2u);
    UntilResult("result 2");
    EXPECT_FALSE(revealImage->GetTexture()) << "a draw from the result starts past the burst";
    game.Tap("leftGachaButton");
    // With the skip ticked in the previous confirmation, the tap sends the draw directly; the
    // third request below confirms that it went out.
    EXPECT_NE(game.TopView(), ViewNames::CommonConsumptionConfirmDialog);
    UntilResult("result 3");
    EXPECT_EQ(server.Requests("/api/group_links_gacha/execute").size(), 3u);

    game.Back();
    // Closing the result doesn't change the top view's name, so the lineup button tells that the
    // lottery's top is back.
    game.Until([&] { return static_cast<bool>(game.FindOrNull("lineupButton")); }, "the top", 5);
    EXPECT_FALSE(revealImage->GetTexture()) << "given back on closing";
    // The camera must outlive the closed result, since the draw at the end of this test uses the
    // same one.
    ASSERT_TRUE(effectCamera);
    EXPECT_FALSE(effectCamera->targetTexture);
    game.Tap("historyButton").UntilView(ViewNames::TownGroupLinksGachaHistoryDialog);
    EXPECT_TRUE(game.Shows("3 draws"));
    game.Back().UntilView(ViewNames::TownGroupLinksGachaTop).Tap("historyButton");
    game.UntilView(ViewNames::TownGroupLinksGachaHistoryDialog);
    // The opening before the draws made one request and the first opening after them a second; the
    // opening just now added none.
    EXPECT_EQ(server.Requests("/api/group_links_gacha/history").size(), 2u) << "kept until the next draw";

    // The effect announces its camera only once; the next result's burst is drawn by it all the same.
    game.Back().UntilView(ViewNames::TownGroupLinksGachaTop);
    // The skip ticked on the result doesn't reach the lottery's top: here the confirmation is
    // asked again.
    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    // Must hold before the comparisons: two empty textures would compare equal, and the size is
    // read through this one.
    ASSERT_TRUE(revealImage->GetTexture());
    EXPECT_EQ(effectCamera->targetTexture, revealImage->GetTexture());
    EXPECT_EQ(revealImage->GetTexture()->Size(), reveal->Size());
}

TEST_F(GroupLinksGachaFlow, NewCardsPlayTheirEffectsAndTheLineupLeadsToTheirBoard)
{
    OpenLottery();
    game.Tap("rightGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    game.UntilView(ViewNames::TownGroupLinksEffect);
    EXPECT_TRUE(game.Shows("New card!"));
    while (game.TopView() == ViewNames::TownGroupLinksEffect)
        game.TapEmptySpace();
    // Playing the effects uses up the entity's list of them, so none is left to be played again.
    EXPECT_TRUE(EntityRepository::Get<GroupLinksEntity>()->GroupLinksEffectInfo.empty());

    game.Tap("closeButton");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("lineupButton")); }, "the top", 5);
    // Six more than the 4 that the first test reads before its draws.
    EXPECT_TRUE(game.Shows("Cards held 10 / 12"));
    game.Tap("lineupButton").UntilView(ViewNames::TownGroupLinksGachaDetailDialog);
    game.Tap("templateLink.button").UntilView(ViewNames::TownGroupLinks);
}

TEST_F(GroupLinksGachaFlow, TheFramesChoiceOpensTheLotteryThatCarriesTheCard)
{
    game.Open(ViewNames::TownGuildTop).Tap("groupLinksListButton").UntilView(ViewNames::TownGroupLinksList);
    game.Tap("scroll[0]").UntilView(ViewNames::TownGroupLinks);
    game.Tap("mosaicBoardThumbnails").UntilView(ViewNames::TownGroupLinksSelectDialog);
    game.Tap("groupLinksGachaButton").UntilView(ViewNames::TownGroupLinksGachaTop);
    EXPECT_TRUE(game.Shows("Scrapbook Lottery"));
}

// A frame whose card neither she nor any guild mate holds has nothing to set. Drawing in the card's lottery changes
// her cards, and the choice reads itself again on her return; with still nothing to choose, Set stays unlit.
TEST_F(GroupLinksGachaFlow, BackFromTheLotterySetIsLitOnlyWhenThereIsACardToSet)
{
    // The choice offers her own cards and those she can borrow, so both lists are emptied here and
    // the guild mates' cards below.
    server.EditDocument("/api/guild/info", [](JsonValue& info) {
        info["group_links"]["player_group_links_cards"] = JsonValue::Array{};
        info["group_links"]["borrowing_cards"] = JsonValue::Array{};
    });
    server.EditDocument("shared/guild/group_links", [](JsonValue& boards) {
        for (JsonValue& member : boards["members"].Items())
            member["cards"] = JsonValue::Object{};
    });
    game.Open(ViewNames::TownGuildTop).Tap("groupLinksListButton").UntilView(ViewNames::TownGroupLinksList);
    game.Tap("scroll[0]").UntilView(ViewNames::TownGroupLinks);
    game.Tap("mosaicBoardThumbnails").UntilView(ViewNames::TownGroupLinksSelectDialog).Settle();
    // Finds the button anew at each call, so the same check serves before the lottery and after
    // the return.
    const auto set = [&] { return game.Find<CommonPushButton>("dialog.secondaryButton")->IsInteractable(); };
    ASSERT_FALSE(game.FindOrNull("scroll[0]")) << "no one holds the card";
    EXPECT_FALSE(set());

    game.Tap("groupLinksGachaButton").UntilView(ViewNames::TownGroupLinksGachaTop).Settle();
    // No draw is made in this test. The message is published by hand while the lottery covers the
    // choice, to stand for the change of cards that a draw brings.
    Broker::Publish(UpdateGroupLinksEntity{});
    game.Back().UntilView(ViewNames::TownGroupLinksSelectDialog).Settle();
    EXPECT_FALSE(set()) << "a lit Set with no card to set does nothing";
}

TEST_F(GroupLinksGachaFlow, FromItsOwnLineupTheCardsChoiceComesBackToTheLotteryBelow)
{
    OpenLottery();
    game.Tap("lineupButton").UntilView(ViewNames::TownGroupLinksGachaDetailDialog);
    game.Tap("templateLink.button").UntilView(ViewNames::TownGroupLinks);
    game.Tap("mosaicBoardThumbnails").UntilView(ViewNames::TownGroupLinksSelectDialog);
    game.Tap("groupLinksGachaButton").UntilView(ViewNames::TownGroupLinksGachaTop).Settle();
    // The lottery was already at the bottom of this path, so the button must return to it and not
    // put a second one on top.
    EXPECT_EQ(std::ranges::count(game.Stack(), std::string(ViewNames::TownGroupLinksGachaTop)), 1);
    EXPECT_EQ(server.Requests("/api/group_links_gacha/list").size(), 2u) << "the list again, for the card's lottery";
    EXPECT_TRUE(game.Shows("Scrapbook Lottery"));
}

TEST_F(GroupLinksGachaFlow, ACardOfTheLineupTappedIsTheOneShown)
{
    OpenLottery();
    game.Tap("lineupButton").UntilView(ViewNames::TownGroupLinksGachaDetailDialog);
    const std::string first = game.TextOf("cardNameText");
    game.Tap("lineupScroll[1].button");
    // Holds only while the lineup's first two cards have different names.
    EXPECT_NE(game.TextOf("cardNameText"), first);
    EXPECT_TRUE(game.FindOrNull("lineupScroll[1].goSelect"));
    EXPECT_FALSE(game.FindOrNull("lineupScroll[0].goSelect")) << "one card at a time";
}

TEST_F(GroupLinksGachaFlow, CardsGrownOnABoardFromTheLineupAreReadAgainByTheLottery)
{
    server.EditDocument("/api/guild/info", [](JsonValue& info) {
        // The first board's first frame: a card of hers, with the fragments for a level.
        info["group_links"]["player_group_links_cards"].Items().push_back(JsonValue::Parse(
            R"({"group_links_card_id": 4, "level": 1, "fragment_quantity": 40, "open_at": "$now-9d"})"));
    });
    OpenLottery();
    game.Tap("lineupButton").UntilView(ViewNames::TownGroupLinksGachaDetailDialog);
    game.Tap("templateLink.button").UntilView(ViewNames::TownGroupLinks);
    game.Tap("mosaicBoardThumbnails").UntilView(ViewNames::TownGroupLinksSelectDialog);
    game.Tap("groupLinksEnhanceButton").UntilView(ViewNames::TownGroupLinksEnhanceDialog);
    game.Tap("dialog.secondaryButton");
    ASSERT_EQ(server.Requests("/api/group_links/enhance_card").size(), 1u);
    game.Back().UntilView(ViewNames::TownGroupLinksSelectDialog);
    game.Back().UntilView(ViewNames::TownGroupLinks);
    game.Back().UntilView(ViewNames::TownGroupLinksGachaDetailDialog);
    // Still the one request from opening: the growth alone doesn't make the lottery read its list
    // while its lineup dialog covers it.
    EXPECT_EQ(server.Requests("/api/group_links_gacha/list").size(), 1u);
    game.Back().UntilView(ViewNames::TownGroupLinksGachaTop).Settle();
    EXPECT_EQ(server.Requests("/api/group_links_gacha/list").size(), 2u) << "the lottery reads what she holds again";
}

TEST_F(GroupLinksGachaFlow, AnEndedLotteryReloadsTheList)
{
    OpenLottery();
    server.FailNext("/api/group_links_gacha/execute", 400, "Orvel.GroupLinksGacha.OutOfTermError");
    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    // Lets the reload that follows the refusal finish before the requests are counted.
    game.Settle();
    EXPECT_EQ(server.Requests("/api/group_links_gacha/list").size(), 2u);
}

TEST_F(GroupLinksGachaFlow, ADrawOfNothingOrOfMoreThanTheSlotsStillEnds)
{
    // The left button now draws nothing and the right one 12 rewards, both in the list's first
    // lottery.
    server.EditDocument("/api/group_links_gacha/list", [](JsonValue& list) {
        JsonValue& units = list["gacha_list"].At(0)["detail"]["payment_units"];
        units.At(0)["execute_count"] = 0;
        units.At(1)["execute_count"] = 12;
    });
    OpenLottery();
    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    UntilResult("the result of no reward");

    // Declared after the empty draw and before the draw of twelve, so that the error is expected
    // only from the latter.
    const ExpectedErrors tooMany("A draw gave 12 rewards; the result shows the first 10");
    game.Tap("rightGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    UntilResult("the result of twelve");
    EXPECT_EQ(game.Find("iconGrid")->GetComponentsInChildren<Lottery::GachaResultIcon>().size(), 10u)
        << "one reward to a slot";
}

// A box over the reveal while it plays hides it; closed, the reveal goes on from where it was to its rewards.
TEST_F(GroupLinksGachaFlow, ARevealCoveredWhileItPlaysGoesOnOnceUncovered)
{
    OpenLottery();
    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    const auto timeline = game.Find<TimelineDirector>("gachaResultTimeline");
    // Waits until the reveal has visibly moved on, so that a restart from zero could be told from
    // a resumption.
    game.Until([&] { return timeline->IsPlaying() && timeline->Time() > 0.5; }, "the reveal under way", 5);
    const double coveredAt = timeline->Time();
    // Had the reveal already ended, covering it would prove nothing.
    ASSERT_LT(coveredAt, timeline->Duration());

    const auto box = New<CommonDialogProperties>();
    box->SetMessage("Could not reach the server.");
    box->SetPrimaryButton("OK");
    game.Open(ViewNames::CommonDialog, box).Settle();
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Back().UntilView(ViewNames::TownGroupLinksGachaTop);
    // A few frames for the uncovered timeline to take up again before its state is read.
    game.Step(2);
    EXPECT_TRUE(timeline->IsPlaying()) << "uncovered, the reveal plays";
    EXPECT_GE(timeline->Time(), coveredAt) << "from where it was covered";
    UntilResult("the rewards, the reveal played out");
}

TEST_F(GroupLinksGachaFlow, MaintenanceClosesTheLottery)
{
    OpenLottery();
    // The status is the same as for an ended lottery; the error's name decides. That one reloads
    // the list, while this one shows a box whose button leaves for the guild's hub.
    server.FailNext("/api/group_links_gacha/execute", 400, "Orvel.Maintenance.GroupLinksGachaMaintenanceError");
    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    game.UntilView(ViewNames::CommonDialog).Tap("primaryButton").UntilView(ViewNames::TownGuildTop);
}

} // namespace
} // namespace Orvel
