/*
 * Drives the lottery top as a player would, tapping targets by their path on screen, letting the
 * game settle, then comparing what the views show with the requests the server received and the
 * documents it holds. The tests cover the forced and reopened choice panels for members, rank-up
 * lineups and memorias, the panel's own animation, the card lineup dialog and the equipment set.
 * Banners are picked by their index in the side menu, so the expected texts and ids depend on the
 * order and content of the server's test data. Within a test each stage builds on the choice left
 * by the one before, so the steps cannot be reordered.
 */
#include "common/arguments/member_detail_properties.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/canvas.h"
#include "media/movie/bg_movies.h"
#include "messages/bg_movie_messages.h"
#include "tests/flows/lottery/lottery_top_flow.h"
#include "tests/support/expected_errors.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/top/gacha_background.h"
#include "town/lottery/top/sub_unit_memoria_lineup_properties.h"
#include "town/lottery/widgets/gacha_pickup_select.h"
#include "town/lottery/widgets/pickup_select_animation.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/overlays/tap_blocker.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// The pickup panel's change button asks for the choice again, as the page's own button does; a lottery of one pickup
// has nothing to change, and no such button.
TEST_F(LotteryTopFlow, ThePickupPanelsChangeButtonOpensTheChoiceWhereThereIsOne)
{
    OpenFromTheFooter();
    ASSERT_TRUE(game.FindOrNull("pickUpInformation"));
    EXPECT_FALSE(game.FindOrNull("pickUpInformation.changeButton"));
    // No choice is saved for this banner yet, so its panel opens by itself and the carousel can be
    // tapped without pressing a button for it.
    game.Tap("sideMenu.scroll[4]").Settle();
    game.Tap("pickupSelectMember.carousel[1].button").Settle();
    // The forced panel has to be gone here, or the checks after the change button could find this
    // first panel instead of a reopened one.
    ASSERT_FALSE(game.FindOrNull("pickupSelectMember"));
    game.Tap("pickUpInformation.changeButton").Settle();
    EXPECT_TRUE(game.FindOrNull("pickupSelectMember.touchCloseRoot")) << "the choice, which she may leave";
    EXPECT_TRUE(game.FindOrNull("pickupSelectMember.carousel[1].selected")) << "her choice marked";
}

