/*
 * Drives the movie screen of the running game by taps, drags and waits, and checks which file
 * plays and which view stands on top. Each test starts in town with one movie downloaded, so
 * stepping to a neighboring movie raises the download question, while coming back to the first
 * does not. The movies last three seconds, so a wait for playback has to begin before the end can
 * pass. The later tests open files or dialogs that cannot lead to a playing movie, and expect to
 * get back to the view they came from.
 */
#include "base/io/files.h"
#include "common/arguments/movie_properties.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/movie_utility.h"
#include "content/files/raw_asset.h"
#include "masterdata/tables/media/movies.h"
#include "media/movie/common_movie_player.h"
#include "media/movie/movie_player.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// The archive's movies of the first three members, of which the device has only the first.
class MovieFlow : public GameFlow {
public:
    void SetUp() override
    {
        game.StartInTown();
        bool isFetched = false;
        // A failed download leaves the flag false, so the wait below fails instead of going on
        // without the file. The flag is captured by reference, and that wait keeps it alive for
        // the callback.
        RawAsset::DownloadIfNeeded(FirstMovie, Forever, [&](const auto& path) { isFetched = path.has_value(); });
        game.Until([&] { return isFetched; }, "the first movie");
    }

    static Rows<IMovie> Movies()
    {
        Rows<IMovie> movies;
        for (int id : {1, 2, 3})
            movies.push_back(Table<MovieData>().FirstOrDefault(id));
        return movies;
    }

    /// The widget and the movie inside it share the id; the movie is in front.
    Handle<CommonMoviePlayer> Player() { return game.Find("moviePlayer")->GetComponentInParent<CommonMoviePlayer>(); }
    std::string PlayingFile() { return Player()->Player()->CurrentFile(); }
    // Reduced to a bare file name, the form in which the player tells its current file.
    static std::string FileOf(const char* movie)
    {
        return std::filesystem::path(RawAsset::GetFileInfo(movie).DevicePath).filename();
    }

    /// The controls hide while a movie plays; a tap anywhere brings them back.
    MovieFlow& ShowControls()
    {
        // FindOrNull comes first because the button need not exist. Where it is missing or
        // inactive no tap is made, so calling this with the controls already up does nothing.
        if (game.FindOrNull("blockButton") && game.Find("blockButton")->IsActiveInHierarchy())
            game.Tap("blockButton");
        return *this;
    }

    static constexpr const char* FirstMovie = "Movies/Members/1.usm";
    static constexpr const char* SecondMovie = "Movies/Members/2.usm";
};

TEST_F(MovieFlow, PlaysSeeksStepsAndFetchesWhatIsMissing)
{
    MovieUtility::PlayMovies(1, Movies(), false, true);
    game.UntilView(ViewNames::CommonMoviePlayer).Until([&] { return Player()->IsPlaying(); }, "the first movie");
    EXPECT_EQ(PlayingFile(), FileOf(FirstMovie));
    SavePicture("MovieFlow-Playing");

    ShowControls();
    // From the middle of its three seconds to about two: sooner than it would get there by playing.
    game.Drag("slider", {200, 0});
    game.Until([&] { return Player()->Player()->CurrentTimeMilliseconds() > 1700; }, "playing on from the new place",
               0.5);

    ShowControls();
    // The second movie is not on the device, so the question comes before it can play.
    game.Tap("nextButton");
    game.UntilView(ViewNames::CommonMovieDownload);
    EXPECT_TRUE(game.Shows("Download it now?"));
    SavePicture("MovieFlow-Download");
    // Fetched, it plays its three seconds, which the settle after a tap may outrun: it is watched from the release on.
    game.Press(game.PointOn("primaryButton")).Release();
    // Both are asked for: the player view has to stand on top again, and its movie has to have
    // begun.
    game.Until([&] { return game.Stands(ViewNames::CommonMoviePlayer) && Player()->IsPlaying(); }, "the second movie");
    EXPECT_EQ(PlayingFile(), FileOf(SecondMovie));
    game.Settle();

    ShowControls();
    game.Tap("prevButton")
        .Until([&] { return PlayingFile() == FileOf(FirstMovie); }, "the first movie again, with no question");
    EXPECT_EQ(game.TopView(), ViewNames::CommonMoviePlayer);

    ShowControls();
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownHome);
}

