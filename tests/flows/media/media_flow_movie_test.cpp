/*
 * Films small movies whose brightness and sound are known, plays them on a test canvas, and judges
 * the playback by the drawn pixel, the captured audio and the counted events. A typical test sets
 * the component up with one path or a list, plays it and ticks until it reports playing, because
 * the file is opened on a worker. A tick lets the workers finish, steps the engine by a sixtieth
 * of a second and draws; stepping without drawing moves time alone. The counters add up over a
 * test unless it resets them.
 */
#include "base/io/files.h"
#include "engine/movie/movie_file.h"
#include "engine/render/gpu.h"
#include "engine/services/workers.h"
#include "engine/ui/graphics/image.h"
#include "sound/sound_manager.h"
#include "stage/movie/movie_player_base.h"
#include "tests/support/canvas_test.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tools/content/media/media_writer.h"

#include <cmath>

#include <filesystem>

namespace Orvel {
namespace {

/// Its movies are a second long, and grow brighter with each of their ten frames. They beep through frame 5.
class MediaFlowMovie : public CanvasTest {
public:
    // The number of frames in a film and also its default rate, which makes it one second long:
    // six ticks to a frame.
    static constexpr int Frames = 10;
    // The last frame reaches 9 * 25 = 225; a larger step or more frames could pass 255 and no
    // longer fit in a byte.
    static constexpr int Brightening = 25;

    MediaFlowMovie()
    {
        // The application makes the sound manager as it signs in; a movie's sound plays through it.
        ComponentLocator::Create<SoundManager>();
        AddBox({0, 0, 64, 64}, Color(0, 0, 1, 1));
        movie = Add<UIMoviePlayer>({0, 0, 64, 64});
        player = movie->GetComponent<MovieController>()->Player();
        movie->OnPlay().Subscribe(this, [this] { ++plays; });
        movie->OnComplete().Subscribe(this, [this] { ++completions; });
        movie->OnError().Subscribe(this, [this] { ++failures; });
    }

    std::string Film(const std::string& name, bool hasSound = true, int framesPerSecond = Frames) const
    {
        std::vector<uint8_t> pixels(32 * 32 * 4);
        // All frames are painted into one buffer, so each has to be taken before the next is asked
        // for.
        const Footage footage{32, 32, framesPerSecond, Frames, [&](int frame) {
                                  std::fill(pixels.begin(), pixels.end(), frame * Brightening);
                                  return pixels.data();
                              }};
        Recording sound;
        for (int frame = 0; hasSound && frame < Recording::Rate; ++frame) {
            // Integer division cuts the second into tenths: part 5 runs from 0.5 to 0.6 seconds,
            // just as long as picture 5 is shown.
            const bool beeps = frame * Frames / Recording::Rate == 5;
            sound.samples.insert(sound.samples.end(), 2, beeps ? 0.5f * std::sin(0.2f * static_cast<float>(frame)) : 0);
        }
        ReplaceFile(directory / name, EncodeMovie(footage, sound));
        return directory / name;
    }

    /// One frame as a player would have it: drawn, and with time for the workers.
    void Tick()
    {
        // Without the wait, the frame reached would depend on how fast the workers ran.
        Workers::WaitUntilIdle();
        // Cleared first, so that Loudness judges this step alone.
        output.samples.clear();
        Step();
        Draw();
    }

    // Gives up after 300 ticks, five seconds. The assertion leaves this helper and not the test,
    // so the caller's own checks still run.
    void TickUntil(const std::function<bool()>& condition)
    {
        for (int frame = 0; !condition(); ++frame) {
            ASSERT_LT(frame, 300);
            Tick();
        }
    }

    // Turns red back into a frame number: 125 / 25 = 5, rounded to absorb small losses in
    // encoding. Frame 0 is black and reads the same as the blue box behind the movie.
    int ShownFrame() const { return static_cast<int>(std::lround(At(32, 32).r * 255 / Brightening)); }
    float Loudness() const { return *std::max_element(output.samples.begin(), output.samples.end()); }