// Follows one member choice through its whole life: forced on the first visit, applied to the
// page, drawn with, reopened, put away by a banner and by the back key, and still remembered after
// the top has been left.
TEST_F(LotteryTopFlow, AGroupOfSeveralMembersHasOneChosenFirstAndTheChoiceIsKept)
{
    OpenFromTheFooter();
    std::vector<std::string> backgroundMovies;
    // Subscribed before the banner is tapped, so that movies requested while the panel opens are
    // recorded. Only the last path is compared, so any movie requested earlier does not matter.
    Broker::Receive<ManuallyPlayForBgMovie>().Subscribe(
        Forever, [&](const ManuallyPlayForBgMovie& movie) { backgroundMovies.push_back(movie.MoviePath); });
    game.Tap("sideMenu.scroll[4]").Settle();
    ASSERT_TRUE(game.FindOrNull("pickupSelectMember")) << "the choice comes first";
    EXPECT_EQ(game.Find<UITextureLoader>("pickupSelectMember.backgroundImage")->CurrentCallPath(),
              "Lottery/Selections/1.jpg")
        << "the lottery's own picture behind the members";
    // Stops the test when no movie was requested, since back() on an empty vector is undefined.
    ASSERT_FALSE(backgroundMovies.empty());
    EXPECT_EQ(backgroundMovies.back(), CommonBgMovie::MovieOf(ViewNames::TownGachaTop)) << "and the view's movie";
    EXPECT_FALSE(game.Shows("Draw ×10")) << "the page waits for the choice";
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember.touchCloseRoot")) << "a forced choice cannot be dismissed";
    SavePicture("LotteryTopPickupSelectMember");
    // Both rarities are looked up, so a panel that left every rarity mark switched on would fail
    // on the second check.
    EXPECT_TRUE(game.FindOrNull("pickupSelectMember.provideRarity.raritySR")) << "the rarities she comes in";
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember.provideRarity.rarityUR"));
    EXPECT_EQ(game.TextOf("pickupSelectMember.carousel[1].nameText"), "[Perfect Harmony] Mio Shirasagi Piece");
    EXPECT_EQ(game.TextOf("pickupSelectMember.carousel[1].needFragmentText"), "Pieces 0/80");
    game.Tap("pickupSelectMember.carousel[1].button").Settle();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember")) << "the panel closes once the top has applied the choice";
    EXPECT_EQ(game.TextOf("gachaNameText"), "Choose Your Star");
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces")) << "the page features the chosen member";
    SavePicture("LotteryTopPickupChosen");
    EXPECT_FALSE(game.Shows("left today")) << "its payments are its own, with no free draw";
    game.Tap("1,500").Settle();
    game.Tap("Draw").Settle();
    // The request body shows which payment was used: the draw must carry the payment unit of the
    // chosen member's group, not one of the first group's.
    EXPECT_EQ(JsonValue::Parse(server.LastRequest("/api/gacha/switching_gacha/execute").body)["payment_unit_id"].Int(),
              52);
    // The back key waits for the skip button, so that it reaches the reveal and not the screen
    // that stood before it.
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the reveal").Back().Settle();
    // The first payment unit still has its one free draw. Had the draw been charged to that
    // group's free play, the count would now be 0.
    EXPECT_EQ(server.Document("shared/lottery/payment_units").At(0)["freeplay_info"]["remaining_count"].Int(), 1)
        << "the first group's free draw is untouched";
    // Past the notice of the draw: its lineup's bonus, with no coin-back, as the bonus is no coins.
    game.Until([&] { return game.TopView() == "CommonGetRewardDialog"; }, "the draw's bonus").Back().Settle();
    EXPECT_FALSE(game.FindOrNull("coinBackClose"));
    game.Tap("closeButton").Settle();
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces")) << "the page it was drawn on, her still chosen";

    // Opened by the player, the panel may be left: another banner puts it away, and the back key keeps the choice and
    // stays on the top.
    game.Tap("selectPickupButton").Settle();
    TapFirstBanner();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember")) << "another lottery's page takes its place";
    // A panel put away by a banner must also give up the back key. If it still held the key, this
    // press would be spent on it and the top would stay open.
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownHome") << "the back key is the top's again";
    game.Tap("gacha").Settle();
    game.Tap("sideMenu.scroll[4]").Settle();
    // The choice is saved by now, so the banner alone opens no panel and the button is needed to
    // bring it up.
    game.Tap("selectPickupButton").Settle();
    ASSERT_TRUE(game.FindOrNull("pickupSelectMember.touchCloseRoot"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectMember.carousel[1].selected")) << "the choice on screen is marked";
    // With the panel open the same key closes just the panel, whereas a few steps earlier, with no
    // panel, it left the top for the town.
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember"));
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces"));
    // Leaves from another lottery's page, so that the next visit has to select this banner afresh
    // and decide again whether to ask.
    TapFirstBanner();
    game.Back();
    ASSERT_EQ(game.TopView(), "TownHome");

    game.Tap("gacha").Settle();
    game.Tap("sideMenu.scroll[4]").Settle();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember")) << "a saved choice is not asked again";
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces"));
}

// A rank-up lottery's lineup is chosen from a list; moving to another asks first, and the server keeps the move.
TEST_F(LotteryTopFlow, ARankUpLotteryAsksBeforeItMovesToAnotherLineupAndTheServerKeepsIt)
{
    // Requests to this path are counted over the whole test: 0 after cancelling, 1 after the
    // refused move, 2 after the accepted one, and still 2 after the same lineup is chosen again.
    constexpr const char* ChangePath = "/api/gacha/rankup_gacha/change_lineup_group";
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[2]").Settle();
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem")) << "no lineup chosen yet: the choice comes first";
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem.touchCloseRoot"));
    EXPECT_EQ(game.TextOf("pickupSelectItem.titleText"), "Choose the lineup to rank up");
    EXPECT_EQ(game.TextOf("pickupSelectItem.scroll[1].nameText"), "Rin's Midnight Mic Pattern");
    // A mark does not count as a choice made: the list marks the lineup the server holds even
    // while the page is still asking for the first choice.
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[0].selected")) << "the server's lineup is marked";
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem.scroll[1].selected"));
    SavePicture("LotteryTopPickupSelectItem");

    game.Tap("pickupSelectItem.scroll[1].button").Settle();
    ASSERT_EQ(game.TopView(), "CommonDialog") << "another lineup is confirmed first";
    SavePicture("LotteryTopRankupChangeConfirm");
    game.Tap("Cancel").Settle();
    EXPECT_TRUE(server.Requests(ChangePath).empty()) << "backing out sends nothing";
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem")) << "and leaves the panel as it was";
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[0].selected"));

    // A refused move leaves the panel open on the lineup the server kept.
    server.FailNext(ChangePath, 400, "Orvel.Gacha.NotMeetConditionsError");
    game.Tap("pickupSelectItem.scroll[1].button").Settle();
    game.Tap("Change").Settle();
    // The refused request is counted too, which shows that the refusal came from the server and
    // that the game did not stop the move by itself.
    ASSERT_EQ(server.Requests(ChangePath).size(), 1u);
    EXPECT_TRUE(game.Shows("You don't meet this lottery's conditions."));
    game.Tap("Back").Settle();
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[0].selected"));

    // FailNext refused a single request, so the same taps now go through.
    game.Tap("pickupSelectItem.scroll[1].button").Settle();
    game.Tap("Change").Settle();
    ASSERT_EQ(server.Requests(ChangePath).size(), 2u);
    // The list counts from 0 and the lineup groups from 1, so scroll[1] is sent as
    // to_lineup_group_id 2.
    EXPECT_EQ(server.LastBody(ChangePath), JsonValue::Parse(R"({"menu_item_id":31,"to_lineup_group_id":2})"));
    // Read from the server's document, so a move shown only on screen would not pass.
    EXPECT_EQ(server.Document("shared/lottery/rankup")["selected_lineup_group_id"].Int(), 2);
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem")) << "the panel closes on the server's answer";
    EXPECT_EQ(game.TextOf("gachaNameText"), "Wardrobe Draw");
    EXPECT_EQ(game.Find<Lottery::GachaBackground>("background")->LoadedImagePath(), "Lottery/Pickups/2.jpg")
        << "the page stands on its lineup's picture, as the other lotteries' do";
    SavePicture("LotteryTopRankupChanged");

    // Opened again, the moved lineup is marked; choosing it again asks nothing and sends nothing.
    game.Tap("selectPickupButton").Settle();
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem.touchCloseRoot"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[1].selected"));
    game.Tap("pickupSelectItem.scroll[1].button").Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem"));
    EXPECT_EQ(server.Requests(ChangePath).size(), 2u);
}

