#include "base/containers/collections.h"
#include "base/json/json.h"
#include "base/text/format.h"
#include "common/arguments/information_top_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/notices/open_unit_avatar.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "messages/badge_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/home_broker_messages.h"
#include "network/apis/player/announcement.h"
#include "network/entities/player/player_collections.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "tests/support/master_data.h"
#include "tests/support/shared_process.h"
#include "town/home/dialogs/home_dialog_properties.h"
#include "town/home/eyecatch_choice.h"
#include "town/home/home_events.h"
#include "town/home/visual/effect_switcher.h"
#include "town/home/visual/switch_router.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_messages.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

constexpr const char* Initialize = "shared/initialize/player";

// Edits through SetInitial have to come before the start-up that is meant to read them.
class HomeFlow : public GameFlow {
public:
    /// The views that the start-up opens, in order. The tips are read to their end.
    std::vector<std::string> StartUp()
    {
        std::vector<std::string> opened;
        const Lifetime watching;
        // The views entered on the way into the town come before the subscription and are left out
        // of the list.
        game.ArriveInTown();
        // The subscription lasts as long as the local lifetime, so no view that enters after the
        // return can write into the list.
        Broker::Receive<ViewEnter>().Subscribe(watching, [&](const ViewEnter& enter) {
            opened.push_back(enter.View->Name());
            // Tips are recognised by their properties and reported as read to the last page as
            // they enter, without any taps. Tests that need to stop at the tips record the views
            // themselves.
            if (const auto tips = enter.View->Properties.As<TipsPropertiesBase>())
                tips->TellLastPage();
        });
        game.PassStartUp();
        return opened;
    }

    void SetInitial(const std::string& key, std::string_view json)
    {
        // The text is parsed as JSON and replaces the whole value under the key, so a list has to
        // be given complete.
        server.EditDocument(Initialize, [&](JsonValue& player) { player[key] = JsonValue::Parse(json); });
    }
};

const CasesPerProcess homeFlowCases("HomeFlow", 3, "several cases walk the whole start-up");

TEST_F(HomeFlow, StartUpRunsInOrderAndWhatWasSeenDoesNotReturn)
{
    SetInitial("player_tutorial_ids", "[19]");
    // The match is exact: a view too many, one too few or a changed order fails the test.
    EXPECT_THAT(StartUp(), ElementsAre(ViewNames::TownHomeEyecatch, ViewNames::TutorialTipsDialog,
                                       ViewNames::TownInformationLoginInfo, ViewNames::TownInformationTop,
                                       ViewNames::TownLoginBonus, ViewNames::TownBonusShop));
    EXPECT_TRUE(game.FindOrNull("visualMenuButton"));
    // Reading the tips to their end stores their id, and the second start-up below, on the same
    // storage, no longer opens them.
    EXPECT_EQ(StoredSettings::GetString("home_adv"), R"({"viewedIds":[1]})");

    game.Launch();
    EXPECT_THAT(StartUp(), ElementsAre(ViewNames::TownHomeEyecatch, ViewNames::TownInformationTop))
        << "the bonuses come once a game day";

    // On the next game day the login bonus returns, while the tips, the login information and the
    // bonus shop stay away.
    server.SetGameTime({2030, 6, 6, 5, 0, 0, ServerDateTime::ServerTimeZone});
    game.Launch();
    EXPECT_THAT(StartUp(),
                ElementsAre(ViewNames::TownHomeEyecatch, ViewNames::TownInformationTop, ViewNames::TownLoginBonus));
}

