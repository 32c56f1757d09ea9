/*
 * Plays synthetic sounds through the sound manager and checks the mixed output by its level on
 * each side, which shows what is playing, how loud, and in some sounds how far into it the output
 * is. Fades, volumes and repeats are tested by stepping to a moment and comparing the level there
 * with a computed one. Under AddressSanitizer, further tests watch the heap to bound what sheets
 * and decoded sound hold and to keep the mixer from allocating. The memory bounds are differences
 * from a baseline taken first.
 */
#include "base/io/files.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "tests/sound/sound_test.h"
#include "tests/support/expected_errors.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace Orvel {
namespace {

using MediaFlowSound = SoundTest;

constexpr float Tolerance = 0.012f;
// One second of a sound whose level is a tenth of its position in seconds: 0.1 at the start of the
// section and 0.2 at its end.
const BgmPlayInfo Section{.File = "ramp", .FadeOutTime = 0.5f, .StartTime = 1, .EndTime = 2, .IsRepeat = true};

TEST_F(MediaFlowSound, NewMusicCrossFadesWithTheOld)
{
    manager->PlayBGM({.File = "left"});
    EXPECT_NEAR(HeardAfter(0.25).left, Level, Tolerance);

    // After 0.25 seconds the old music is halfway through its 0.5 second fade and the new one a
    // quarter into its 1 second.
    manager->PlayBGM({.File = "right", .FadeInTime = 1, .FadeOutTime = 0.5f});
    const Sample between = HeardAfter(0.25);
    EXPECT_NEAR(between.left, Level / 2, Tolerance);
    EXPECT_NEAR(between.right, Level / 4, Tolerance);
    const Sample after = HeardAfter(1);
    EXPECT_EQ(after.left, 0);
    EXPECT_NEAR(after.right, Level, Tolerance);
}

TEST_F(MediaFlowSound, ASectionRepeatsWhateverIsRefusedMeanwhile)
{
    int repeats = 0;
    SetRepeatedBgmMessage(manager);
    Broker::Receive<RepeatedBgmMessage>().Subscribe(this, [&] { ++repeats; });
    manager->PlayBGM(Section);
    EXPECT_NEAR(HeardAfter(0.5).left, 0.15, Tolerance);

    // Neither a missing file nor the music that already plays may disturb the section.
    EXPECT_EQ(manager->PlayBGM({.File = "nowhere"}), SoundManager::Refused);
    EXPECT_EQ(manager->PlayBGM({.File = "ramp"}), SoundManager::Refused);
    // 1.17 seconds from the start the ramp stands at 2.17, past the section's end, because it
    // plays on while it fades: 0.217, halved.
    EXPECT_NEAR(HeardAfter(0.67).left, 0.217 / 2, 0.03) << "halfway through the fade";
    ASSERT_TRUE(StepUntil([&] { return repeats == 1; }, 0.3));
    EXPECT_EQ(manager->GetBGMSequencePositionTime(), 1000);
    EXPECT_NEAR(HeardAfter(0.1).left, 0.11, Tolerance) << "the old pass must not come back";
    Advance(1.3);
    EXPECT_EQ(repeats, 2);
}

TEST_F(MediaFlowSound, AStopOrANewPlayCancelsTheRepeat)
{
    // One stop comes just before the section's end, the other just after it, while the pass is
    // fading and the repeat is still to come.
    for (const double moment : {0.9, 1.1}) {
        manager->PlayBGM(Section);
        Advance(moment);
        manager->StopBGM(SoundManager::AllChannels, 0.5f);
        EXPECT_EQ(HeardAfter(0.75).left, 0) << moment;
        EXPECT_FALSE(manager->IsBGMPlaying());
    }

    manager->PlayBGM(Section);
    Advance(1.1);
    manager->PlayBGM({.File = "right"});
    const Sample heard = HeardAfter(0.5);
    EXPECT_EQ(heard.left, 0);
    EXPECT_NEAR(heard.right, Level, Tolerance);
}

TEST_F(MediaFlowSound, DuckedOrMutedMusicStaysSilentThroughARepeat)
{
    for (const bool isMuted : {false, true}) {
        manager->BgmMute = isMuted;
        manager->SetSubVolume(SoundType::Bgm, isMuted ? 100 : 0);
        Step(2);
        manager->PlayBGM(Section);
        output.samples.clear();
        Advance(1.6);
        EXPECT_EQ(*std::max_element(output.samples.begin(), output.samples.end()), 0) << isMuted;
        // Silence alone would not show a repeat. Without one the position would be 2600 by now,
        // 1.6 seconds on from 1000.
        EXPECT_LT(manager->GetBGMSequencePositionTime(), 1500);
    }
}

TEST_F(MediaFlowSound, DuckingLowersTheMusicAloneUntilItIsCleared)
{
    manager->SetMainVolume(SoundType::Bgm, 50);
    manager->PlayBGM({.File = "left"});
    manager->SetSubVolume(SoundType::Bgm, 50);
    // Main and sub volume multiply: 0.5 * 0.5 leaves a quarter. The effect, heard on the right
    // where this music is silent, keeps its full level.
    EXPECT_NEAR(HeardAfter(0.1).left, Level / 4, Tolerance);
    manager->PlaySE("tick");
    EXPECT_NEAR(HeardAfter(0.1).right, Level, Tolerance);

    manager->Clear(0.5f);
    EXPECT_GT(HeardAfter(0.25).right, 0);
    // The duck stays until the fade is over; lifting it at once would make the fading music
    // louder.
    EXPECT_EQ(manager->BgmVolume(), 0.25f);
    EXPECT_EQ(HeardAfter(0.3).left, 0);
    EXPECT_EQ(manager->BgmVolume(), 0.5f);
}

TEST_F(MediaFlowSound, MainVolumesSurviveARestart)
{
    // Every whole volume in the range has to read back as itself, with nothing lost to rounding.
    for (int volume = SoundSettings::MinVolume; volume <= SoundSettings::MaxVolume; ++volume) {
        manager->SetMainVolume(SoundType::Voice, volume);
        EXPECT_EQ(manager->GetMainVolume(SoundType::Voice), volume);
    }
    manager->SetMainVolume(SoundType::Se, 53);
    // The sub volume is not kept: were it still 0 after the restart, the effect below would be
    // silent.
    manager->SetSubVolume(SoundType::Se, 0);

    StoredSettings::Save();
    StoredSettings::Unload();
    Engine::Shutdown();
    StartManager();

    EXPECT_EQ(manager->GetMainVolume(SoundType::Se), 53);
    EXPECT_EQ(manager->GetMainVolume(SoundType::Bgm), 100);
    manager->PlaySE("tick");
    EXPECT_NEAR(HeardAfter(0.1).left, 0.53 * Level, Tolerance);
}

TEST_F(MediaFlowSound, DamagedBanksAreReportedAndLeaveTheChannelsUsable)
{
    ReplaceFile(directory / "Sounds/garbled.acb", "not a sheet");
    const std::string whole = ReadFile(directory / "Sounds/left.acb");
    ReplaceFile(directory / "Sounds/cut.acb", whole.substr(0, whole.size() / 2));
    {
        const ExpectedErrors errors("failed to LoadAcbFile:");
        for (const char* file : {"garbled", "cut", "garbled"})
            EXPECT_EQ(manager->PlayBGM({.File = file}), SoundManager::Refused);
        // Three attempts but two reports: a file that failed once is refused again without
        // another.
        EXPECT_EQ(errors.Count(), 2);
    }

    const ExpectedErrors errors("Decoding a sound");
    // This sheet can be parsed but its wave cannot be decoded, so the failure reaches the playback
    // and not the loading.
    const auto sheet = CueSheet::Parse(PackSoundBank({}, {{"noise", 8000, 8000, "no recording"}}));
    const Playback playback = Mixer::Play({.wave = sheet->FindWave("noise")});
    Step();
    EXPECT_EQ(playback.Status(), AudioStatus::Error);

    manager->PlayBGM({.File = "left"});
    EXPECT_NEAR(HeardAfter(0.1).left, Level, Tolerance);
}

#if __has_feature(address_sanitizer)
// Counts per thread, so that the heap use of other threads stays out of it.
thread_local int heapCalls = 0;

TEST_F(MediaFlowSound, MixingNeitherAllocatesNorFrees)
{
    manager->PlayBGM({.File = "left"});
    manager->PlayBGM({.File = "right", .FadeInTime = 0.2f, .FadeOutTime = 0.2f});
    manager->PlayVoice("voices", "hello");
    Step();
    manager->ReleaseBGMAll();
    manager->ReleaseVoiceAll();
    // 1.5 seconds of stereo, long enough for the 0.2 second fades and the voice to end within the
    // measured call.
    std::vector<float> buffer(3 * AudioRate);

    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++heapCalls; },
                                              [](const volatile void*) { ++heapCalls; });
    heapCalls = 0;
    Mixer::Render(buffer);
    // Copied before the checks, which may use the heap themselves.
    const int callsWhileMixing = heapCalls;

    EXPECT_EQ(callsWhileMixing, 0);
    EXPECT_FALSE(manager->IsVoicePlaying(0));
    EXPECT_NEAR(buffer.back(), Level, Tolerance);
}