// On a busy device the frames take half a second each, longer than the game's clock steps (1/30 s). The lineup panel
// takes the tap that comes a frame after it has opened, and the taps that a choice holds while it closes come back a
// few frames after the server's answer: by the game's clock its 0.3 s slide took nine frames, and its 0.1 s wait three
// more.
TEST_F(LotteryTopFlow, OnSlowFramesTheLineupPanelTakesATapAndGivesTheTapsBackAtOnce)
{
    OpenFromTheFooter();
    const auto blocker = ComponentLocator::Get<TapBlocker>();
    // Slow frames last as long as this object, to the end of the test. The page was opened before
    // it at the normal pace, so only the panel and the move run at 0.5 s a frame, which is 15
    // clock steps of 1/30 s.
    const GameDriver::SlowFrames slow(0.5);
    // A bare press and release with no settling around it, so a target that is not yet ready for
    // taps loses this one and the check after it fails.
    const auto tapAtOnce = [&](std::string_view target) { game.Press(game.PointOn(target)).Release(); };
    // Waits only until the panel exists. Settling here would let the opening finish and hide a
    // panel that takes taps too late.
    game.Tap("sideMenu.scroll[2]").Until([&] { return bool(game.FindOrNull("pickupSelectItem")); }, "the lineups");
    tapAtOnce("pickupSelectItem.scroll[1].button");
    game.Advance(1);
    ASSERT_EQ(game.TopView(), "CommonDialog") << "the panel took no tap";
    game.Until([&] { return game.Shows("Change"); }, "the confirmation").Settle();
    tapAtOnce("Change");
    game.Until([&] { return !server.Requests("/api/gacha/rankup_gacha/change_lineup_group").empty(); }, "the move");
    // 2.5 s are five frames of 0.5 s. The twelve frames counted by the game's clock would need 6
    // s, and the blocker would still be holding taps at the checks below.
    game.Advance(2.5);
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem"));
    EXPECT_FALSE(blocker->IsBlocking()) << "taps held after the panel closed";
    EXPECT_EQ(server.Document("shared/lottery/rankup")["selected_lineup_group_id"].Int(), 2);
}