TEST_F(HomeFlow, FaultyDataDoesNotHoldTheStartUp)
{
    // The stored text below is cut off and cannot be parsed; the error that names its key is
    // expected, and the start-up has to carry on as if no tips had been seen.
    const ExpectedErrors damaged("home_adv");
    StoredSettings::SetString("home_adv", "{broken");
    StoredSettings::Save();
    SetInitial("popup_images", R"([{"resource_url": ""}, {"resource_url": "file:///etc/202001.png"}])");
    server.EditDocument("shared/home_photo", [](JsonValue& photo) {
        photo["galleries"] = JsonValue::Parse(R"([{"id": 1, "item_type": 240}])");
    });
    // Shorter than with sound data, without an eyecatch or login information, but the tips, the
    // news and the login bonus still open in their usual order.
    EXPECT_THAT(StartUp(),
                ElementsAre(ViewNames::TutorialTipsDialog, ViewNames::TownInformationTop, ViewNames::TownLoginBonus));

    const ExpectedErrors missing("999");
    // No movie has the id 999, so the view pushed here has to close by itself and leave the home
    // on top.
    const auto appeal = New<AvatarAppealMovieProperties>();
    appeal->SetHomeAvatarAppealMovieId(999);
    ViewDirector::Current().Push(ViewNames::TownHomeAvatarAppealMovie, appeal);
    EXPECT_EQ(game.Settle().TopView(), ViewNames::TownHome);
}

// The player goes back from the error of the home's data; the start-up goes on to its end with what the home knew.
TEST_F(HomeFlow, AHomeAnswerThatFailsDoesNotHoldTheStartUp)
{
    game.ArriveInTown();
    // Armed after the arrival and before the start-up is passed, so that the failure meets the
    // start-up's own request for the home.
    server.FailNext("/api/home/", 400, "Orvel.Guild.NotEmptyGuildError");
    game.PassStartUp(ViewNames::CommonDialog);
    ASSERT_TRUE(game.Shows("A guild can't be disbanded"));
    // The first pass stopped at the dialog; this one takes up the same start-up from there and
    // runs it to its end.
    game.Tap("primaryButton").PassStartUp();
    EXPECT_FALSE(game.IsStartingUp());
    EXPECT_TRUE(game.FindOrNull("visualMenuButton"));
}

TEST_F(HomeFlow, TipsThatTellOfAGameEventLeadToItFromTheHomeOnly)
{
    game.StartInTown();
    // Both rows use the same tips. Row 10 leads to ranking event 3 and has priority 1; row 11 is
    // an announcement with priority 2 and names no event.
    LoadSampleMasterData(R"(
        [EventAdv]
        Id | TipsId | TransitionType | Param1        | Param2 | Priority | StartAt             | EndAt
        10 | 1      | raid_event     | ranking_event | 3      | 1        | 2020-01-01 00:00:00 | 2099-01-01 00:00:00
        11 | 1      | announcement   |               |        | 2        | 2020-01-01 00:00:00 | 2099-01-01 00:00:00)");
    const auto events = ComponentLocator::Get<HomeEventsManager>();
    // Checks the top view before reading its properties, as they are those of a tips dialog only
    // while one is on top.
    const auto offersTheWay = [&] {
        EXPECT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);
        return ViewDirector::Current().TopView()->Properties.As<TipsPropertiesBase>()->HasGoButton;
    };

    events->OpenEventTipsIfNeeded(3);
    game.Settle();
    EXPECT_FALSE(offersTheWay()) << "the event top is where it leads";
    // Left without turning to the last page, so the event's tips do not count as seen and can
    // still come from the queue below.
    game.Tap("dialog.backButton");

    // The queue is rebuilt and one step opens its first entry. The larger priority comes first:
    // row 11 with 2, which offers no way, and then row 10 with 1, which does.
    events->RefreshAdvQueue();
    events->OnStep();
    game.Settle();
    EXPECT_FALSE(offersTheWay()) << "an announcement names no event";
    // Turned to the last page before closing, so that this entry is done with and the next one can
    // follow.
    game.Tap("pager.rightButton");
    game.Tap("dialog.backButton");
    game.Settle();
    ASSERT_TRUE(offersTheWay());
    game.Tap("pager.rightButton");
    SavePicture("TutorialTipsDialogOfAGameEvent");
    game.Tap("goButton");
    // The top tells of the encore at the first visit.
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    EXPECT_EQ(game.Settle().TopView(), ViewNames::TownGameEventTop);
    // Following the way must also close the tips, so that they do not lie under the event's top
    // when the player goes back.
    EXPECT_FALSE(Contains(game.Stack(), std::string(ViewNames::TutorialTipsDialog)));
}