TEST_F(MediaFlowSound, AKeptSheetHoldsNoneOfItsWavesAndStillPlaysThemOnceItsFilesAreGone)
{
    // Some 160 KB of recording in the sheet's own file and as much in its bank.
    WriteBank("long.acb", {{.loops = true, .waves = {"left"}}}, {Steady("left", {Level, 0}, 10)});
    WriteBank("long.awb", {}, {Steady("right", {0, Level}, 10)});
    const auto before = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
    const auto sheet = CueSheet::Load(directory / "Sounds/long.acb", directory / "Sounds/long.awb");
    const int64_t held = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes()) - before;
    ASSERT_TRUE(sheet);
    EXPECT_LT(held, int64_t{16} << 10);

    // Replaced by a newer download, or cleared from the cache.
    std::filesystem::remove(directory / "Sounds/long.acb");
    // The new bank sounds on both sides: if it were read, the left would add up to Level instead
    // of half of it.
    WriteBank("long.awb", {}, {Steady("right", {Level, Level}, 10)});
    const Playback left = Mixer::Play({.wave = sheet->FindWave("left"), .volume = 0.5f});
    const Playback right = Mixer::Play({.wave = sheet->FindWave("right"), .volume = 0.5f});
    const Sample heard = HeardAfter(5);
    EXPECT_NEAR(heard.left, Level / 2, Tolerance);
    EXPECT_NEAR(heard.right, Level / 2, Tolerance);
}