// A memoria lottery previews each pressed memoria and takes the one shown only with its button; reopened after the
// top was unloaded, the panel stands at the memoria pressed last.
TEST_F(LotteryTopFlow, AMemoriaLotteryPreviewsEachMemoriaAndTakesTheOneShown)
{
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[1]").Settle();
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "no memoria chosen yet: the choice comes first";
    std::vector<int> carouselIds;
    // Subscribes to this instance of the panel, so it must come after the check that the panel is
    // there, and it records only presses made from here on.
    game.Find<Lottery::GachaPickupSelectMemoria>("pickupSelectMemoria")
        ->OnCarouselChanged()
        .Subscribe(Forever, [&](int lineupGroupId) { carouselIds.push_back(lineupGroupId); });
    EXPECT_FALSE(game.Shows("Draw ×10"));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Luna: Seaside Sketch");
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.appealText"), "Shines in guild raids!");
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.bonusText"), "Uses Opening Pose before she acts, every 3 turns.");
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventBonusTitleObject")) << "a lineup without event texts";
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventBonusText"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[0].selected"));
    // The text is the pieces held over the pieces needed, here 15 of 60. An owned memoria is shown
    // with the full count, 60/60.
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.carousel[0].fragmentText"), "Pieces 15/60") << "fragments held";
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.carousel[2].fragmentText"), "Pieces 60/60") << "owned: complete";
    SavePicture("LotteryTopPickupSelectMemoria");

    // Two presses in a row: the info ends on the second, and nothing is handed over yet.
    game.Tap("pickupSelectMemoria.carousel[1].button");
    game.Tap("pickupSelectMemoria.carousel[2].button").Settle();
    // The panel reports lineup group ids, not carousel positions: carousel[1] and carousel[2]
    // arrive as 2 and 3. Both presses are reported, in order, though the second came before the
    // first had settled.
    EXPECT_EQ(carouselIds, (std::vector<int>{2, 3}));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Aoi: Blue Hour");
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[2].selected"));
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.carousel[0].selected"));
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "a press only previews";
    SavePicture("LotteryTopPickupSelectMemoriaPreview");
    game.Tap("pickupSelectMemoria.detailButton").Settle();
    EXPECT_EQ(game.TopView(), "TownMemberMemoriaDetail");
    EXPECT_TRUE(game.Shows("Aoi: Blue Hour")) << "the previewed memoria's detail";
    // Coming back from the detail must keep the previewed memoria, which has not been taken yet.
    game.Back().Settle();
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Aoi: Blue Hour");

    // Despite its name this button takes the memoria on show: the panel closes and the page then
    // features Aoi: Blue Hour.
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria"));
    EXPECT_TRUE(game.Shows("Draw ×10"));
    SavePicture("LotteryTopPickupMemoriaChosen");
    game.Tap("itemDetailButton").Settle();
    EXPECT_EQ(game.TopView(), "TownMemberMemoriaDetail") << "the featured memoria has no tooltip, but her detail";
    EXPECT_TRUE(game.Shows("Aoi: Blue Hour"));
    game.Back().Settle();

    // Reopened, the choice is marked; a press, then the top is unloaded under other screens and comes back.
    game.Tap("selectPickupButton").Settle();
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[2].selected"));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Aoi: Blue Hour");
    // Pressed but not taken, so the preview (index 3) now differs from the saved choice (index 2),
    // and the checks after the unload can tell which of the two came back.
    game.Tap("pickupSelectMemoria.carousel[3].button").Settle();
    UnloadUnderOtherScreens();
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "the choice that was open comes back";
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Rin: After the Rain") << "where it was left";
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[3].selected"));
    // Takes the restored preview, so the saved choice moves from index 2 to index 3. The last
    // check of this test relies on it.
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria"));

    // Another banner and back: the saved memoria, not asked again.
    TapFirstBanner();
    game.Tap("sideMenu.scroll[1]").Settle();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria"));
    game.Tap("selectPickupButton").Settle();
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[3].selected"));
}

