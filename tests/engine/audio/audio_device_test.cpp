#include "engine/audio/cue_sheet.h"
#include "engine/audio/mixer.h"
#include "engine/services/workers.h"
#include "tests/support/engine_test.h"
#include "tests/support/recorded_wave.h"

#include <latch>
#include <thread>

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace Orvel {
namespace {

using Clock = std::chrono::steady_clock;

/// The device's own thread mixes what workers decode, as on a player's machine: these run under the thread sanitiser
/// too.
class AudioDevice : public EngineTest {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(Mixer::OpenDevice());
    }

    static Ref<Waveform> Steady(double seconds)
    {
        const auto sheet = CueSheet::Parse(
            PackSoundBank({}, {RecordedWave("steady", seconds, [](double) { return StereoSample{0.4f, 0.4f}; })}));
        return sheet->FindWave("steady");
    }

    /// Waits, in real time, until the playback is over.
    static AudioStatus Ended(const Playback& playback, Clock::duration limit = std::chrono::seconds(20))
    {
        const auto end = Clock::now() + limit;
        while (playback.IsActive() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return playback.Status();
    }
};

TEST_F(AudioDevice, DrawsTheSoundWhileTheMainThreadStandsStill)
{
    const Playback playback = Mixer::Play({.wave = Steady(0.05)});
    Workers::WaitUntilIdle();
    EXPECT_EQ(Ended(playback), AudioStatus::PlayEnd);
}

/// Keeps every worker busy while it lives.
class BusyWorkers {
public:
    BusyWorkers()
    {
        for (int worker = 0; worker < 8; ++worker)
            RunOnWorker([this] { release.wait(); });
    }
    ~BusyWorkers()
    {
        release.count_down();
        Workers::WaitUntilIdle();
    }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

private:
    std::latch release{1};
};

TEST_F(AudioDevice, AnEffectPlayedAgainSoundsAtOnceWhileEveryWorkerIsBusy)
{
    const Ref<Waveform> effect = Steady(0.05);
    EXPECT_EQ(Ended(Mixer::Play({.wave = effect})), AudioStatus::PlayEnd);
    Step();

    // The device asks for sound every 11 ms: a second is many times what it and the effect take, even on a busy
    // machine.
    const BusyWorkers busy;
    const Playback again = Mixer::Play({.wave = effect});
    EXPECT_EQ(Ended(again, std::chrono::seconds(1)), AudioStatus::PlayEnd) << "it waited for a worker";
}

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
TEST_F(AudioDevice, LetsGoOfASongThatNothingPlaysEvenWhileAWorkerDecodesItAndDecodesItAfreshWhenPlayedAgain)
{
    // A minute, some 11 MB decoded, so that it is let go of while a worker still decodes it.
    const Ref<Waveform> wave = Steady(60);
    const auto before = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
    // The device's thread and the workers go at their own pace; the main thread lets go of a slot a frame after it.
    const auto heldOnceSettled = [&](const std::function<bool(int64_t)>& isSettled) {
        const auto limit = Clock::now() + std::chrono::seconds(20);
        int64_t held = 0;
        while (!isSettled(held = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes()) - before) &&
               Clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
        return held;
    };
    constexpr int64_t Little = int64_t{64} << 10;

    Mixer::Play({.wave = wave}).Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Step();
    const Playback again = Mixer::Play({.wave = wave, .loops = true});
    EXPECT_GT(heldOnceSettled([](int64_t held) { return held > int64_t{10} << 20; }), int64_t{10} << 20);
    EXPECT_TRUE(again.IsActive());
    again.Stop();
    EXPECT_LT(heldOnceSettled([&](int64_t held) { return held < Little; }), Little);
}
#endif

} // namespace
} // namespace Orvel
