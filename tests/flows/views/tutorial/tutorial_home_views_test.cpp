/*
 * Pictures the tutorial's home, menu, backgrounds and download screens. Most cases call
 * EnterTutorial, which sets the state in TutorialManager, switches to the tutorial's scene and
 * reads on to the member guide. From there they steer the screens by publishing Broker messages,
 * and wait for things to settle before they look or assert. The plain dialogs need no tutorial and
 * open from properties alone.
 */
#include "app/scenes/scene_loaders.h"
#include "common/arguments/tutorial_properties.h"
#include "common/downloads/dlc_utility.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "content/index/indexer.h"
#include "core/scenes/scene_transition.h"
#include "core/tasks/task_queue.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/hit_test.h"
#include "masterdata/localization_text.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "tests/support/every_view.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/tasks/tutorial_initialize_task.h"

namespace Orvel {
namespace {

// The full download case looks this path up as a raw asset to fill its list of files to fetch.
constexpr const char* MissingMovie = "Movies/CommonBg/Guild.usm";

/// Goes from the title into the tutorial's scene at the home's last return point, and reads through its scenario to the
/// member guide.
void EnterTutorial(GameDriver& game)
{
    game.StartAtTitle();
    // Step, player name and main unit are all set before the task and the scene switch are queued,
    // so that both find them when they run.
    TutorialManager::Instance()->SetStep(TutorialStepType::MemberAdv);
    TutorialManager::Instance()->SetCurrentTutorialPlayerName("Mika");
    TutorialManager::Instance()->SetCurrentTutorialMainUnitId(103);
    AddToTaskQueue(New<TutorialInitializeTask>());
    const auto arrival = QueueSceneSwitch(New<TutorialLoader>());
    game.Until([&] { return arrival->IsDone(); }, "the tutorial");
    // The condition also does the work: each poll taps the scenario on by one step until the guide
    // is reached.
    game.Until(
        [&] {
            // The tap area may not be there yet when the scenario view comes to the front; such a
            // poll taps nothing and the next one tries again.
            if (game.TopView() == ViewNames::ScenarioPop && game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            // Both parts are needed, since the view in front says nothing of the step: the home
            // may be on top while the step is still MemberAdv.
            return game.TopView() == ViewNames::TutorialHome &&
                   TutorialManager::Instance()->CurrentStep() == TutorialStepType::MemberGuide;
        },
        "the member guide");
    game.UntilStill();
}

TEST_F(EveryView, TutorialHome)
{
    EnterTutorial(game);
    // Asks for the root canvas without an animation, so the wait below has no fade to sit through.
    Broker::Publish(RootCanvasGroupFade{.IsActive = true, .IsAnimated = false});
    game.UntilStill();
    Look(ViewNames::TutorialHome);
}

TEST_F(EveryView, TutorialGlobalMenu)
{
    EnterTutorial(game);
    Broker::Publish(RootCanvasGroupFade{.IsActive = true, .IsAnimated = false});
    // Neither the guide to the member tab nor the guard over the menu, so that the menu can be opened.
    Broker::Publish(HideTutorialGuideMessage{});
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{.IsActive = false});
    game.UntilStill().Tap("menu");
    Look(ViewNames::TutorialGlobalMenu);
    game.Tap("menu").Tap("Members");
    SavePicture("TutorialGlobalMenu-PreparationList");
    // The expected words come from the localization table by key, so a change of wording there
    // does not break this check.
    EXPECT_TRUE(game.Shows(LocalizationText::Get("Preparation-Members")));
}

TEST_F(EveryView, TutorialBackground)
{
    EnterTutorial(game);
    // Behind the screens of the tutorial's first steps, which have no picture of their own.
    Broker::Publish(HideTutorialGuideMessage{});
    // Replaces the view at the bottom of the stack, index 0, so the tutorial home is no longer
    // there to cover the background.
    ViewDirector::Current().Replace(0, ViewNames::TutorialStepMoviePlayer);
    game.UntilView(ViewNames::TutorialStepMoviePlayer);
    Broker::Publish(InactiveBgMovie{});
    Broker::Publish(ActiveBackgroundMessage{.IsActive = true});
    // What the messages change is looked at only after a Settle, here and before both later rounds
    // of checks.
    game.Settle();
    Look(ViewNames::TutorialBackground);

    // Picture and colour exclude each other: with only the background active, the picture stands
    // and the colour does not.
    EXPECT_TRUE(game.FindOrNull("goBackground"));
    EXPECT_FALSE(game.FindOrNull("backgroundColorImage"));

    // No message switches the picture off here; turning the colour on must be enough to take its
    // place.
    Broker::Publish(ActiveBackgroundColorMessage{.IsActive = true, .Color = Color(0.15f, 0.12f, 0.35f, 1)});
    game.Settle();
    EXPECT_FALSE(game.FindOrNull("goBackground"));
    EXPECT_TRUE(game.FindOrNull("backgroundColorImage"));
    Broker::Publish(ActiveBackgroundColorMessage{.IsActive = false});
    // The picture has had no message of its own to go until now, so switching off the colour alone
    // would not test its removal.
    Broker::Publish(ActiveBackgroundMessage{.IsActive = false});
    game.Settle();
    EXPECT_FALSE(game.FindOrNull("goBackground"));
}

TEST_F(EveryView, TutorialBackgroundDownload)
{
    EnterTutorial(game);
    // Recording begins before the download is started, so that a download that ends at once is not
    // missed. The reference is kept because the list fills as messages arrive.
    const auto& finished = Record<FinishBackgroundDownloadMessage>();
    // The test sets this flag itself, and expects it cleared below once the download has finished.
    TutorialManager::Instance()->IsBackgroundDownloading = true;
    Broker::Publish(StartBackgroundDownloadMessage{.RequiredTimingType = DlcRequiredTimingType::All});
    game.Step(3);
    Look(ViewNames::TutorialBackgroundDownload);
    ASSERT_TRUE(game.FindOrNull("downloadAnimation"));
    // The busy sign comes and goes over the download's own: neither may cover the other. Where the download's sign
    // stands is taken now, for a quick download may be over before the busy sign has come in.
    const auto downloadSign = ScreenRect(*game.Find("downloadAnimation")->GetRectTransform());
    EXPECT_FALSE(downloadSign.Overlaps(ShowBusySign("TutorialBackgroundDownloadBusy")));
    HideBusySign();

    game.Until([&] { return !finished.empty(); }, "the background download", 300);
    // The finish message alone would not show that the files are in, so the check is run again and
    // must find nothing left to fetch.
    EXPECT_FALSE(DlcUtility::CheckDlc(DlcRequiredTimingType::All).isNeeded);
    EXPECT_FALSE(TutorialManager::Instance()->IsBackgroundDownloading);
    EXPECT_FALSE(game.FindOrNull("downloadAnimation"));
}

TEST_F(EveryView, TutorialDownloadConfirmDialog)
{
    const auto confirm = New<TutorialDownloadConfirmProperties>();
    // A fixed size, so the figure in the picture does not depend on what is really left to
    // download.
    confirm->SetDownloadBytes(48'000'000);
    Check(ViewNames::TutorialDownloadConfirmDialog, confirm);
}

TEST_F(EveryView, TutorialDownload)
{
    game.StartInTown();
    const auto download = New<TutorialDownloadProperties>();
    // Unlike the confirm dialogs, this one gets the real list of entries still needed, taken after
    // StartInTown.
    download->SetMinimumDownloadInformation(DlcUtility::CheckDlc(DlcRequiredTimingType::All).entries);
    Check(ViewNames::TutorialDownload, download);
}

TEST_F(EveryView, TutorialFullDownloadConfirmDialog)
{
    const auto confirm = New<TutorialFullDownloadConfirmProperties>();
    confirm->SetMinimumDownloadBytes(120'000'000);
    game.Open(ViewNames::TutorialFullDownloadConfirmDialog, confirm);
    Look(ViewNames::TutorialFullDownloadConfirmDialog);
}

TEST_F(EveryView, TutorialFullDownload)
{
    EnterTutorial(game);
    const auto full = New<TutorialFullDownloadProperties>();
    full->SetLoadMode(LoadMode::MultiRequired);
    full->SetRequiredTimingType(DlcRequiredTimingType::Title);
    full->SetMinimamDownloadInfomation(Indexer::GetDownloadInfoList(MissingMovie, AssetType::RawAsset));
    // The guide from EnterTutorial is still up at this point, and would stand over the download
    // screen if it were not hidden.
    Broker::Publish(HideTutorialGuideMessage{});
    ViewDirector::Current().Replace(0, ViewNames::TutorialFullDownload, full);
    // The download view brings up this confirm dialog by itself, and the download goes on only
    // after a choice.
    game.UntilView(ViewNames::TutorialFullDownloadConfirmDialog).Tap("Just the basics");
    // FindOrNull, because the button is absent until the download is over; its appearance is the
    // sign that the screen is ready to be pictured.
    game.Until([&] { return game.FindOrNull("nextButton") != nullptr; }, "the download");
    Look(ViewNames::TutorialFullDownload);
}

} // namespace
} // namespace Orvel