// The choice panel closes by the way it came, and tells its caller once at each end.
TEST_F(LotteryTopFlow, AChoicePanelClosesTheWayItOpenedAndSaysSoOnce)
{
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[4]").Settle();
    const auto panel = game.Find("pickupSelectMember.pickupSelectAnimation");
    const auto animation = panel->GetComponent<Lottery::PickupSelectAnimation>();
    const auto group = panel->GetComponent<CanvasGroup>();
    // The resting position, read while the panel is fully open. The closing is measured against
    // it, and the opening has to end on it again.
    const float openY = panel->GetComponent<RectTransform>()->AnchoredPosition().y;
    int closed = 0;
    int opened = 0;
    // Played on the component itself and not through a button, so the counters see nothing but the
    // callbacks of these two calls.
    animation->PlayBackwards([&] { ++closed; });
    // Four frames in, the closing is under way but not over, so both the fade and the slide can be
    // caught in the middle.
    game.Step(4);
    EXPECT_LT(group->Alpha(), 1);
    EXPECT_LT(panel->GetComponent<RectTransform>()->AnchoredPosition().y, openY) << "going down";
    game.Until([&] { return closed > 0; }, "the panel to close");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(group->Alpha(), 0);
    animation->PlayAnimation([&] { ++opened; });
    game.Until([&] { return opened > 0; }, "the panel to open");
    EXPECT_EQ(opened, 1);
    // Checked again after the opening, as the callback of the finished closing must not fire a
    // second time when the animation is played the other way.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(group->Alpha(), 1);
    // The height comes out of the slide's arithmetic and is compared with a small tolerance, while
    // the alpha has to end on exactly 0 and 1.
    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->AnchoredPosition().y, openY);
}

