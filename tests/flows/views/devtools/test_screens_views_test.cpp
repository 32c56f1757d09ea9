/*
 * Opens the developers' test screens with the arguments that Shortcut makes, pictures them and
 * leaves, by the back key or by the screen's own back button. Screens that keep moving are first
 * advanced by a set time, so that the picture shows them under way.
 */
#include "devtools/test_views/movie_player_properties.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

/// As the shortcut list opens them.
Ref<Test::MoviePlayerProperties> Shortcut(std::string path = "")
{
    const auto properties = New<Test::MoviePlayerProperties>();
    properties->SetMoviePath(std::move(path));
    // Set whatever the path, so a movie shorter than the time a test advances begins again and
    // does not end.
    properties->SetIsLoopMovie(true);
    return properties;
}

TEST_F(EveryView, TestSound)
{
    // Rows are counted from 0, so this taps the second one before the picture is taken.
    game.Open(ViewNames::TestSound, Shortcut()).Tap("scroll[1]");
    Look(ViewNames::TestSound);
    Leave();
}

TEST_F(EveryView, TestMovie)
{
    game.Open(ViewNames::TestMovie, Shortcut());
    Look(ViewNames::TestMovie);
    Leave();
}

TEST_F(EveryView, TestMovieCodecSample)
{
    // Pictured two seconds into the movie.
    game.Open(ViewNames::TestMovieCodecSample, Shortcut("Movies/Tutorial/Opening.usm")).Advance(2);
    Look(ViewNames::TestMovieCodecSample);
    Leave();
}

TEST_F(EveryView, TestEffectView)
{
    // The effect plays on: pictured a moment after it is chosen.
    game.Open(ViewNames::TestEffectView, Shortcut()).Tap("dropDown").Tap("nextSelectButton").Advance(0.3);
    Look(ViewNames::TestEffectView);
    Leave("backButton");
}

TEST_F(EveryView, TestAdvView)
{
    // The list stays open for the picture, and the back button has to work while it is.
    game.Open(ViewNames::TestAdvView, Shortcut()).Tap("dropDown");
    Look(ViewNames::TestAdvView);
    Leave("backButton");
}

TEST_F(EveryView, TestTimeline)
{
    Check(ViewNames::TestTimeline, Shortcut(), "backButton");
}

TEST_F(EveryView, TestRenderingTexture)
{
    game.Open(ViewNames::TestRenderingTexture, Shortcut());
    Look(ViewNames::TestRenderingTexture);
    Leave("backButton");
}

TEST_F(EveryView, TestVibrate)
{
    Check(ViewNames::TestVibrate, Shortcut(), "backButton");
}

TEST_F(EveryView, TestSamples)
{
    Check(ViewNames::TestSamples, Shortcut(), "backButton");
}

TEST_F(EveryView, TestZem)
{
    game.Open(ViewNames::TestZem, Shortcut());
    Look(ViewNames::TestZem);
    Leave("backButton");
}

TEST_F(EveryView, TestGvgZemConnect)
{
    Check(ViewNames::TestGvgZemConnect, Shortcut());
}

TEST_F(EveryView, TestDemoView)
{
    // The stage dances on: pictured three seconds in.
    game.Open(ViewNames::TestDemoView, Shortcut()).Advance(3);
    Look(ViewNames::TestDemoView);
    Leave();
}

} // namespace
} // namespace Orvel
