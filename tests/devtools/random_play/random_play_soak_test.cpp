#include "tests/soak/soak_run.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace Orvel::Development::Aging {
namespace {

/// The seed and the length of the run: the defaults keep it well inside a case's time under the sanitisers on a busy
/// machine, and the long runs of scripts/soak set both.
uint64_t Seed()
{
    const char* seed = std::getenv("ORVEL_SOAK_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

double VirtualSeconds()
{
    const char* seconds = std::getenv("ORVEL_SOAK_SECONDS");
    return seconds ? std::strtod(seconds, nullptr) : 300;
}

/// Where the run writes its trace, if anywhere.
std::filesystem::path TraceFile()
{
    const char* trace = std::getenv("ORVEL_SOAK_TRACE");
    return trace ? trace : "";
}

class RandomPlaySoak : public GameFlow {};

TEST_F(RandomPlaySoak, TwoFingersAndRandomClicksFromTheHomeLeaveNothingStuck)
{
    const auto unanswered = ExpectedErrors::Perhaps("The stand-in has no answer for");
    SoakRun run(game, {.seed = Seed(),
                       .seconds = VirtualSeconds(),
                       .folder = SourceDirectory() / "build/soak",
                       .trace = TraceFile()});
    for (const std::string& fault : run.Play([this] { game.Launch().StartInTown(); }))
        ADD_FAILURE() << fault;

    for (const std::string& path : run.Unanswered())
        std::cout << "The stand-in could not answer " << path << "\n";
    std::cout << run.Summary() << "\nResident MB by virtual minute:";
    for (const double megabytes : run.MemoryCurve())
        std::cout << fmt::format(" {:.0f}", megabytes);
    std::cout << "\n";
}

// A trace that cannot be written whole fails the run and says why, rather than leaving a short one that reads as
// whole: one that cannot be opened, and one whose disk refuses what is written to it.
TEST_F(RandomPlaySoak, ATraceThatCannotBeWrittenWholeFailsTheRun)
{
    const auto unanswered = ExpectedErrors::Perhaps("The stand-in has no answer for");
    const TemporaryDirectory folder;
    const struct {
        std::filesystem::path trace;
        std::string why;
    } cases[] = {
        {folder / "no such folder" / "seed-1.trace", "No such file or directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& [trace, why] : cases) {
        SoakRun run(game, {.seed = 1, .seconds = 20, .folder = folder.Path(), .trace = trace});
        const std::vector<std::string> faults = run.Play([this] { game.Launch().StartInTown(); });
        EXPECT_THAT(faults,
                    testing::ElementsAre(fmt::format("the trace could not be written to {}: {}", trace.string(), why)))
            << trace;
    }
}

} // namespace
} // namespace Orvel::Development::Aging
