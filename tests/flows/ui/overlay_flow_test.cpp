/*
 * Drives what lies over the town's views: the maintenance notice, text and item toasts, the
 * download indicator, the curtain, touch effects, the equipment counter and the background movie.
 * Each test starts in the town and calls the overlay directly, publishes a message to it or opens
 * a dialog, then advances time and reads the screen. Many overlays are animated, so the waits
 * between a request and its check matter. The movie tests publish view messages to one shared
 * player and count how often it starts.
 */
#include "common/dialogs/maintenance_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/movie/movie_file.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "messages/bg_movie_messages.h"
#include "messages/equipment_messages.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/apis/player/item_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "stage/movie/movie_player_base.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "ui/touch/touch_animation.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

struct OverlayFlow : GameFlow {
    OverlayFlow() { game.StartInTown(); }
};

TEST_F(OverlayFlow, TheMaintenanceNoticeIsItsWorldsOwnAndSurvivesAnyAnswer)
{
    // One set of arguments serves every opening in this test, so the world stays 1 throughout.
    const auto arguments = New<MaintenanceProperties>();
    arguments->SetWorldId(1);
    // The back key must not dismiss the notice: its text is still looked for afterwards.
    game.Open(ViewNames::CommonMaintenanceDialog, arguments).Back();
    EXPECT_TRUE(game.Shows("World 1 is closed"));
    game.Tap("Close");

    // Queues the server's answer before opening, as the dialog asks for it on the way in, and
    // copies the text out before the dialog is closed.
    const auto shownFor = [&](const char* body) {
        servers.content.ReplyNext("/maintenance/production/*", 200, body);
        const std::string text = game.Open(ViewNames::CommonMaintenanceDialog, arguments).TextOf("message");
        game.Tap("Close");
        return text;
    };
    // The raw string holds a backslash and an n, which the JSON parser turns into the real line
    // break expected here.
    EXPECT_EQ(shownFor(R"({"message": "A\nB"})"), "A\nB");
    // An empty or null message is a valid answer and gets one stock text with no error expected. A
    // body without the key, as "{}" below, counts as malformed: it gets another text and logs an
    // error.
    for (const char* empty : {R"({"message": ""})", R"({"message": null})"})
        EXPECT_TRUE(shownFor(empty).starts_with("The game cannot be reached just now.")) << empty;
    for (const char* malformed : {"[]", "{}", "Not found", ""}) {
        const ExpectedErrors error("message.json");
        EXPECT_TRUE(shownFor(malformed).starts_with("The stage is closed")) << malformed;
    }

    const ExpectedErrors error("MaintenanceImage Error");
    // A body that is no picture must cost the notice its image alone: it still opens and can be
    // answered.
    servers.content.ReplyNext("/maintenance/image/*", 200, "no picture");
    bool hasFinished = false;
    arguments->OnFinished().Subscribe(this, [&] { hasFinished = true; });
    game.Open(ViewNames::CommonMaintenanceDialog, arguments).Tap("Close");
    // Close reports to the subscriber, yet the notice remains the top view.
    EXPECT_TRUE(hasFinished);
    EXPECT_EQ(game.TopView(), ViewNames::CommonMaintenanceDialog);
}

