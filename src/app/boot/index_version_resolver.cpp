/*
 * Supplies the content index with its version and its host. The version itself is kept in
 * LaunchInformation, where the server's answer is stored too, so Resolve either fills it in or
 * waits a little for it to appear. Which of these happens depends on the environment and on
 * whether Resolve has run since the last ResetStart.
 */
#include "base/log.h"
#include "content/index/indexer.h"
#include "core/objects/reflection_utils.h"
#include "core/settings/environment.h"
#include "core/settings/launch_information.h"
#include "engine/services/application.h"
#include "network/network_supervisor.h"

namespace Orvel {
namespace {

constexpr std::string_view BuildRevision = "3dc511872faa42a3e420f71263c9dcc206f61e4b";
constexpr std::string_view FallbackIndexVersion = "4.4.0_7e74456d2cc37c517383099fb927fa9529de335b";
constexpr float EnvironmentPollSeconds = 0.5f;
constexpr int FramesBeforeLocalMode = 3;

/// Chooses the content's version: the one that the server announced or, in an environment whose server announces none,
/// the index of this build or a fixed older one. It always ends with one, be it the built-in content's.
class IndexVersionResolver final : public IIndexVersionResolver {
public:
    std::optional<std::string> Version() const override { return LaunchInformation::IndexVersion; }
    std::string HostingURL() const override { return NetworkSupervisor::DlcSrvUrl; }
    Routine Resolve() override;
    void ResetStart() override;

private:
    Routine FindIndexOfBuild();
    RoutineOf<bool> TryDownloadIndex(std::string revision);
    Routine AwaitVersion();

    // True from the first Resolve until ResetStart; later calls only wait for a version and do not
    // search again.
    bool started = false;
};

Routine IndexVersionResolver::Resolve()
{
    while (!Environment::Current.Initialized) {
        LogInfo("not initialized. retrying...");
        co_await WaitSeconds(EnvironmentPollSeconds);
    }

    // The exchange marks the start before anything is awaited, so a second call made during the
    // search goes to AwaitVersion.
    if (std::exchange(started, true))
        co_await AwaitVersion();
    else if (Environment::Current.UsingLaunchFileOrApiMode)
        LaunchInformation::InitIndexVersion("");
    else
        co_await FindIndexOfBuild();
}

// Flag and stored version are reset together; otherwise the next Resolve would start with the old
// version still in place.
void IndexVersionResolver::ResetStart()
{
    started = false;
    LaunchInformation::Clear();
}

// Tries the index of this very build first, then the fixed one. With program version 4.5.0 the
// first candidate is "4.5.0_" followed by BuildRevision. If neither can be downloaded nothing is
// stored here.
Routine IndexVersionResolver::FindIndexOfBuild()
{
    LogInfo("BuildRevision: {}\n", BuildRevision);
    const std::array candidates{fmt::format("{}_{}", Application::Version(), BuildRevision),
                                std::string(FallbackIndexVersion)};
    for (const std::string& candidate : candidates) {
        if (co_await TryDownloadIndex(candidate)) {
            LaunchInformation::InitIndexVersion(candidate);
            co_return;
        }
    }
}

// Takes the revision by value, so that the suspended routine owns its text.
RoutineOf<bool> IndexVersionResolver::TryDownloadIndex(std::string revision)
{
    const std::string path = ContentPaths::IndexPrefix() + revision;
    const Ref<Downloader> download = Downloader::Create(HostingURL(), path, path);
    co_await download;
    co_return !download->IsError;
}

Routine IndexVersionResolver::AwaitVersion()
{
    for (int frame = 0; frame < FramesBeforeLocalMode && !Version(); ++frame)
        co_await NextFrame();
    // Tests for presence, not for content: an empty version counts as decided and ends the wait,
    // and is also what is stored after three frames without one.
    if (!Version())
        LaunchInformation::InitIndexVersion("");
}

REGISTER_TYPE(IIndexVersionResolver, IndexVersionResolver);

} // namespace
} // namespace Orvel
