/*
 * Drives the tutorial's movie steps in a running game, checking after each action which view
 * stands, which step is current and which movie file plays. Tests of the steps go in through
 * EnterAt, which loads master data, sets the step and switches scene; those of the name dialog and
 * of the standalone player open theirs over the town. Fetch puts movies on the device at a moment
 * the test picks, and UntilPlaying then waits for the player to reach them. Step and player name
 * are held by the TutorialManager, which tests both set and read. Record comes ahead of the action
 * whose messages are wanted.
 */
#include "app/scenes/scene_loaders.h"
#include "common/downloads/dlc_utility.h"
#include "common/movie_utility.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "core/scenes/scene_transition.h"
#include "engine/ui/controls/input_field.h"
#include "media/movie/common_movie_player.h"
#include "media/movie/movie_player.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "tutorial/tutorial_input_name_properties.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using enum TutorialStepType;

/// The tutorial's scene entered afresh at a step, as a client that was stopped there would be. Its own content is on
/// the device, so nothing downloads behind it unless a test says so.
class TutorialMovieFlow : public GameFlow {
public:
    static Handle<TutorialManager> Tutorial() { return TutorialManager::Instance(); }

    /// Without the town's content, the full download comes after the demonstration battle. `tables` replace more of
    /// the sample's master data.
    void EnterAt(TutorialStepType step, bool hasTownContent = false, std::string_view tables = {})
    {
        game.StartInTown();
        // The two tables differ by the Items row, whose Title timing is what leaves a full
        // download to be made. The caller's `tables` follow straight after the last row, so a bare
        // row there continues DlcRequired, while a heading such as [TutorialMovie] begins another
        // table.
        LoadSampleMasterData(std::string(hasTownContent ? R"(
            [DlcRequired]
            Path     | DlcAssetType | DlcRequiredTimingType | Priority | DlcGroupType
            Sounds/* | Raw          | Boot                  | 0        | None)"
                                                        : R"(
            [DlcRequired]
            Path     | DlcAssetType | DlcRequiredTimingType | Priority | DlcGroupType
            Sounds/* | Raw          | Boot                  | 0        | None
            Items/*  | Bundle       | Title                 | 10       | None)") +
                             std::string(tables));
        // Set before the loader is queued: the scene picks its first view by the current step, so
        // a later call would let it start from the wrong one.
        Tutorial()->SetStep(step);
        const auto arrival = QueueSceneSwitch(New<TutorialLoader>());
        game.Until([&] { return arrival->IsDone(); }, "the tutorial");
        game.Settle();
    }

    /// As the background download would.
    void Fetch(std::initializer_list<const char*> paths)
    {
        // The callbacks count into this local by reference, so the function has to stay until
        // every path has reported, which the wait below sees to.
        int fetched = 0;
        for (const char* path : paths)
            RawAsset::DownloadIfNeeded(path, Forever, [&](const auto&) { ++fetched; });
        game.Until([&] { return fetched == static_cast<int>(paths.size()); }, "the movies");
    }

    /// The one last seen: a dialog over it hides it from the driver.
    Handle<Orvel::CommonMoviePlayer> Player()
    {
        // The component is looked for from the found object upward. With nothing found the last
        // player is kept, and before the first sighting that is an empty handle, which
        // UntilPlaying tests for.
        if (const auto found = game.FindOrNull("moviePlayer"))
            player = found->GetComponentInParent<Orvel::CommonMoviePlayer>();
        return player;
    }
    /// A downloaded movie is known on the device by another name.
    void UntilPlaying(const std::string& movie)
    {
        // The name is worked out once, before the wait: the file name of DevicePath if the raw
        // file exists, else that of the path itself, as Opening.usm from
        // Movies/Tutorial/Opening.usm. A movie to be downloaded must therefore have arrived before
        // this is called, or the wait would look for the wrong name.
        const RawAsset::FileInfo raw = RawAsset::GetFileInfo(movie);
        const std::string file = std::filesystem::path(raw.Exists ? raw.DevicePath : movie).filename();
        game.Until(
            [&] {
                // That something plays is not enough, since the movie before may still be running
                // when the wait begins; the file has to match too.
                const auto shown = Player();
                return shown && shown->IsPlaying() && shown->Player()->CurrentFile() == file;
            },
            movie);
    }

    // The first tap only opens the question whether to skip, which pauses the movie; the second
    // agrees to it.
    void Skip() { game.Tap("skipButton").Tap("primaryButton"); }

    /// The view has taken the place of every other, whatever it then opens over itself.
    void UntilAlone(std::string_view view)
    {
        // The stack runs from the bottom up, so its front is the lowest view, and a dialog on top
        // does not matter. An empty stack, as may be met between views, must be ruled out before
        // front() is called.
        game.Until([&] { return !game.Stack().empty() && game.Stack().front() == view; }, view);
    }

private:
    Handle<Orvel::CommonMoviePlayer> player;
};

// Goes the whole way without a skip: Start, OpeningMovie, InputName, Option, SelectCenter,
// AfterSelectCenterAdv and DemoProduce, each movie running to its own end.
TEST_F(TutorialMovieFlow, TheOpeningLeadsThroughTheNameAndTheOptionsToTheCentreAndTheFirstStory)
{
    // Recorded before the scene is entered, because the first message checked below is sent while
    // the opening's view comes up.
    auto& colours = Record<ActiveBackgroundColorMessage>();
    EnterAt(Start);
    ASSERT_EQ(game.TopView(), ViewNames::TutorialStepMoviePlayer);
    UntilPlaying("Movies/Tutorial/Opening.usm");
    EXPECT_EQ(Tutorial()->CurrentStep(), OpeningMovie);
    ASSERT_FALSE(colours.empty());
    EXPECT_TRUE(colours.front().IsActive);
    SavePicture("TutorialStepMoviePlayer-Opening");

    // Fetched while the opening still runs: an opening that ends without the next movie on the
    // device plays again.
    Fetch({"Movies/Tutorial/BackgroundDownloading.usm"});
    UntilPlaying("Movies/Tutorial/BackgroundDownloading.usm");
    game.UntilView(ViewNames::TutorialInputNameDialog);
    EXPECT_EQ(Tutorial()->CurrentStep(), InputName);

    // Thirteen characters, of which ten stay: the eight of "Producer", the space and the R. Taking
    // the focus away ends the typing, and the field then shows the cut name.
    game.Type("textField", "Producer Rin!");
    game.Find<InputField>("textField")->Unfocus();
    EXPECT_EQ(game.Find<InputField>("textField")->GetText(), "Producer R") << "cut to ten";
    game.Tap("primaryButton");
    // The server is asked about the cut name, not about all that was typed.
    EXPECT_EQ(server.LastBody("/api/player/unsigned/name/check")["name"].String(), "Producer R");
    game.UntilView(ViewNames::TutorialTextDialog);
    EXPECT_TRUE(game.Shows("Choose how the game looks on your device."));
    SavePicture("TutorialStepMoviePlayer-Options");
    // The options stand beneath the text dialog, so they are looked for in the stack and not on
    // top.
    EXPECT_THAT(game.Stack(), testing::Contains(ViewNames::TownHomeMenuOption));
    EXPECT_EQ(Tutorial()->CurrentStep(), Option);
    EXPECT_EQ(Tutorial()->CurrentTutorialPlayerName(), "Producer R");

    // The first Back closes the text dialog and the second the options; leaving the options is
    // what moves the step on to the centres.
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownHomeMenuOption);
    game.Back();
    game.UntilView(ViewNames::TutorialTipsDialog);
    EXPECT_FALSE(game.Stands(ViewNames::TutorialInputNameDialog));
    EXPECT_FALSE(colours.back().IsActive) << "the centres stand on the tutorial's own background";
    EXPECT_EQ(Tutorial()->CurrentStep(), SelectCenter);
    game.Settle();
    SavePicture("TutorialStepMoviePlayer-CenterTips");

    game.Tap("Close").Tap("Choose her").Tap("Let's begin");
    game.UntilView(ViewNames::ScenarioPop);
    EXPECT_EQ(Tutorial()->CurrentStep(), AfterSelectCenterAdv);
    // Zero means that no centre is chosen. Which one it is does not matter here, as the test takes
    // the one the screen has ready.
    EXPECT_NE(Tutorial()->CurrentTutorialMainUnitId(), 0);

    game.Until(
        [&] {
            // The condition also does the reading: each time it is asked, it taps the story on.
            // The tap is made only while the story is on top and its tap area can be found, since
            // the story may close between two taps.
            if (game.TopView() == ViewNames::ScenarioPop && game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            return game.Stands(ViewNames::TutorialProduce);
        },
        "the story's end");
    EXPECT_EQ(Tutorial()->CurrentStep(), DemoProduce);
    EXPECT_FALSE(game.Stands(ViewNames::TutorialStepMoviePlayer)) << "the demonstration takes its place";
}

TEST_F(TutorialMovieFlow, TheOpeningPlaysAgainUntilTheNextMovieHasArrived)
{
    EnterAt(Start);
    UntilPlaying("Movies/Tutorial/Opening.usm");
    game.Tap("skipButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Skip this movie and go on?"));
    EXPECT_TRUE(Player()->IsPause());
    game.Tap("Cancel");
    EXPECT_FALSE(Player()->IsPause()) << "a movie that is not skipped plays on";

    // Recorded only from here, so that an empty list says that the skip itself put up no waiting
    // picture.
    auto& waits = Record<ActiveDownloadBackgroundImage>();
    Skip();
    UntilPlaying("Movies/Tutorial/Opening.usm");
    // The file is the same before and after the skip, so only the time tells a fresh start from a
    // movie that simply played on.
    EXPECT_LT(Player()->Player()->CurrentTimeMilliseconds(), 1000) << "from its start";
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(Tutorial()->CurrentStep(), OpeningMovie);

    Fetch({"Movies/Tutorial/BackgroundDownloading.usm"});
    Skip();
    UntilPlaying("Movies/Tutorial/BackgroundDownloading.usm");
    Skip();
    EXPECT_EQ(game.TopView(), ViewNames::TutorialInputNameDialog);
}

TEST_F(TutorialMovieFlow, TheSkipWaitsForTheBackgroundDownloadAndSoDoesTheNextScreen)
{
    EnterAt(Start);
    Fetch({"Movies/Tutorial/BackgroundDownloading.usm"});
    // EnterAt has opened the movie view already, without the flag. So the flag is raised, the step
    // put back to Start and the view replaced by a new one that begins under the download.
    Tutorial()->IsBackgroundDownloading = true;
    Tutorial()->SetStep(Start);
    // Old and new view have the same name, so waiting by name would be satisfied by the old one.
    // The reference lets its state be read until it has terminated.
    const Ref<View> first = ViewDirector::Current().TopView();
    ViewDirector::Current().Replace(0, ViewNames::TutorialStepMoviePlayer);
    game.Until([&] { return first->State == ViewState::Terminated; }, "a screen that starts afresh");
    game.Settle();
    UntilPlaying("Movies/Tutorial/Opening.usm");
    EXPECT_FALSE(game.FindOrNull("skipButton")) << "not while the download runs";

    // There is no button to skip with, so this waits until both movies have run out.
    game.UntilView(ViewNames::TutorialInputNameDialog);
    game.Type("textField", "Rin");
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TutorialTextDialog);
    game.Back();
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TutorialStepMoviePlayer) << "the centres are not there yet";
    EXPECT_FALSE(game.FindOrNull("moviePlayer"));

    // Nothing is tapped after this: the message alone has to bring up the centres that were held
    // back.
    Broker::Publish(FinishBackgroundDownloadMessage{});
    game.UntilView(ViewNames::TutorialTipsDialog);
    EXPECT_THAT(game.Stack(), testing::Contains(ViewNames::CommonCenterMemberSelect));
}

TEST_F(TutorialMovieFlow, ATutorialResumedAtTheNameOrTheCentreGoesStraightToIt)
{
    EnterAt(InputName);
    game.UntilView(ViewNames::TutorialInputNameDialog);
    EXPECT_EQ(Tutorial()->CurrentStep(), InputName);

    Tutorial()->SetStep(SelectCenter);
    ViewDirector::Current().Replace(0, ViewNames::TutorialStepMoviePlayer);
    game.UntilView(ViewNames::TutorialTipsDialog);
    // The exact stack from the bottom up: the movie view stays beneath the centres, and no name
    // dialog or options have been opened on the way.
    EXPECT_THAT(game.Stack(), testing::ElementsAre(ViewNames::TutorialStepMoviePlayer,
                                                   ViewNames::CommonCenterMemberSelect, ViewNames::TutorialTipsDialog));
}

TEST_F(TutorialMovieFlow, AfterTheDemonstrationTheTownsContentIsFetchedFirst)
{
    auto& waits = Record<ActiveDownloadBackgroundImage>();
    EnterAt(AfterDemoProduceMovie);
    ASSERT_EQ(game.TopView(), ViewNames::TutorialStepMoviePlayer);
    ASSERT_FALSE(waits.empty());
    EXPECT_TRUE(waits.back().IsActive) << "the movie is not on the device yet";

    Fetch({"Movies/Tutorial/AfterDemoProduce.usm"});
    UntilPlaying("Movies/Tutorial/AfterDemoProduce.usm");
    EXPECT_FALSE(waits.back().IsActive);
    Skip();
    UntilAlone(ViewNames::TutorialFullDownload);
    EXPECT_EQ(Tutorial()->CurrentStep(), FullDownload);
}

// The step hands the full download a bag of its own kind, not the download's: the choice must still reach the download.
TEST_F(TutorialMovieFlow, EverythingAfterTheDemonstrationFetchesTheStillsTheGameWouldFetchLater)
{
    // A bare row, which joins the DlcRequired table of EnterAt. Its timing is All, so it counts
    // neither for Boot nor for Title.
    EnterAt(AfterDemoProduceMovie, false, R"(
            Stills/* | Bundle       | All                   | 0        | None)");
    Fetch({"Movies/Tutorial/AfterDemoProduce.usm"});
    UntilPlaying("Movies/Tutorial/AfterDemoProduce.usm");
    Skip();
    game.UntilView(ViewNames::TutorialFullDownloadConfirmDialog);
    // Checked beforehand, as the same check after the download would prove nothing if no stills
    // had been missing.
    ASSERT_TRUE(DlcUtility::CheckDlc(DlcRequiredTimingType::All).isNeeded);

    game.Tap("Everything");
    game.Until([&] { return game.FindOrNull("nextButton") != nullptr; }, "the download", 300);
    EXPECT_FALSE(DlcUtility::CheckDlc(DlcRequiredTimingType::All).isNeeded);
}

// The background download can end without a movie that it was to bring: the step fetches the movie by itself, and
// goes on without one that cannot be had.
TEST_F(TutorialMovieFlow, AMovieThatTheDownloadLeftOutIsFetchedByItself)
{
    auto& waits = Record<ActiveDownloadBackgroundImage>();
    EnterAt(AfterDemoProduceMovie);
    ASSERT_TRUE(waits.back().IsActive) << "the movie is not on the device yet";
    // No Fetch comes before this, so the movie can only arrive by the step's own doing.
    Broker::Publish(FinishBackgroundDownloadMessage{});
    // The picture goes once the movie is there, and UntilPlaying must not be called earlier, since
    // it reads the device's name for the file at once.
    game.Until([&] { return !waits.back().IsActive; }, "the movie");
    UntilPlaying("Movies/Tutorial/AfterDemoProduce.usm");
}

TEST_F(TutorialMovieFlow, AMovieThatCannotBeHadIsPassedOver)
{
    auto& waits = Record<ActiveDownloadBackgroundImage>();
    // This TutorialMovie table keeps the opening and gives the movie after the demonstration a
    // path that has no file, so its fetch has to fail.
    EnterAt(AfterDemoProduceMovie, false, R"(
        [TutorialMovie]
        Id | Order | TutorialId>TutorialAfterSignup | IsPreInstall | IsBeforeSignup | MovieType             | Title      | FilePath                     | ThumbnailId>@MovieThumbnail
        1  | 1     | 0                              | true         | true           | Opening               | Opening    | Movies/Tutorial/Opening.usm  | opening
        12 | 12    | 0                              | false        | true           | AfterDemoProduceMovie | First live | Movies/Tutorial/NotThere.usm | opening)");
    ASSERT_TRUE(waits.back().IsActive);
    // Declared before the message is published, so that it is in place when the fetch fails.
    const ExpectedErrors missing("Movies/Tutorial/NotThere.usm");
    Broker::Publish(FinishBackgroundDownloadMessage{});
    UntilAlone(ViewNames::TutorialFullDownload);
    EXPECT_EQ(Tutorial()->CurrentStep(), FullDownload);
    EXPECT_FALSE(waits.back().IsActive);
}

TEST_F(TutorialMovieFlow, WithTheTownsContentThereTheNextMovieLeadsToTheHome)
{
    EnterAt(AfterDemoProduceMovie, true);
    // Both are fetched at the start, so the second movie finds its file when the first ends.
    Fetch({"Movies/Tutorial/AfterDemoProduce.usm", "Movies/Tutorial/AfterFullDownload.usm"});
    UntilPlaying("Movies/Tutorial/AfterDemoProduce.usm");
    game.Until([&] { return Tutorial()->CurrentStep() == AfterFullDownloadMovie; }, "the movie's end");
    game.UntilView(ViewNames::TutorialStepMoviePlayer);
    UntilPlaying("Movies/Tutorial/AfterFullDownload.usm");

    UntilAlone(ViewNames::TutorialHome);
    EXPECT_EQ(Tutorial()->CurrentStep(), MemberFragment);
}

TEST_F(TutorialMovieFlow, ANameTheServerRefusesKeepsTheDialogOpen)
{
    game.StartInTown();
    // Only the next call fails, so the second tap below sends the same name and gets through.
    server.FailNext("/api/player/unsigned/name/check", 400, "Orvel.NgWord.NgWordToastError");
    const auto skip = New<TutorialInputNameProperties>();
    // With this set, an accepted name leads straight to the centres; in the opening's own course
    // the options come between.
    skip->SetIsSelectedSkipTutorial(true);
    const std::optional<std::string> before = Tutorial()->CurrentTutorialPlayerName();
    game.Open(ViewNames::TutorialInputNameDialog, skip);
    EXPECT_EQ(game.Find<InputField>("textField")->GetText(), before.value_or("")) << "the name typed before";

    // An ideographic space and a plain one: neither counts as a name, so the button stays off.
    game.Type("textField", "\u3000 ");
    game.Find<InputField>("textField")->Unfocus();
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "white space is no name";
    game.Type("textField", "Rin\U0001F31F");
    game.Find<InputField>("textField")->Unfocus();
    EXPECT_EQ(game.Find<InputField>("textField")->GetText(), "Rin") << "an emoji is not taken";
    game.Tap("primaryButton");
    EXPECT_TRUE(game.Shows("That contains words that can't be used."));
    EXPECT_EQ(game.TopView(), ViewNames::TutorialInputNameDialog);
    // A refused name is not stored; the manager still holds what it held before the dialog opened.
    EXPECT_EQ(Tutorial()->CurrentTutorialPlayerName(), before);

    game.Tap("primaryButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
    EXPECT_FALSE(game.Stands(ViewNames::TutorialInputNameDialog)) << "the centres take its place";
    EXPECT_EQ(Tutorial()->CurrentStep(), SelectCenter);
    EXPECT_EQ(Tutorial()->CurrentTutorialPlayerName(), "Rin");
}

/// A player types her name and taps Decide at once, the field still holding the keyboard: that one tap is taken, and
/// the name it sends is the one the field shows once her typing ends.
TEST_F(TutorialMovieFlow, DecideTakesTheTapThatEndsTheTyping)
{
    game.StartInTown();
    const auto skip = New<TutorialInputNameProperties>();
    skip->SetIsSelectedSkipTutorial(true);
    // Emptied because the dialog opens with the name held by the manager, and a name there would
    // have the button on from the start.
    Tutorial()->SetCurrentTutorialPlayerName("");
    game.Open(ViewNames::TutorialInputNameDialog, skip);
    ASSERT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "no name yet";

    game.Type("textField", "\u3000 ");
    EXPECT_FALSE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "white space is no name";
    game.Type("textField", "Hanako Satou");
    // The field is deliberately not unfocused here: the tap below has to meet a field that is
    // still being typed in.
    ASSERT_TRUE(game.Find<InputField>("textField")->IsFocused()) << "still typing";
    EXPECT_TRUE(game.Find<CommonPushButton>("primaryButton")->IsInteractable()) << "a name to decide";
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
    EXPECT_EQ(Tutorial()->CurrentStep(), SelectCenter) << "the first tap was taken";
    // Twelve characters were typed; the first ten are six of "Hanako", the space and "Sat".
    EXPECT_EQ(Tutorial()->CurrentTutorialPlayerName(), "Hanako Sat") << "cut to ten, as the field showed it";
}

TEST_F(TutorialMovieFlow, TheTutorialsOwnPlayerClosesWhenItsMovieEnds)
{
    game.StartInTown();
    MovieUtility::PlayMovie("Movies/Tutorial/Opening.usm", true, true);
    game.UntilView(ViewNames::TutorialMoviePlayer);
    UntilPlaying("Movies/Tutorial/Opening.usm");
    // Waits for the view to leave the stack with no tap made, so it is the movie's end that closes
    // it.
    game.Until([&] { return !game.Stands(ViewNames::TutorialMoviePlayer); }, "the movie's end");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

} // namespace
} // namespace Orvel