// "Let's Go" on the first tip of a sign-in leads to the event once the rest of the start-up has been shown, and the
// home that the player comes back to has its menu.
TEST_F(HomeFlow, LetsGoOnAStartUpTipWaitsForTheStartUpToEnd)
{
    // Recorded here rather than through StartUp, which would read the tips to their end and not
    // stop for the button.
    std::vector<std::string> opened;
    const Lifetime watching;
    game.ArriveInTown();
    Broker::Receive<ViewEnter>().Subscribe(watching,
                                           [&](const ViewEnter& enter) { opened.push_back(enter.View->Name()); });
    game.PassStartUp(ViewNames::TutorialTipsDialog);
    game.Tap("pager.rightButton").Tap("goButton");
    // The tap on the button only notes the wish; the remaining views are passed first, and the
    // event's top follows them.
    game.PassStartUp();
    // The top tells of the encore at the first visit.
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    ASSERT_EQ(game.Settle().TopView(), ViewNames::TownGameEventTop);
    // False for a view that never opened. If the event's top had not opened, its position would be
    // the end of the list and the comparison would hold for nothing, which the check of the top
    // view above rules out.
    const auto before = [&](std::string_view view) {
        const auto at = std::ranges::find(opened, view);
        return at != opened.end() && at < std::ranges::find(opened, ViewNames::TownGameEventTop);
    };
    EXPECT_TRUE(before(ViewNames::TownInformationTop) && before(ViewNames::TownLoginBonus)) << Join(opened, ", ");

    game.Back().UntilView(ViewNames::TownHome);
    EXPECT_FALSE(game.IsStartingUp());
    EXPECT_TRUE(game.Shows("Presents") && game.Shows("Produce")) << "the header and the footer";
}

// A newcomer whose rank does not open the events yet is not led to one: the way tells her the rank that opens them, as
// the Live tab's lock does, and she stays on the home.
TEST_F(HomeFlow, LetsGoBeforeHerRankOpensTheEventsSaysWhenTheyOpen)
{
    // Rank 10, a rank short of the events.
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 10;
        player["exp"] = 5700;
    });
    game.ArriveInTown();
    game.PassStartUp(ViewNames::TutorialTipsDialog);
    game.Tap("pager.rightButton").Tap("goButton");
    // The toast is looked for before the rest of the start-up is passed, as it answers the tap at
    // once and could be gone by the end.
    game.Until([&] { return game.Toasted("Events open at rank 11."); }, "the toast that tells her rank", 5);
    game.PassStartUp();
    EXPECT_EQ(game.Settle().TopView(), ViewNames::TownHome);
    // The event's top may not even lie beneath the home, where the check of the top view would
    // miss it.
    EXPECT_FALSE(Contains(game.Stack(), std::string(ViewNames::TownGameEventTop)));
    EXPECT_TRUE(game.Shows("Presents") && game.Shows("Produce")) << "the header and the footer";
}

TEST_F(HomeFlow, IdleHomeOffersTheTitleAndTheGalleryAndAsksAgainOnEachReturn)
{
    game.StartInTown();
    // Cleared after the start-up, so the single request counted below is the one made on returning
    // from the question.
    server.ClearRequests();
    EXPECT_TRUE(game.Back().Shows("Return to the title screen?"));
    EXPECT_TRUE(game.Shows("Back to title")) << "the title of the More menu's same question";
    game.Tap("Cancel");
    EXPECT_EQ(server.Requests("/api/home/").size(), 1u);

    game.Tap("buttonAvatarLarge");
    EXPECT_EQ(game.TopView(), ViewNames::CommonPhotoGallery);
    game.Back();
    EXPECT_TRUE(game.FindOrNull("buttonAvatarLarge"));
}

