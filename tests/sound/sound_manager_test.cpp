/*
 * Plays small banks of known levels through a sound manager and judges it by the channel it
 * answers, where -1 is a refusal, and by the last sample put out. Several tests delete a sheet's
 * file once it has been read: a later play that works then shows the sheet still in memory, and a
 * refusal shows it let go. A background read is finished by waiting for the workers and then
 * stepping until the manager has taken it in.
 */
#include "base/io/files.h"
#include "engine/services/workers.h"
#include "tests/sound/sound_test.h"
#include "tests/support/fixed_time.h"

namespace Orvel {
namespace {

using SoundManagerTest = SoundTest;

// On "ramp", which rises by 0.1 a second, this allows for 0.12 seconds.
constexpr float Tolerance = 0.012f;

TEST_F(SoundManagerTest, RefusesEverythingUntilItIsReady)
{
    // The fixture's own manager is ready by now, so another is spawned and asked before any step
    // is taken.
    const auto young = Spawn<SoundManager>();
    young->LoadSE("effects");
    young->StopAll(0);
    EXPECT_EQ(young->PlayBGM({.File = "left"}), -1);
    EXPECT_EQ(young->PlaySE("tick"), -1);
    EXPECT_EQ(young->PlayVoice("voices", "hello"), -1);
    EXPECT_EQ(young->GetBGMSequencePositionTime(), -1);
}

TEST_F(SoundManagerTest, TheMusicsClockIncludesItsStartAndHoldsWhilePaused)
{
    manager->PlayBGM({.File = "ramp", .Delay = 0.5f, .StartTime = 9});
    EXPECT_TRUE(manager->IsBGMPlaying());
    // A pause of the whole engine that ends at once must not start the delayed music early: 0.4
    // seconds in, it is still silent.
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    EXPECT_EQ(HeardAfter(0.4).left, 0);
    EXPECT_NEAR(HeardAfter(0.6).left, 0.15, Tolerance) << "9.5 seconds wrap to 1.5";

    manager->PauseBGM();
    const int64_t pausedAt = manager->GetBGMSequencePositionTime();
    // Half a second past the delay, the position is 9000 + 500 milliseconds: it counts on through
    // the loops, while the sample heard wraps every 4 seconds.
    EXPECT_NEAR(pausedAt, 9500, 35);
    EXPECT_EQ(HeardAfter(0.5).left, 0);
    manager->ResumeBGM();
    Advance(1);
    EXPECT_EQ(manager->GetBGMSequencePositionTime(), pausedAt + 1000);

    manager->StopBGM();
    EXPECT_LT(manager->GetBGMSequencePositionTime(), 0);
    EXPECT_EQ(manager->GetBGMFileName(), "");
}

TEST_F(SoundManagerTest, TheControlParameterBlendsACuesLayers)
{
    WriteBank("layers.acb", {{.loops = true, .waves = {"calm"}, .blendWave = "wild"}},
              {Steady("calm", {Level, 0}), Steady("wild", {0, Level})});
    manager->PlayBGM({.File = "layers"});
    // The blend goes from "calm" on the left to "wild" on the right within a second: half of the
    // left's level remains at 0.5, and the right is full at 1.1.
    manager->PlayBGMCrossFade(1, 1);
    EXPECT_NEAR(HeardAfter(0.5).left, Level / 2, 0.02);
    EXPECT_NEAR(HeardAfter(0.6).right, Level, Tolerance);
}

TEST_F(SoundManagerTest, EffectsTakeIdleChannelsOrTheOneAskedFor)
{
    // No time passes between these, so no one-second tick ends and frees its channel before all
    // are taken.
    for (int channel = 0; channel < SoundManager::MaxSe; ++channel)
        EXPECT_EQ(manager->PlaySE("tick"), channel);
    EXPECT_EQ(manager->PlaySE("tick"), -1);
    EXPECT_LE(HeardAfter(0.1).left, 1) << "the sum is limited";
    // Asking for channel 20 lands on 15 and takes it over, though it is busy. The effect repeats,
    // so it still plays 1.2 seconds on, when the single ticks are over.
    EXPECT_EQ(manager->PlaySE(0, 20, 0, true), 15);
    EXPECT_EQ(manager->PlaySE("unknown", 0), -1);

    Advance(1.2);
    EXPECT_TRUE(manager->IsSEPlaying(15));
    EXPECT_EQ(manager->PlaySE("tick", -7), 0);
}

TEST_F(SoundManagerTest, AStackedEffectIgnoresRepeatsForAWhile)
{
    // The repeats are timed by this clock, not by the engine's frames. It stands still for the
    // first two calls, so the second is ignored; two seconds later the effect is taken again, on
    // channel 1.
    FixedTime time("2024-04-01 05:00");
    const auto stack = [&] {
        manager->StackSE("tick", SoundManager::AnyChannel, 0, false, 1);
        Step();
    };
    stack();
    stack();
    EXPECT_TRUE(manager->IsSEPlaying(0));
    EXPECT_FALSE(manager->IsSEPlaying(1));

    time.Advance(TimeSpan(0, 0, 2));
    Step();
    stack();
    EXPECT_TRUE(manager->IsSEPlaying(1));
}

TEST_F(SoundManagerTest, TheLeastRecentlyUsedSheetMakesRoom)
{
    // Loads one sheet more than the limit, so exactly one has to go.
    for (int index = 0; index <= SoundManager::MaxStreamBgm; ++index) {
        const std::string file = "Sounds/" + std::to_string(index) + ".acb";
        std::filesystem::copy(directory / "Sounds/left.acb", directory / file);
        // Asking for "0" again in every round keeps it recently used, which leaves "1" as the
        // oldest when the last sheet comes.
        manager->LoadBGM("Sounds/0");
        manager->LoadBGMAsync("Sounds/" + std::to_string(index));
        Workers::WaitUntilIdle();
        ASSERT_TRUE(StepUntil([&] { return !manager->IsLoading(); }));
        std::filesystem::remove(directory / file);
    }
    EXPECT_EQ(manager->PlayBGM({.File = "1"}), -1);
    EXPECT_EQ(manager->PlayBGM({.File = "0"}), 0);
    EXPECT_EQ(manager->PlayBGM({.File = "2"}), 0);
}

TEST_F(SoundManagerTest, AVoiceSheetGainsLateBanksAndGoesWhenIdle)
{
    SoundManager::GetAttachAwbPaths = [](const std::string& sheet) { return std::vector{sheet + "_ex.awb"}; };
    WriteBank("member.acb", {{.name = "speech", .waves = {"speech"}}}, {});
    // The sheet names the cue, but no bank holds its wave yet.
    EXPECT_FALSE(manager->IsVoicePlaying(manager->PlayVoice("member", "speech")));

    WriteBank("member_ex.awb", {}, {Steady("speech", {Level, 0}, 6)});
    std::filesystem::remove(directory / "Sounds/member.acb");
    EXPECT_EQ(manager->PlayVoice("member", "speech", 3), 3);
    // Longer than a sheet may idle, but the speech lasts 6 seconds and keeps it.
    EXPECT_NEAR(HeardAfter(5.5).left, Level, Tolerance);
    EXPECT_EQ(manager->PlayVoice("member", "speech", 3), 3) << "kept while it talks";

    manager->StopVoice(3);
    Advance(5.1);
    EXPECT_EQ(manager->PlayVoice("member", "speech"), -1);
}

TEST_F(SoundManagerTest, AHeldVoiceSheetIsReadInTheBackgroundAndKeptThroughSilence)
{
    std::optional<VoiceSheetHold> hold = manager->HoldVoices({"voices", "voices", "absent"});
    EXPECT_FALSE(hold->IsLoaded());
    EXPECT_EQ(manager->PlayVoice("voices", "hello"), -1) << "still being read";
    Workers::WaitUntilIdle();
    ASSERT_TRUE(StepUntil([&] { return hold->IsLoaded(); }));
    // From here on, only the held copy in memory can answer.
    std::filesystem::remove(directory / "Sounds/voices.acb");

    Advance(6);
    EXPECT_EQ(manager->PlayVoice("voices", "hello"), 0) << "kept while held";
    EXPECT_NEAR(HeardAfter(0.5).left, Level, Tolerance);
    Advance(6);
    EXPECT_EQ(manager->PlayVoice("voices", "hello"), 0) << "kept while held";

    hold.reset();
    Advance(4.9);
    EXPECT_EQ(manager->PlayVoice("voices", "hello"), 0) << "let go as though it had just spoken";
    // One second for "hello" to end, then just over the five that an idle sheet is kept.
    Advance(6.1);
    EXPECT_EQ(manager->PlayVoice("voices", "hello"), -1);
}

TEST_F(SoundManagerTest, VoiceSheetsLetGoWhileTheyAreReadGoQuietly)
{
    // As when the menu moves on during a battle's opening, which reads its avatars' voices in the background.
    std::optional<VoiceSheetHold> hold = manager->HoldVoices({"voices"});
    // The sheets are released before their read is taken in; the hold must still come to be
    // loaded, or whoever waits for it would wait for ever.
    manager->ReleaseVoiceAll();
    Workers::WaitUntilIdle();
    ASSERT_TRUE(StepUntil([&] { return hold->IsLoaded(); }));
    hold.reset();
    Advance(6);
    manager->ReleaseVoiceAll();
}

TEST_F(SoundManagerTest, AHoldWithNothingToReadIsLoadedAtOnce)
{
    EXPECT_TRUE(manager->HoldVoices({"absent"}).IsLoaded());
    EXPECT_TRUE(VoiceSheetHold().IsLoaded());
}

} // namespace
} // namespace Orvel