    TemporaryDirectory directory;
    AudioCapture output;
    Handle<UIMoviePlayer> movie;
    Ref<MovieStream> player;
    int plays = 0;
    int completions = 0;
    int failures = 0;
};

TEST_F(MediaFlowMovie, PlaysIntoAnImageWithItsSoundInStepAndEnds)
{
    // Half the main volume makes the beep's 0.5 into 0.25. A sub volume of 0 would silence it if
    // it applied to movies.
    ComponentLocator::Get<SoundManager>()->SetMainVolume(SoundType::Bgm, 50);
    ComponentLocator::Get<SoundManager>()->SetSubVolume(SoundType::Bgm, 0);
    movie->SetupPlayer(Film("a.usm"), false);
    movie->Play();
    EXPECT_GT(Workers::PendingCount(), 0) << "the file is opened on a worker";
    TickUntil([&] { return movie->IsPlaying(); });

    for (int tick = 1; tick < 60; ++tick) {
        Tick();
        EXPECT_EQ(ShownFrame(), tick / 6) << tick;
        // The fourth tick of a frame's six keeps clear of both ends of the beep.
        if (tick % 6 == 3)
            EXPECT_NEAR(Loudness(), ShownFrame() == 5 ? 0.25 : 0, 0.04) << tick;
    }
    TickUntil([&] { return completions > 0 && movie->IsReady(); });
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ShownFrame(), Frames - 1);
}

TEST_F(MediaFlowMovie, SeeksAndHoldsAPause)
{
    movie->SetupPlayer(Film("a.usm"), false);
    // The pause is asked for before the seek is done: the movie has to reach the frame and hold
    // there. IsPlaying is true for a paused movie too.
    for (const int frame : {7, 2, 5}) {
        player->StopForSeek();
        player->SetSeekPosition(frame);
        player->Start();
        player->Pause(true);
        TickUntil([&] { return movie->IsPlaying(); });
        EXPECT_EQ(ShownFrame(), frame);
    }

    // Resuming the application must not lift the movie's own pause, or half a second would carry
    // it five frames on.
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    Advance(0.5);
    EXPECT_EQ(player->FrameInfo()->number, 5) << "it was paused before the application was";

    movie->PauseOrResume(false);
    // Three ticks are 0.05 seconds, so it is still within frame 5 and its beep.
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    EXPECT_GT(Loudness(), 0.3);
}

TEST_F(MediaFlowMovie, LoopsWithOrWithoutSoundAndCountsAfreshEachPlay)
{
    for (const bool hasSound : {true, false}) {
        movie->SetupPlayer(Film("a.usm", hasSound), true);
        movie->Play();
        TickUntil([&] { return movie->IsPlaying(); });
        Advance(2.5);
        // With these ticks about 2.57 seconds have passed: two laps, and 0.57 of a third, inside
        // frame 5. The second pass expects 2 laps again, not 4.
        for (int tick = 0; tick < 4; ++tick)
            Tick();
        EXPECT_EQ(movie->LoopCount, 2);
        EXPECT_EQ(ShownFrame(), 5) << "it catches up once it is drawn again";
        EXPECT_EQ(Loudness() > 0.3, hasSound);
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(MediaFlowMovie, ALoopingSequenceRepeatsAllButItsFirstMovie)
{
    movie->SetupPlayer(std::vector{Film("a.usm"), Film("b.usm", false), Film("c.usm", false)}, true);
    movie->Play();
    TickUntil([&] { return movie->IsPlaying(); });
    // Each advance lands in the next film. At 3.15 seconds a loop that went back to the first
    // would have sound; b and c take turns instead.
    for (int second = 0; second < 5; ++second) {
        EXPECT_EQ(player->Info()->hasSound, second == 0) << second;
        Advance(1.05);
    }
    EXPECT_TRUE(movie->IsPlaying());
}

TEST_F(MediaFlowMovie, OneLongStepLandsWhereFrameByFrameWouldHave)
{
    // A second of the first film, then laps of two seconds, or laps of one.
    const std::vector<std::vector<std::string>> plays{{Film("a.usm"), Film("b.usm", false), Film("c.usm", false)},
                                                      {Film("d.usm", false)}};
    for (const auto& films : plays) {
        movie->SetupPlayer(films, true);
        movie->Play();
        TickUntil([&] { return movie->IsPlaying(); });
        // The frame number counts on over films and laps: 20.55 seconds at ten a second make 205.
        // With three films that is one second, nine laps of two and 1.55 more, which ends in
        // c.usm.
        Engine::Step(20.55);
        EXPECT_EQ(player->FrameInfo()->number, 205) << films.size();
        EXPECT_FALSE(player->Info()->hasSound);
        Tick();
        EXPECT_TRUE(movie->IsPlaying());
    }
}

TEST_F(MediaFlowMovie, AMissingOrCorruptMovieIsReportedAndLeavesTheScreenUsable)
{
    const std::string good = Film("good.usm");
    {
        const ExpectedErrors missing("The movie file does not exist");
        movie->SetupPlayer((directory / "none.usm").string(), false);
        EXPECT_TRUE(movie->IsError());
        const ExpectedErrors failed("the setup failed");
        // One missing file fails the whole list, and at the setup, before any tick.
        movie->SetupPlayer(std::vector<std::string>{good, directory / "none.usm"}, false);
        EXPECT_TRUE(movie->IsError());
    }

    // FFmpeg knows this as a playlist. It names a good film in the same directory, so it would
    // play if it were followed.
    const std::string playlist = "ffconcat version 1.0\nfile good.usm\n";
    for (const std::string& bytes : {std::string("not a movie"), ReadFile(good).substr(0, 600), playlist}) {
        const ExpectedErrors cause("cannot be played");
        const ExpectedErrors report("movie.player.status => Error!");
        ReplaceFile(directory / "bad.usm", bytes);
        failures = 0;
        movie->SetupPlayer((directory / "bad.usm").string(), false);
        movie->Play();
        TickUntil([&] { return failures > 0; });
        Advance(0.2);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(player->Status(), MovieStatus::Error);
        EXPECT_THAT(At(32, 32), IsColor(Color(0, 0, 1, 1)));
    }

    movie->SetupPlayer(good, false);
    movie->Play();
    TickUntil([&] { return plays > 0; });
    EXPECT_FALSE(movie->IsError());
}

/// As under a screen that covers it, or in one that is kept for later: it holds no decoder, and goes on where it stood.
TEST_F(MediaFlowMovie, AHiddenMovieLetsGoOfItsDecoderAndGoesOnWhereItStoodOnceShown)
{
    movie->SetupPlayer(Film("a.usm"), true);
    movie->Play();
    TickUntil([&] { return movie->IsPlaying(); });
    // 27 ticks are 4.5 frames, which leaves the movie halfway through frame 4.
    for (int tick = 0; tick < 27; ++tick)
        Tick();
    const int shown = ShownFrame();
    ASSERT_EQ(shown, 4);
    EXPECT_EQ(MovieFile::OpenCount(), 1);

    movie->GetObject()->SetActive(false);
    Workers::WaitUntilIdle();
    EXPECT_EQ(MovieFile::OpenCount(), 0);
    // Time spent hidden must not count: three seconds would be three laps, and LoopCount is still
    // 0 at the end.
    Advance(3);
    movie->GetObject()->SetActive(true);
    Tick();
    EXPECT_EQ(ShownFrame(), shown) << "its picture stays while it is prepared again";
    TickUntil([&] { return movie->IsPlaying(); });
    EXPECT_EQ(player->FrameInfo()->number, shown);
    EXPECT_EQ(MovieFile::OpenCount(), 1);
    // Nine ticks are 1.5 frames: from the start of frame 4 they lead to the middle of frame 5 and
    // its beep.
    for (int tick = 0; tick < 9; ++tick)
        Tick();
    EXPECT_EQ(ShownFrame(), shown + 1);
    EXPECT_GT(Loudness(), 0.3) << "its sound goes on with it";
    EXPECT_EQ(movie->LoopCount, 0);
}

/// A cleared cache takes the file of a movie that is hidden: shown again, it stays where it stood and tells no error.
TEST_F(MediaFlowMovie, AHiddenMovieWhoseFileHasGoneStaysStoppedWhenShown)
{
    const std::string file = Film("gone.usm", false);
    movie->SetupPlayer(file, true);
    movie->Play();
    TickUntil([&] { return movie->IsPlaying(); });
    movie->GetObject()->SetActive(false);
    // The workers finish with the file before it is removed, so that showing the movie has to open
    // it anew.
    Workers::WaitUntilIdle();
    std::filesystem::remove(file);
    movie->GetObject()->SetActive(true);
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    EXPECT_FALSE(movie->IsError());
    EXPECT_EQ(MovieFile::OpenCount(), 0);
}

// So does one played to its end and played again, or opened again for any other reason, once its file has gone.
TEST_F(MediaFlowMovie, AMovieWhoseFileHasGoneSincePlayingStopsWithoutAnError)
{
    const std::string file = Film("gone-again.usm", false);
    movie->SetupPlayer(file, true);
    movie->Play();
    TickUntil([&] { return movie->IsPlaying(); });
    movie->StopMovie();
    Workers::WaitUntilIdle();
    std::filesystem::remove(file);
    movie->Play();
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    EXPECT_FALSE(movie->IsError());
    EXPECT_FALSE(movie->IsPlaying());
}

// A stopped movie has nothing to show: its picture goes with it, whether it is hidden before the stop or after, as the
// screens' background is when a screen without one opens.
TEST_F(MediaFlowMovie, AStoppedMovieKeepsNoPictureWhileHidden)
{
    for (const bool hiddenFirst : {false, true}) {
        SCOPED_TRACE(hiddenFirst ? "hidden, then stopped" : "stopped, then hidden");
        movie->GetObject()->SetActive(true);
        movie->SetupPlayer(Film("a.usm"), true);
        movie->Play();
        const Handle<RawImage> image = movie->GetComponent<RawImage>();
        // The film is 32 pixels wide and the blank 1, so the width tells which one the image
        // holds.
        TickUntil([&] { return movie->IsPlaying() && image->GetTexture()->Width() == 32; });

        if (hiddenFirst)
            movie->GetObject()->SetActive(false);
        movie->StopMovie();
        movie->GetObject()->SetActive(false);
        EXPECT_EQ(image->GetTexture()->Width(), 1) << "only the blank is kept";
        EXPECT_FALSE(player->CurrentPicture());
    }
}

TEST_F(MediaFlowMovie, AnUndrawnFrameLetsGoOfItsGpuCopyAndTheMovieGoesOnAsBefore)
{
    // Two frames a second: a frame's copy goes well before the next frame is due.
    movie->SetupPlayer(Film("a.usm", false, 2), false);
    movie->Play();
    TickUntil([&] { return movie->IsPlaying() && ShownFrame() == 1; });

    // Without a window only stills draw: one that comes after a while shows the frame that the movie stands on.
    const auto stepUndrawn = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Workers::WaitUntilIdle();
            Step();
        }
    };
    // One step more than a copy's keeping time and the gap between looks together, so that a look
    // has come after the time ran out.
    stepUndrawn(GpuObject::FramesKeptForStills + GpuObject::FramesBetweenLooks() + 1);
    ASSERT_TRUE(player->CurrentPicture());
    EXPECT_FALSE(player->CurrentPicture()->IsOnGpu()) << "a frame that no still drew keeps only its pixels";
    // Half a second, one frame at this rate: from anywhere in frame 1 the movie comes to frame 2.
    stepUndrawn(30);
    Draw();
    EXPECT_EQ(ShownFrame(), 2) << "the frame shown before counts as shown";
    EXPECT_TRUE(player->CurrentPicture()->IsOnGpu());
}

TEST_F(MediaFlowMovie, AStopCallsOffAPlayThatHasNotBegun)
{
    movie->SetupPlayer(Film("a.usm"), false);
    movie->Play();
    // Two plays, and one stop has to call off both. The ticks then give a late start time to show
    // itself.
    movie->Play();
    movie->StopMovie();
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    EXPECT_EQ(player->Status(), MovieStatus::Stop);
}

} // namespace
} // namespace Orvel