// The guild war's notice over the stage has no tap of its own: a tap on it stays on the home, where one beside it
// opens the gallery.
TEST_F(HomeFlow, ATapOnTheGuildWarNoticeDoesNotFallToTheStageBehindIt)
{
    // The phase is set before the town starts, so that the home already has its notice when it is
    // first shown.
    servers.war.SetPhase(StandIn::WarServer::Conquer);
    StartInTownWithTheWar(*this);
    ASSERT_TRUE(game.Shows("Guild war ends in"));
    const Vector2 notice = game.PointOn("gvgTimeNotice");
    game.TapAt(notice);
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    // The second tap lands 200 units away along the y axis, off the notice but still on the stage,
    // and shows that the stage does take taps there.
    game.TapAt(notice + Vector2(0, -200));
    EXPECT_EQ(game.TopView(), ViewNames::CommonPhotoGallery);
}

TEST_F(HomeFlow, SlideshowPassesAMissingMovieAndComesBackToTheMember)
{
    game.StartInTown().Until([&] { return static_cast<bool>(game.FindOrNull("still")); }, "the first slide");
    // Recording starts before the slideshow is set going, so that its end cannot be missed.
    const auto& ends = Record<EndSwitchMessage>();
    const auto slideshow = game.Find("effectSwitcher")->GetComponent<EffectSwitcher>();
    const ExpectedErrors missing("Movies/Nothing.usm");
    slideshow->Initialize();
    // The first movie does not exist and logs the expected error; the second does exist. The
    // slideshow has to pass over the first and still come to its end.
    slideshow->PlayEffects(
        {{SwitchResourceType::Movie, "Movies/Nothing.usm"}, {SwitchResourceType::Movie, "Movies/Members/3.usm"}});
    game.Until([&] { return !ends.empty(); }, "the slideshow to end").Settle();
    EXPECT_TRUE(game.FindOrNull("buttonAvatarLarge"));
}

/// How much of a picture is on the screen: none until it has its texture, else its own alpha and every group's above.
float Shown(UITextureLoader& picture)
{
    // A picture that is inactive, still loading or without an image counts as nothing on the
    // screen, whatever its alpha says.
    if (!picture.IsActiveInHierarchy() || !picture.IsFinished() || !picture.TargetRawImage())
        return 0;
    float alpha = picture.TargetRawImage()->GetColor().a;
    // Climbs from the picture to the root and multiplies the alphas, skipping disabled groups. An
    // image at 0.8 under a group at 0.5 gives 0.4.
    for (Handle<Transform> at = picture.GetTransform(); at; at = at->Parent())
        if (const auto group = at->GetComponent<CanvasGroup>(); group && group->IsEnabled())
            alpha *= group->Alpha();
    return alpha;
}

// The stage hands over from the member to the slides, from one slide to the next and back to the member without a
// moment that shows none of them: what comes is in place before what goes has faded far.
TEST_F(HomeFlow, TheStageShowsTheMemberOrASlideAtEveryFrame)
{
    game.StartInTown();
    auto& member = *game.Find<UITextureLoader>("buttonAvatarLarge");
    // The slides are found through the router that they share with the member. Inactive ones are
    // included, since the switcher may be off while the member is on the stage.
    const auto slides =
        member.GetComponentInParent<SwitchRouter>()->GetComponentsInChildren<EffectSwitcher>(Inactive::Include).at(0);
    // Measuring starts from the member in full, or its first fade-in would be taken for the
    // weakest moment.
    game.Until([&] { return Shown(member) > 0.99f; }, "the member in full");
    const auto& ends = Record<EndSwitchMessage>();
    int slidesSeen = 0;
    bool wasSlide = false;
    float least = 1;
    double leastAt = 0;
    // Goes frame by frame until the slideshow has ended once and the member is back in full. The
    // limit of 200 simulated seconds stops a stage that never gets there, and the count of ends
    // then tells why.
    for (double at = 0; at < 200 && !(ends.size() == 1 && Shown(member) > 0.99f); at += UiDriver::FrameSeconds) {
        game.Advance(UiDriver::FrameSeconds);
        float shown = Shown(member);
        float slide = 0;
        // The strongest slide counts, not the sum, so two half-faded slides of 0.5 give 0.5 and
        // not a full picture.
        for (const auto& picture : slides->GetComponentsInChildren<UITextureLoader>())
            slide = std::max(slide, Shown(*picture));
        const bool isSlide = slide > shown;
        // Counts the moments when the slides take the lead from the member. A change from one
        // slide to the next adds nothing while either of them is stronger than the member, so a
        // whole show counts as 1.
        slidesSeen += isSlide && !wasSlide ? 1 : 0;
        wasSlide = isSlide;
        // From here on the value stands for the stage as a whole: with the member at 0.3 and a
        // slide at 0.6 it is 0.6.
        shown = std::max(shown, slide);
        if (shown < least) {
            least = shown;
            leastAt = at;
        }
    }
    ASSERT_EQ(ends.size(), 1u) << "the slideshow to end";
    EXPECT_EQ(slidesSeen, 1) << "the slides, between the member and the member again";
    // An even cross-fade passes with its lowest point at 0.5. If the old picture fell to 0.3
    // before the new one had reached more than that, the stage would count as empty.
    EXPECT_GE(least, 0.4f) << "at " << leastAt << " s the stage shows " << least << " of a picture";
}