// Walks the card lineup dialog from the featured card to another card's detail, then makes one
// draw and checks that the player's fragments grow by exactly what was dealt.
TEST_F(LotteryTopFlow, ACardLotteryShowsItsWholeLineupWithTheFragmentsHeld)
{
    OpenFromTheFooter();
    // Scrolls the menu so that the later banners come within reach of a tap.
    game.Drag("sideMenu.scroll", {0, 900}).Settle();
    game.Tap("sideMenu.scroll[5]").Settle();
    EXPECT_EQ(game.TextOf("gachaNameText"), "Memory Lane");
    EXPECT_FALSE(game.FindOrNull("pickUpInformation")) << "its lineup is shown in a dialog of its own";
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem")) << "nothing to choose first";
    SavePicture("LotteryTopCardLottery");
    game.Tap("lineupButton").Settle();
    ASSERT_EQ(game.TopView(), "TownGachaSubUnitMemoriaLineupDialog");
    EXPECT_EQ(game.TextOf("gachaTitle"), "Memory Lane");
    EXPECT_EQ(game.TextOf("selectedSubUnitMemoriaName"), "Mio's Fountain Pen") << "the featured card first, selected";
    EXPECT_TRUE(game.FindOrNull("scroll[0].pickupObject"));
    EXPECT_FALSE(game.FindOrNull("scroll[1].pickupObject"));
    EXPECT_TRUE(game.FindOrNull("scroll[0].selectedObject"));
    // Not yet open: her fragments against the opening; open: against the next awakening; not held: none.
    EXPECT_EQ(game.TextOf("scroll[0].quantity"), "18/30");
    EXPECT_TRUE(game.FindOrNull("scroll[0].unopenedObject"));
    // The two limits differ: 20 is what an open card needs for its next awakening, 30 what an
    // unopened card needs to open.
    EXPECT_EQ(game.TextOf("scroll[1].quantity"), "6/20");
    EXPECT_FALSE(game.FindOrNull("scroll[1].unopenedObject"));
    EXPECT_EQ(game.TextOf("scroll[3].quantity"), "0/30");
    EXPECT_TRUE(game.FindOrNull("scroll[3].unopenedObject"));
    EXPECT_EQ(game.TextOf("selectedSubUnitMemoriaLevel"), "Lv. 60/60") << "the card at its highest";
    SavePicture("LotteryCardLineup");

    game.Tap("scroll[3].button").Settle();
    EXPECT_EQ(game.TextOf("selectedSubUnitMemoriaName"), "Kaede's Teapot");
    EXPECT_TRUE(game.FindOrNull("scroll[3].selectedObject"));
    EXPECT_FALSE(game.FindOrNull("scroll[0].selectedObject"));
    game.Tap("selectedSubUnitMemoriaDetailButton").Settle();
    ASSERT_EQ(game.TopView(), "TownMemberSubUnitMemoriaDetail");
    // The detail's state is read from the properties it was opened with. The check after it ends
    // the test if the view on top carries another type.
    const auto detail = ViewDirector::Current().TopView()->Properties.As<TownMemberSubUnitMemoriaDetailProperties>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->SubUnitMemoriaId(), 4010);
    EXPECT_FALSE(detail->IsUnlock()) << "a card not held";
    EXPECT_EQ(detail->AwakeningCount(), 4) << "shown at its highest awakening";
    game.Back().Settle();
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");

    // Its draws deal cards of the set, whose fragments reach the player's holding.
    const auto fragmentsOf = [&](const JsonValue& id) {
        // The document is fetched at each call, so the same helper gives the holding before and
        // after the draw. It is kept in a local because the found card points into it.
        const JsonValue cards = server.Document("shared/cards/sub_unit_memorias");
        const JsonValue* card = cards.FindItem("sub_unit_memoria_id", id);
        // A card the player has never held has no entry, and counts as 0 fragments.
        return card ? (*card)["fragment_quantity"].Int() : 0;
    };
    // Must be filled before the draw, as it is the base for both comparisons below.
    std::map<int, int> before;
    for (const int id : {4001, 4009, 4010})
        before[id] = fragmentsOf(JsonValue(id));
    game.Tap("150").Settle();
    game.Tap("Draw").Settle();
    const JsonValue history = server.Document("/api/gacha/history");
    // The first entry of the history is taken as the draw just made.
    const JsonValue dealt = history["histories"].Items().at(0)["item_entity"];
    // A draw may also deal something other than card fragments. This branch is then skipped, and
    // the total below has to stay unchanged.
    if (dealt["type"].Int() == ToInt(ItemType::sub_unit_memoria_fragment)) {
        ASSERT_TRUE(before.contains(dealt["id"].Int())) << "a card of the set";
        // The check before this one matters, as operator[] would quietly add a missing id with 0
        // held.
        EXPECT_EQ(fragmentsOf(dealt["id"]), before[dealt["id"].Int()] + dealt["quantity"].Int());
    }
    int dealtCards = 0;
    for (const auto& [id, held] : before)
        dealtCards += fragmentsOf(JsonValue(id)) - held;
    // Summed over all three cards, so fragments credited to a second card would show as well. If
    // 10 fragments of one card are dealt, the differences are 10, 0 and 0, and the sum must be 10.
    // If anything else is dealt, it must be 0.
    EXPECT_EQ(dealtCards,
              dealt["type"].Int() == ToInt(ItemType::sub_unit_memoria_fragment) ? dealt["quantity"].Int() : 0);
}