int64_t Allocated()
{
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
}

/// What the heap holds beyond `since`, counted signed whatever else frees meanwhile, once the captured output is gone.
int64_t HeldSince(int64_t since, AudioCapture& output)
{
    // Swapped with an empty vector, since clear() would keep the capacity and count it as held.
    std::vector<float>().swap(output.samples);
    return Allocated() - since;
}

TEST_F(MediaFlowSound, DecodedSoundGoesWithItsLastPlaybackAndComesBackWhole)
{
    // Ten seconds of music, some 1.9 MB decoded, whose right side tells how far into it the output is.
    constexpr double Length = 10;
    WriteBank("long.acb", {{.loops = true, .waves = {"music"}}},
              {Wave("music", Length, [](double time) { return Sample{Level, static_cast<float>(time / 25)}; })});
    const int64_t before = HeldSince(0, output);

    manager->PlayBGM({.File = "long"});
    manager->PlayBGM({.File = "long"});
    EXPECT_NEAR(HeardAfter(1).right, 0.04, Tolerance);
    EXPECT_GT(HeldSince(before, output), int64_t{1500} << 10) << "the decoded music, while it plays";
    manager->StopBGM();
    Step(2);
    EXPECT_LT(HeldSince(before, output), int64_t{64} << 10) << "nothing plays it";

    // Heard again from its start, through its end, and round its loop.
    manager->PlayBGM({.File = "long"});
    EXPECT_NEAR(HeardAfter(0.1).right, 0.004, Tolerance);
    // 0.1 and 9.4 seconds make 9.5, or 0.38; one more passes the end at 10 and stands at 0.5, or
    // 0.02. The tolerance allows 0.3 seconds of error in position.
    EXPECT_NEAR(HeardAfter(Length - 0.6).right, 0.38, Tolerance);
    EXPECT_NEAR(HeardAfter(1).right, 0.02, Tolerance);
    EXPECT_NEAR(output.samples.end()[-2], Level, Tolerance);
    manager->StopBGM();

    // An effect, a second long, keeps its sound once it has been decoded, and sounds whole when played again.
    Step(2);
    const int64_t beforeEffect = HeldSince(0, output);
    std::array<int64_t, 2> held{};
    for (int round = 0; round < 2; ++round) {
        // Heard near its start, at 0.97 seconds near its end, and silent at 1.07.
        manager->PlaySE("tick");
        EXPECT_NEAR(HeardAfter(0.02).right, Level, Tolerance) << round;
        EXPECT_NEAR(HeardAfter(0.95).right, Level, Tolerance) << round;
        EXPECT_EQ(HeardAfter(0.1).right, 0) << round;
        EXPECT_FALSE(manager->IsSEPlaying(0));
        held[round] = HeldSince(beforeEffect, output);
    }
    // One second of 16-bit samples on each channel. The second round must add no second copy.
    constexpr int64_t DecodedEffect = int64_t{AudioRate} * AudioChannels * sizeof(int16_t);
    EXPECT_NEAR(held[0], DecodedEffect, 16 << 10);
    EXPECT_NEAR(held[1], held[0], 16 << 10) << "decoded once";
}

#endif

} // namespace
} // namespace Orvel