TEST_F(HomeFlow, NewsAreSortedByTabAndCanBePutOffForTheDay)
{
    const auto news = New<InformationTopProperties>();
    news->SetIsManuallyOpen(true);
    game.Open(ViewNames::TownInformationTop, news).Tap("updateTab");
    EXPECT_TRUE(game.Shows("Nocturne takes the stage"));
    EXPECT_FALSE(game.Shows("The Starfall Festival has begun!"));

    // The button works as a switch: the first tap stores a time with the offset of the server's
    // zone, and the second clears it.
    game.Tap("disableTodayButton");
    EXPECT_THAT(StoredSettings::GetString("information_disable_today"), testing::EndsWith("+09:00"));
    game.Tap("disableTodayButton");
    EXPECT_EQ(StoredSettings::GetString("information_disable_today"), "");

    // The list and the article give the article the one time that the server gave it.
    EXPECT_TRUE(game.Shows("2030/06/01 12:00")) << "in the server's time";
    game.Tap("Nocturne takes the stage");
    EXPECT_EQ(game.TopView(), ViewNames::CommonInformationComponent);
    // Just over a minute passes, so a time taken from the running clock would have moved on from
    // 12:00.
    game.Advance(61);
    EXPECT_TRUE(Any(game.VisibleTexts(), [](const std::string& text) {
        return text.find("12:00") != std::string::npos;
    })) << "a minute later, the article still gives the same time";
}

TEST_F(HomeFlow, AnArticleThatCannotBeHadClosesAndTheNewsAreReadAgain)
{
    const auto news = New<InformationTopProperties>();
    news->SetIsManuallyOpen(true);
    game.Open(ViewNames::TownInformationTop, news).Tap("updateTab");
    // Forgets the request that opening the news may have made, so the one counted at the end is
    // the reading after the failed article.
    server.ClearRequests();
    server.FailNext("/api/announcement/get_announcement_text", 400, "Orvel.Guild.GuildAlreadyJoinedError");
    game.Tap("Nocturne takes the stage").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You already belong to a guild."));
    game.Tap("primaryButton");

    EXPECT_EQ(game.TopView(), ViewNames::TownInformationTop);
    EXPECT_EQ(server.Requests("/api/announcement/top").size(), 1u);
}