// Opens the dialog directly with a lineup of one card, without going through a lottery's page.
TEST_F(LotteryTopFlow, ACardAwakenedToTheEndSaysSoInPlaceOfItsFragments)
{
    // Edited before the game starts, so the game loads the card as already awakened. 4 is the
    // highest awakening, the count the detail shows in the test above.
    server.EditDocument("shared/cards/sub_unit_memorias",
                        [](JsonValue& cards) { cards.Items().at(0)["awakening_count"] = 4; });
    const auto lineup = New<Lottery::TownGachaSubUnitMemoriaLineupDialogProperties>();
    lineup->SetSubUnitMemoriaIds({4001});
    game.StartInTown();
    game.Open(ViewNames::TownGachaSubUnitMemoriaLineupDialog, lineup).Settle();
    EXPECT_EQ(game.TextOf("scroll[0].quantity"), "Fully awakened");
    EXPECT_FALSE(game.FindOrNull("scroll[0].pieceIcon"));
}

// The three lotteries share one banner and one page, so the screen alone does not prove which was
// drawn from. The ids in the request do.
TEST_F(LotteryTopFlow, AnEquipmentSetOffersItsThreeLotteriesAndATapDrawsFromTheOneThatOwnsIt)
{
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle();
    game.Tap("sideMenu.scroll[6]").Settle();
    EXPECT_TRUE(game.FindOrNull("equipmentSetButtonGroup"));
    EXPECT_FALSE(game.FindOrNull("buttonGroup")) << "the three tiers stand in for the single page's buttons";
    EXPECT_FALSE(game.FindOrNull("pickUpInformation"));
    EXPECT_TRUE(game.Shows("3,000")) << "the advanced tier";
    EXPECT_TRUE(game.Shows("500")) << "the beginner tier";
    EXPECT_EQ(game.Find<Lottery::GachaBackground>("background")->LoadedImagePath(), "Lottery/Pickups/4.jpg")
        << "the first lottery's pickup behind all three";
    SavePicture("LotteryTopEquipmentSet");
    game.Tap("equipmentSetButtonGroup.rightBeginnerGachaButton").Settle();
    game.Tap("Draw").Settle();
    // Both ids are checked, since a draw needs the lottery and the payment to belong together: 702
    // with its own unit 74.
    const JsonValue sent = JsonValue::Parse(server.LastRequest("/api/gacha/switching_gacha/execute").body);
    EXPECT_EQ(sent["menu_item_id"].Int(), 702) << "the beginner lottery";
    EXPECT_EQ(sent["payment_unit_id"].Int(), 74);
}

TEST_F(LotteryTopFlow, AnEquipmentTierWithoutTwoPricesIsLoggedAndLeftAsItWas)
{
    // Cuts the standard tier to one payment where its two buttons need two. It has to happen
    // before the page is opened and reads the payments.
    server.EditDocument("shared/lottery/payment_units_equipment_standard",
                        [](JsonValue& payments) { payments.Items().resize(1); });
    // Declared before the page opens, so that the error logged while the tiers are set up is
    // already expected.
    const ExpectedErrors unmatched("Unsupported number of buttons");
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle();
    game.Tap("sideMenu.scroll[6]").Settle();
    EXPECT_TRUE(game.Shows("3,000")) << "the other tiers are set up";
    // One tier that cannot be set up must not stop the others: the beginner tier still gets its
    // price.
    EXPECT_EQ(game.TextOf("equipmentSetButtonGroup.rightBeginnerGachaButton.quantityText"), "500");
    // Checks only that the price was not written. What the label holds instead is left open.
    EXPECT_NE(game.TextOf("equipmentSetButtonGroup.leftStandardGachaButton.quantityText"), "100")
        << "the standard tier's buttons are not";
}

// The counterpart of the memoria test above, whose first lineup has no event texts: here the first
// lineup has them and the second has none.
TEST_F(LotteryTopFlow, AMemoriaLineupWithEventTextsShowsThemWhilePreviewed)
{
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle();
    game.Tap("sideMenu.scroll[7]").Settle();
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.eventBonusTitleObject"));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.eventName"), "Fan Festival");
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.eventBonusText"), "This memoria earns 20% more festival points.");
    SavePicture("LotteryTopPickupSelectMemoriaEvent");
    // Goes from a lineup with event texts to one without, which fails if the panel only fills
    // these texts in and never hides them again.
    game.Tap("pickupSelectMemoria.carousel[1].button").Settle();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventBonusTitleObject")) << "the other lineup has none";
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventNameRootObject"));
}

} // namespace
} // namespace Orvel