TEST_F(OverlayFlow, TheItemToastShowsTenKindsAtMostAndATapMovesItOn)
{
    // Eleven kinds, in amounts that a big reward might bring: the tenth is the lottery's ticket, the eleventh the
    // produce's rival ticket.
    constexpr int64_t amounts[] = {30, 5, 12, 3, 8, 2, 6, 1, 4, 10, 7};
    std::vector<CommonItemListContent> eleven;
    // Ids count from 1 and the array from 0, so id 10 takes amounts[9], which is 10.
    for (int id = 1; id <= 11; ++id)
        eleven.emplace_back(ItemType::consumable_item, id, amounts[id - 1]);
    {
        // Eleven kinds exceed the ten that fit, which is logged. The heading still counts all 11,
        // and "+1 more" stands for the one left out.
        const ExpectedErrors overflow("11 were asked for");
        ShowItemToast(eleven);
    }
    // What a response brought reaches the toast as news, less what was spent.
    const auto updated = [](int id, int64_t before, int64_t after) {
        // The gain is after less before: id 1 goes from 0 to 1001 and shows, while id 3 falls from
        // 1003 to 0, was spent, and must not appear.
        const auto item = New<ItemUpdatedItem>();
        item->type = static_cast<int>(ItemType::consumable_item);
        item->id = id;
        item->before_quantity = before;
        item->after_quantity = after;
        return item;
    };
    // Asked for while the first list is still up, so it waits its turn and appears with the tap
    // further down.
    ShowAsToast({updated(1, 0, 1001), updated(2, 0, 1002), updated(3, 1003, 0)}, "Thank-you gift");

    // This touch does not yet move on to the second list: the eleven are still expected after it.
    game.Press({100, 100}).Release();
    game.Advance(0.5);
    SavePicture("ItemToastFull");
    EXPECT_TRUE(game.Shows("Items received: 11") && game.Shows("Audition Ticket") && game.Shows("+1 more"));
    EXPECT_FALSE(game.Shows("Rival Ticket"));

    game.TapEmptySpace();
    EXPECT_TRUE(game.Shows("Thank-you gift") && game.Shows("1,002"));
    EXPECT_FALSE(game.Shows("1,003") || game.Shows("+1 more")) << "a list that fits leaves nothing out";
    // With no third list waiting, this tap ends the toast and takes its background button away.
    game.TapEmptySpace();
    EXPECT_FALSE(IsShowingItemToast() || game.FindOrNull("backgroundButton"));
}

/// Where a centred title's letters stand on the screen, rather than the whole width of its box.
Rect LettersOf(const Text& title)
{
    const Rect box = ScreenRect(*title.GetRectTransform());
    // The preferred width is in the layout's units, so it is scaled by the box's screen width over
    // its own width. A box 400 wide drawn 600 wide scales by 1.5, and letters 200 wide become 300.
    // The minimum keeps a title too long for its box within it.
    const float width = std::min(box.width, title.PreferredWidth() * box.width / title.GetRectTransform()->Size().x);
    return {box.Center().x - width / 2, box.y, width, box.height};
}

// A toast lies over no dialog's title, even over the tallest dialogs and with a title and two lines of its own.
TEST_F(OverlayFlow, AToastCoversNoDialogsTitle)
{
    const auto toast = ComponentLocator::Get<CommonToast>();
    const Handle<RectTransform> shape = toast->GetTransform()->Find("tweenObjects")->GetRectTransform();
    for (const auto& [view, title] :
         {std::pair(ViewNames::TownPresentDialog, "Present box"), {ViewNames::TownInformationTop, "News"}}) {
        SCOPED_TRACE(view);
        game.Open(view);
        for (const auto& request :
             {TextToastParameter("That room is for the host's guild only."),
              TextToastParameter("Clear three stages with Daybreak.\nCollect your reward.", "Mission complete")}) {
            toast->RequestDisplay(request);
            // Gives the toast time to come in, as its shape is measured where it stands at that
            // moment.
            game.Advance(0.8);
            EXPECT_FALSE(ScreenRect(*shape).Overlaps(LettersOf(*game.Find<Text>(title)))) << request.Content;
            // Ends this toast before the next request, so that each text is measured by itself.
            toast->ForceEndToast();
            game.Advance(0.5);
        }
        game.Back();
    }
}

// The back key before a tips dialog's last page brings a toast that stands above the dialog, clear of its window.
TEST_F(OverlayFlow, TheTipsToastStandsClearOfTheTipsDialog)
{
    const auto tips = New<TutorialTipsDialogProperties>();
    tips->SetTipsType(TutorialTipsType::Produce);
    game.Open(ViewNames::TutorialTipsDialog, tips).Back();
    game.Advance(0.8);
    // Asserted first: without a toast on show, the comparison of the two shapes would prove
    // nothing.
    ASSERT_TRUE(game.Toasted("Read on to the last page first."));
    const auto toast = ComponentLocator::Get<CommonToast>();
    const Rect shape = ScreenRect(*toast->GetTransform()->Find("tweenObjects")->GetRectTransform());
    EXPECT_FALSE(shape.Overlaps(ScreenRect(*game.Find("dialog.window")->GetRectTransform())));
}