// The list of all the news fetches its next page at its end. A page that the server refused and the player went back
// from is asked for again at the next end.
TEST_F(HomeFlow, TheNewsPageThatFailedIsFetchedAgainAtTheNextEnd)
{
    server.EditDocument("shared/announcements", [](JsonValue& lists) {
        JsonValue& all = lists["tag_all"];
        // A copy and not a reference, because adding to the same list below may move its elements.
        const JsonValue first = all["announcements"].Items().front();
        // Ten copies bring the list to 15 articles, the offset that the next page is asked for
        // with. The total of 16 leaves exactly one to fetch, the article numbered 31.
        for (int id = 21; id <= 30; ++id) {
            JsonValue news = first;
            news["id"] = id;
            news["title"] = fmt::format("Notice {}", id);
            all["announcements"].Items().push_back(std::move(news));
        }
        all["total_count"] = 16;
    });
    server.SetDocument(AnnouncementTopListRequest::Path,
                       R"({"announcements": {"announcements": [{"id": 31, "content_tag": 1, "title": "Notice 31",
                           "updated_at": "2030-06-05 09:00:00"}]}})");
    const auto news = New<InformationTopProperties>();
    news->SetIsManuallyOpen(true);
    game.Open(ViewNames::TownInformationTop, news);
    const auto pages = [&] { return server.Requests(AnnouncementTopListRequest::Path).size(); };
    ASSERT_EQ(pages(), 0u) << "the first page fills more than the list shows";

    // The failure is set up before the first scroll to the end, so that it meets the first request
    // for a further page.
    server.FailNext(std::string(AnnouncementTopListRequest::Path), 400, "Orvel.GameEvent.NotJoinedGuildError");
    game.Wheel("gridScroll", -50);
    ASSERT_EQ(pages(), 1u);
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("primaryButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownInformationTop);

    // The list is already at its end, so it is moved away and back to reach the end anew, which is
    // what asks for the page.
    game.Wheel("gridScroll", 50).Wheel("gridScroll", -50);
    EXPECT_EQ(pages(), 2u);
    // Still 15: the refused page must not move the offset, or the article would be skipped.
    EXPECT_EQ(server.LastBody(AnnouncementTopListRequest::Path)["offset"].Int(), 15);
    // With the sixteenth article the total is reached, so coming to the end once more sends no
    // further request.
    game.Wheel("gridScroll", -50);
    EXPECT_TRUE(game.Shows("Notice 31"));
    EXPECT_EQ(pages(), 2u) << "the list is whole";
}

TEST_F(HomeFlow, ArchiveBadgesGoOutAndStayOutAfterARestart)
{
    // Looks the manager up on every call, since the launch in the middle of the test starts the
    // game anew and a handle kept from before would belong to the earlier run.
    const auto badges = [] { return ComponentLocator::Get<ArchiveBadgeManager>(); };
    game.StartInTown();
    ASSERT_TRUE(badges()->IsCharacterContentCountBadge(1));
    EXPECT_FALSE(badges()->IsCharacterPhotoSelectBadge(12));
    const auto& shown = Record<ShowBadgeForArchive>();
    badges()->UpdateCharacterContentCountBadge(1);
    badges()->AddStillId(1);
    // The two changes above together publish a single message.
    EXPECT_EQ(shown.size(), 1u);

    game.Launch().StartInTown();
    // Character 1 and still 1 were seen before the restart and stay out; number 2 of each was not
    // touched and keeps its badge, so the memory is kept for each id.
    EXPECT_FALSE(badges()->IsCharacterContentCountBadge(1));
    EXPECT_TRUE(badges()->IsCharacterContentCountBadge(2));
    EXPECT_FALSE(badges()->IsStillBadgeInfoList(1));
    EXPECT_TRUE(badges()->IsStillBadgeInfoList(2));
}

TEST(EyecatchChoice, PriorityTimeMayRunPastMidnight)
{
    // Each case gives the start, the end, the time now and the expected answer. From 22:00 to
    // 02:00 the range wraps over midnight: 23:30 and 01:00 are inside and 12:00 is not. The end
    // belongs to the range, so 11:00 is in and 11:01 is out. Equal bounds mean the whole day,
    // which is why 03:00 counts for 09:00 to 09:00.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"22:00", "02:00", "23:30", true}, {"22:00", "02:00", "01:00", true},  {"22:00", "02:00", "12:00", false},
        {"05:00", "11:00", "11:00", true}, {"05:00", "11:00", "11:01", false}, {"09:00", "09:00", "03:00", true},
        {"", "11:00", "10:00", false},
    };
    for (const auto& [top, last, now, isPreferred] : cases) {
        // The clock is fixed anew for each case and released at the end of the round, so no case
        // sees the time of another.
        const FixedTime time(std::string("2024-04-01 ") + now);
        EXPECT_EQ(CheckPriorityTime(top, last), isPreferred) << top << " to " << last << " at " << now;
    }
}

} // namespace
} // namespace Orvel
