#include "tests/support/content.h"

#include "base/io/files.h"
#include "engine/layout/asset_source.h"
#include "engine/net/http.h"
#include "engine/services/workers.h"
#include "tests/support/directories.h"
#include "tests/support/ui_test.h"

namespace Orvel {

void UseBuiltInContentOnly()
{
    Indexer::SetResolver(New<FixedVersionResolver>(std::string(IIndexVersionResolver::Local), ""));
}

std::string ContentUrl(const StandIn::ContentServer& server)
{
    return fmt::format("https://production-dlc.localhost:{}/", server.Port());
}

void ReadySampleContent(SessionFlow& flow)
{
    const std::filesystem::path content = BuildDirectory() / "content";
    // A directory is set only while no layouts are known, so one already in use stays.
    if (Resources::LayoutNames().empty())
        Resources::SetDirectory(content / "builtin");
    Indexer::SetResolver(New<FixedVersionResolver>(ReadFile(content / "version"), ContentUrl(flow.servers.content)));
    RunRoutine(flow, Indexer::Ready());
    flow.RunUntil(Indexer::IsReady);
}

void FinishLoading(SessionFlow& flow)
{
    // One stage of a load may start the next only some frames after it has ended.
    constexpr int QuietFramesNeeded = 4;
    int quietFrames = 0;
    flow.RunUntil([&] {
        const bool isBusy = Downloader::IsRunning() || Http::InFlightCount() > 0 || Workers::PendingCount() > 0;
        // Any busy frame starts the count over. The wait ends on the fifth quiet check in a row,
        // when the count passes 4.
        quietFrames = isBusy ? 0 : quietFrames + 1;
        return quietFrames > QuietFramesNeeded;
    });
}

// The base class is constructed first, so the sample index is ready before the canvas is set up.
ContentUiTest::ContentUiTest() : canvas(UiTest::SetUpCanvas()) {}

Handle<EngineObject> ContentUiTest::Show(std::string_view xml)
{
    const Handle<EngineObject> root = UiTest::Place(xml, canvas);
    Step();
    return root;
}

void ContentUiTest::SavePicture(std::string_view name)
{
    FinishLoading(*this);
    // A loaded picture fades in.
    ui.Advance(1).Screenshot(ScreensDirectory() / fmt::format("{}.png", name));
}

} // namespace Orvel