TEST_F(MovieFlow, PlayAfterTheEndPlaysTheMovieAgainFromItsBeginning)
{
    MovieUtility::PlayMovies(1, Movies(), false, true);
    game.UntilView(ViewNames::CommonMoviePlayer).Until([&] { return Player()->IsPlaying(); }, "the first movie");
    // The end is told by two states together, not playing and paused. The wait may take five
    // seconds, two more than the movie lasts.
    game.Until([&] { return !Player()->IsPlaying() && Player()->IsPause(); }, "the end of its three seconds", 5);
    EXPECT_TRUE(game.Shows("0:03"));

    // Its three seconds may pass within the settle after a tap: it is watched from the release on.
    ShowControls();
    game.Press(game.PointOn("playButton")).Release();
    game.Until([&] { return Player()->IsPlaying(); }, "the movie playing again");
    EXPECT_FALSE(Player()->IsPause());
    // Under a second shows a new start; going on from the end would read about 3000.
    EXPECT_LT(Player()->Player()->CurrentTimeMilliseconds(), 1000);
    game.Until([&] { return !Player()->IsPlaying(); }, "its end once more", 5);
}

TEST_F(MovieFlow, DecliningTheDownloadKeepsTheMovieThatPlayed)
{
    MovieUtility::PlayMovies(1, Movies(), false, true);
    game.UntilView(ViewNames::CommonMoviePlayer).Until([&] { return Player()->IsPlaying(); }, "the first movie");

    ShowControls();
    // From the first of three movies the step back goes round to the third, which the device lacks
    // as well.
    game.Tap("prevButton");
    game.UntilView(ViewNames::CommonMovieDownload);
    game.Tap("backButton");
    game.UntilView(ViewNames::CommonMoviePlayer);
    // The player keeps the movie it had, and declining has fetched nothing for the third.
    EXPECT_EQ(PlayingFile(), FileOf(FirstMovie));
    EXPECT_FALSE(RawAsset::GetFileInfo("Movies/Members/3.usm").Exists);
}

TEST_F(MovieFlow, AHomeMovieWithNoDetailClosesAtItsEnd)
{
    // The player is given a path here and no rows of movies, so there is no next one to offer.
    MovieUtility::PushMoviePlayer(RawAsset::GetFileInfo(FirstMovie).DevicePath, false, true);
    game.UntilView(ViewNames::CommonMoviePlayer);
    EXPECT_FALSE(game.FindOrNull("nextButton"));
    // No tap closes the screen: five seconds leave room for the three of the movie and for the way
    // back.
    game.UntilView(ViewNames::TownHome, 5);
}

TEST_F(MovieFlow, AnUnreadableMovieLeavesTheScreenUsable)
{
    const TemporaryDirectory directory;
    ReplaceFile(directory / "broken.usm", std::string(4096, 'x'));
    // Declared before the screen opens, so that errors raised while it opens or tries to play are
    // already expected.
    const ExpectedErrors unreadable("cannot be played");
    const ExpectedErrors failed("Error");

    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(directory / "broken.usm");
    game.Open(ViewNames::CommonMoviePlayer, player);
    // There is no wait for playback, because this file cannot play; the controls have to answer
    // all the same.
    ShowControls();
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownHome);
}

TEST_F(MovieFlow, ADownloadDialogLeftWithoutAPathPlaysNothing)
{
    const auto arguments = New<GetMovieProperties>();
    arguments->SetMovieId(2);
    game.Open(ViewNames::CommonGetMovie, arguments);
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath(SecondMovie);
    game.Open(ViewNames::CommonMovieDownload, download);
    // The dialog is left with a result in which no path was set. The view beneath it receives that
    // result and has to stay as it is.
    ViewDirector::Current().Pop(New<PopMovieDownloadProperties>());
    game.UntilView(ViewNames::CommonGetMovie);
    EXPECT_EQ(game.TopView(), ViewNames::CommonGetMovie) << "no player opens on an empty path";
}

TEST_F(MovieFlow, AMovieThatTheContentLacksComesBackWithoutAPath)
{
    const ExpectedErrors missing("RawAsset does NOT exist");
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath("Movies/Nothing.usm");
    game.Open(ViewNames::CommonMovieDownload, download);
    // The dialog opens even for a file that the content does not know, and gives its size as zero.
    EXPECT_TRUE(game.Shows("0B"));
    // Accepting leads back to town and not to a player, and no file of that name is left on the
    // device.
    game.Tap("primaryButton");
    game.UntilView(ViewNames::TownHome);
    EXPECT_FALSE(RawAsset::GetFileInfo("Movies/Nothing.usm").Exists);
}

} // namespace
} // namespace Orvel
