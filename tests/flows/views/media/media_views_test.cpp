#include "common/arguments/movie_properties.h"
#include "common/movie_utility.h"
#include "common/notices/open_unit_avatar.h"
#include "core/objects/component_locator.h"
#include "masterdata/events/home_event.h"
#include "masterdata/tables/media/movies.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "media/scenario/scenario_properties.h"
#include "media/unveiling/upgrade_unit_avatar_notification.h"
#include "stage/dance/dance_scene_manager.h"
#include "tests/support/every_view.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonMovieDownload)
{
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath("Movies/Members/4.usm");
    Check(ViewNames::CommonMovieDownload, download);
}

TEST_F(EveryView, CommonMovieDownloadInTheTutorial)
{
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath("Movies/Members/4.usm");
    download->SetIsTutorial(true);
    // In the tutorial only its buttons close it.
    Check(ViewNames::CommonMovieDownload, download, "backButton");
}

TEST_F(EveryView, CommonMoviePlayer)
{
    game.StartInTown();
    MovieUtility::PlayMovies(1, {Table<MovieData>().FirstOrDefault(1)}, false, true);
    game.UntilView(ViewNames::CommonMovieDownload).Tap("primaryButton");
    // The home answers a finished download by playing it; here the test opens the player itself.
    game.UntilView(ViewNames::TownHome);
    MovieUtility::PlayMovies(1, {Table<MovieData>().FirstOrDefault(1)}, false, true);
    // Pictured a second into the movie.
    game.UntilView(ViewNames::CommonMoviePlayer).Advance(1).Tap("blockButton");
    Look(ViewNames::CommonMoviePlayer);
    Leave();
}

TEST_F(EveryView, CommonMoviePlayerHomeMovie)
{
    game.StartInTown();
    const Row<HomeMovieData> trailer = Table<HomeMovieData>().FirstOrDefault(1);
    MovieUtility::PlayHomeMovie(*trailer, [] {});
    game.UntilView(ViewNames::CommonMovieDownload).Tap("primaryButton");
    game.UntilView(ViewNames::TownHome);
    MovieUtility::PlayHomeMovie(*trailer, [] {});
    // Pictured a second and a half into the trailer.
    game.UntilView(ViewNames::CommonMoviePlayer).Advance(1.5).Tap("blockButton");
    Look("CommonMoviePlayer");
    Leave();
}

TEST_F(EveryView, ScenarioPop)
{
    game.StartInTown();
    const auto scenario = New<ScenarioProperties>();
    scenario->SetFileName("Scenarios/Home/Prologue");
    game.Open(ViewNames::ScenarioPop, scenario).Until([&] { return game.Shows("Good morning"); }, "the first page");
    // Once the page has been typed out.
    game.Advance(2).Tap("openButton");
    Look(ViewNames::ScenarioPop);
    // The back key closes the menu; the prologue cannot be skipped, and the view pops when its last page is read.
    game.Back();
    EXPECT_TRUE(game.FindOrNull("openButton")) << "the menu is closed";
    game.Until(
        [&] {
            if (game.TopView() != ViewNames::ScenarioPop)
                return true;
            if (game.Shows("One step at a time."))
                game.Tap("One step at a time.");
            else if (game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            return false;
        },
        "the end of the scene", 60);
    game.Settle();
    EXPECT_EQ(game.Stack(), std::vector<std::string>{std::string(ViewNames::TownHome)});
}

TEST_F(EveryView, Scenario)
{
    // The developers' way in: a scene of mistakes that still plays to its end, which closes the view.
    const ExpectedErrors mistakes("Broken [Start]");
    game.StartInTown();
    const auto scenario = New<ScenarioProperties>();
    scenario->SetFileName("Scenarios/Test/Broken");
    game.Open(ViewNames::Scenario, scenario).Until([&] { return game.Shows("Something is not right"); }, "the page");
    // Once the page has been typed out.
    game.Advance(2);
    Look(ViewNames::Scenario);
    Leave("fullScreenTap");
}

TEST_F(EveryView, CommonPhotoGallery)
{
    game.StartInTown().Open(ViewNames::CommonPhotoGallery).Tap("tapScreen");
    Look(ViewNames::CommonPhotoGallery);
    Leave("closeButton");
}

/// The archive's replay of an event's live, its stage loaded.
void OpenTheLiveDemo(GameFlow& flow)
{
    flow.game.StartInTown();
    const auto demo = New<LiveDemoSceneProperties>();
    demo->SetEventLiveDemoId(1);
    flow.game.Open(ViewNames::CommonLiveDemoScene, demo).UntilView(ViewNames::CommonLiveDemoScene);
    flow.game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Advance(2);
}

TEST_F(EveryView, CommonLiveDemoScene)
{
    OpenTheLiveDemo(*this);
    // The stage dances on: pictured half a second past the tap.
    game.Tap("tapScreen").Advance(0.5);
    Look(ViewNames::CommonLiveDemoScene);
    Leave("closeButton");
}

TEST_F(EveryView, CommonLiveDemoSceneLeftByTheBackKey)
{
    OpenTheLiveDemo(*this);
    Leave();
}

TEST_F(EveryView, CommonOpenUnitAvatar)
{
    game.StartInTown();
    const auto unveiling = New<OpenUnitAvatarProperties>();
    unveiling->SetOpenUnitAvatars({{2022, 202}});
    game.Open(ViewNames::CommonOpenUnitAvatar, unveiling);
    game.UntilView(ViewNames::CommonUpgradeUnitAvatarNotification);
    Look(ViewNames::CommonUpgradeUnitAvatarNotification);
    game.Tap("closeButton");
    game.UntilView(ViewNames::CommonOpenUnitAvatar);
    Look(ViewNames::CommonOpenUnitAvatar);
    Leave("closeButton");
}

TEST_F(EveryView, CommonUpgradeUnitAvatarNotification)
{
    const auto upgrade = New<UpgradeUnitAvatarNotificationProperties>();
    upgrade->SetBeforeAvatarId(2042);
    upgrade->SetCurrentAvatarId(2052);
    Check(ViewNames::CommonUpgradeUnitAvatarNotification, upgrade, "closeButton");
}

} // namespace
} // namespace Orvel
