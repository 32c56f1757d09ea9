#include "tests/support/engine_test.h"

#include "engine/services/workers.h"
#include "tests/driver/picture_writer.h"

#include <chrono>
#include <thread>

namespace Orvel {

void EngineTest::Step(int frames)
{
    // The clock stands while the workers are busy, so that no outcome depends on how fast the build or the machine is.
    for (int i = 0; i < frames; ++i) {
        Workers::WaitUntilIdle();
        Engine::Step(FrameSeconds);
    }
}

void EngineTest::Advance(double seconds)
{
    constexpr double RoundingNoise = 1e-4;
    Step(static_cast<int>(std::ceil(seconds / FrameSeconds - RoundingNoise)));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double limitSeconds)
{
    // Work that is not the workers', a download or a stand-in's answer, goes at the machine's pace and not the
    // clock's: on a busy machine the frames would run out before it ends, so the wait is as long in real time too.
    const Deadline limit(limitSeconds, TimeMode::Real);
    const auto realLimit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!condition()) {
        if (limit.HasPassed()) {
            if (std::chrono::steady_clock::now() > realLimit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step();
    }
    return true;
}

void EngineTest::TearDown()
{
    // The pictures that the case took are written meanwhile; one that cannot be fails it.
    try {
        PictureFiles::Finish();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    DropAll();
    Engine::Shutdown();
}

EngineTest::~EngineTest()
{
    EngineTest::TearDown();
}

} // namespace Orvel