// The overlays as a player meets them, over the home: a toast, one with a title, a download's indicator, taps.
TEST_F(OverlayFlow, TheOverlaysStandOverTheHome)
{
    const Handle<Component> requester = game.Find("switchRouter")->GetTransform();
    ShowToast(requester, "Your deck has been saved.");
    EXPECT_TRUE(game.Advance(0.6).Shows("Your deck has been saved."));
    SavePicture("Toast");
    const auto toast = ComponentLocator::Get<CommonToast>();
    // Cuts the first toast short, so that the titled one need not wait for it to run out.
    toast->ForceEndToast();
    toast->RequestDisplay(
        TextToastParameter("Clear three stages with Daybreak.\nCollect your reward.", "Mission complete"));
    EXPECT_TRUE(game.Advance(0.6).Shows("Mission complete"));
    SavePicture("ToastWithTitle");
    toast->ForceEndToast();
    game.Advance(1);

    const auto overlay = ComponentLocator::Get<CommonOverlayObjects>();
    overlay->ProgressIndicator(true, 0);
    overlay->ProgressIndicator(true, 0.6f);
    game.Advance(0.6);
    SavePicture("IndicatorDownloading");
    overlay->ProgressIndicator(false, 0);
    game.Advance(0.5);

    overlay->ManualFalling();
    // The first wait is short, to catch the curtain on its way down. The longer one lets it land
    // before it is raised.
    game.Advance(0.14);
    SavePicture("CurtainFalling");
    game.Advance(1.5);
    overlay->ManualRising();
    game.Advance(1);
    EXPECT_FALSE(overlay->IsFalled);

    // Five taps from x 300 to 1500 with five frames between them, so one picture holds the effect
    // at five different ages.
    for (int tap = 0; tap < 5; ++tap) {
        Broker::Publish(TouchScreen{{300.0f + 300.0f * static_cast<float>(tap), 540, 0}});
        game.Step(5);
    }
    SavePicture("TapEffects");
    game.Advance(1.5);
    game.Press({700, 560});
    // Fifteen moves along a wave, 60 at most above or below y 560. The picture is taken before the
    // release, while the trail is still being drawn.
    for (float x = 700; x < 1300; x += 40)
        game.MoveTo({x, 560 + 60 * std::sin(x / 100)});
    SavePicture("TapTrail");
    game.Release().Advance(1.5);
}

TEST_F(OverlayFlow, TheEquipmentCounterWarnsAtCapacityAndLeadsToTheInventory)
{
    const auto counter = Layouts::Create("GlobalEquipmentCount", Layouts::Create("ResidentLayer")->GetTransform());
    const auto label = counter->GetComponentInChildren<Text>();
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // The counter counts what lies in the inventory, which the filter picks out of all the pieces
    // held.
    const int held = static_cast<int>(InInventory(entity->Equipments()).size());
    game.Step(2);
    const Color usual = label->GetColor();

    // One place left keeps the usual colour, none left changes it. No frame runs in between, so
    // the label must follow the update at once.
    entity->UpdateMaxCount(held + 1, 0);
    EXPECT_EQ(label->GetColor(), usual);
    entity->UpdateMaxCount(held, 0);
    EXPECT_NE(label->GetColor(), usual);
    EXPECT_EQ(label->GetText(), fmt::format("{0} / {0}", held));

    game.Tap("possessionCount");
    EXPECT_EQ(game.TopView(), ViewNames::TownInventory);
}

// Watches the town's background movie player. The base constructor has to start the town before
// the player member is looked up, and the lookup precedes this constructor's body, which
// subscribes to it.
struct BgMovieFlow : OverlayFlow {
    BgMovieFlow()
    {
        player->OnPlay().Subscribe(this, [this](const Ref<MovieStream>&) { ++starts; });
    }

    /// As though that view had been entered.
    void Enter(std::string_view viewName)
    {
        TransitionEnter message;
        message.ToView = ViewDirector::CreateView(viewName);
        Broker::Publish(message);
        game.Settle();
    }

    // True when the player is in sight, running and set to this movie; a paused or hidden player
    // fails even with the right path.
    bool Plays(const std::string& movie) const
    {
        return player->IsActiveInHierarchy() && player->IsPlaying() &&
               player->SingleMoviePath == RawAsset::GetRealPath("Movies/CommonBg/" + movie + ".usm");
    }

    static Handle<UIMoviePlayer> FindPlayer()
    {
        // Inactive objects are included, since the player may be hidden when it is looked up.
        // Without the movie's view the handle comes back empty.
        for (const Ref<View>& view : ViewDirector::Current().AllViews()) {
            if (view->Name() == ViewNames::CommonBgMovie)
                return view->Layers().front()->GetComponentInChildren<UIMoviePlayer>(Inactive::Include);
        }
        return {};
    }

    const Handle<UIMoviePlayer> player = FindPlayer();
    int starts = 0;
};

TEST_F(BgMovieFlow, FollowsTheViewsAndRestartsOnlyWhenItMust)
{
    Enter(ViewNames::TownHome);
    EXPECT_TRUE(Plays("Home"));
    // Counts from here, so the zeros expected below mean that neither a popup nor the battle made
    // the movie start afresh.
    starts = 0;

    Enter(ViewNames::CommonDialog);
    float pausedAt = player->Progress();
    game.Advance(0.5);
    EXPECT_EQ(player->Progress(), pausedAt);
    EXPECT_EQ(MovieFile::OpenCount(), 0) << "a movie paused under a popup holds no decoder";
    Enter(ViewNames::TownHome);
    EXPECT_TRUE(Plays("Home")) << "it goes on where it stood once the popup has gone";
    game.Advance(0.5);
    EXPECT_GT(player->Progress(), pausedAt);
    EXPECT_EQ(MovieFile::OpenCount(), 1);

    // Here the movie is hidden when already paused by a popup; the next stretch hides it straight
    // from playing. Both must let go of the decoder and go on without a new start.
    Enter(ViewNames::CommonDialog);
    pausedAt = player->Progress();
    game.Advance(0.5);
    Enter(ViewNames::Battle);
    EXPECT_FALSE(player->IsActiveInHierarchy());
    EXPECT_EQ(MovieFile::OpenCount(), 0) << "a hidden movie holds no decoder";
    Enter(ViewNames::TownHome);
    EXPECT_NE(player->Progress(), pausedAt);
    EXPECT_EQ(starts, 0);

    game.Advance(0.5);
    Enter(ViewNames::Battle);
    // Read once the movie is out of sight, so it is the place where it stopped.
    pausedAt = player->Progress();
    EXPECT_FALSE(player->IsActiveInHierarchy());
    EXPECT_EQ(MovieFile::OpenCount(), 0) << "a movie taken out of sight from playing holds no decoder";
    Enter(ViewNames::TownHome);
    EXPECT_TRUE(Plays("Home"));
    EXPECT_GE(player->Progress(), pausedAt) << "it goes on where it stood once seen again";
    EXPECT_EQ(MovieFile::OpenCount(), 1);
    EXPECT_EQ(starts, 0);

    // Unlike the battle, a way through this view costs the home's movie a new start; the guild's
    // own movie makes the second.
    Enter(ViewNames::TemplateView);
    Enter(ViewNames::TownHome);
    EXPECT_TRUE(Plays("Home"));
    Enter(ViewNames::TownGuildTop);
    EXPECT_TRUE(Plays("Guild"));
    EXPECT_EQ(starts, 2);
}

TEST_F(BgMovieFlow, OfTwoRequestsTheLaterPlaysAndReportsItsEndOnce)
{
    // Lets the home's own movie get going first, so its start is not counted with the requests'.
    game.Settle();
    starts = 0;
    std::vector<std::string> ends;
    Broker::Receive<FinishedManualBgMovie>().Subscribe(
        this, [&](const FinishedManualBgMovie& end) { ends.push_back(end.MoviePath); });
    // Both requests go out before a frame runs. The later replaces the earlier, which neither
    // starts nor reports an end: one start, one end.
    for (const char* path : {"Movies/CommonBg/Guild.usm", "Movies/CommonBg/Pvp.usm"})
        Broker::Publish(ManuallyPlayForBgMovie{.MoviePath = path, .IsRawAsset = true});
    game.Settle();
    EXPECT_TRUE(Plays("Pvp"));
    game.Until([&] { return !ends.empty(); }, "the movie's end");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, std::vector<std::string>{"Movies/CommonBg/Pvp.usm"});

    // In the test above this view plays its own movie; after a manual one it leaves the player
    // hidden.
    Enter(ViewNames::TownGuildTop);
    EXPECT_FALSE(player->IsActiveInHierarchy());
}

} // namespace
} // namespace Orvel
