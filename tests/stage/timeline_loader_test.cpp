/*
 * Checks that a loaded timeline works under a director and that the loader takes its queue in
 * batches of MaxProcess. The fixture publishes one sound motion and one with a value that is no
 * number, so success and failure both come from real content. Counters in the callbacks show what
 * had ended by when.
 */
#include "stage/timeline/timeline_loader.h"

#include "core/objects/component_locator.h"
#include "engine/timeline/timeline_director.h"
#include "tests/content/content_flow.h"

namespace Orvel {
namespace {

class TimelineLoaderFlow : public ContentFlow {
public:
    void SetUp() override
    {
        WriteAsset("bundles/Motions/Hop.xml", R"(<timeline><animate target="body" y="0: 0, 1: 10"/></timeline>)");
        WriteAsset("bundles/Motions/Torn.xml", R"(<timeline><animate target="body" y="up"/></timeline>)");
        Publish();
    }

    Handle<TimelineLoader> loader = ComponentLocator::Create<TimelineLoader>();
};

TEST_F(TimelineLoaderFlow, ALoadedTimelineFindsItsTargetsUnderTheDirector)
{
    const auto director = EngineObject::Create("dancer")->AddComponent<TimelineDirector>();
    const auto body = EngineObject::Create("body", director->GetTransform())->GetTransform();
    loader->Load("Motions/Hop", this, [&](const Ref<TimelineAsset>& asset) { director->SetAsset(asset); });
    RunUntil([&] { return static_cast<bool>(director->Asset()); });

    // Hop takes y from 0 to 10 within one second, so half a second gives 5.
    director->SetTime(0.5);
    director->Evaluate();
    EXPECT_EQ(body->LocalPosition().y, 5);
}

TEST_F(TimelineLoaderFlow, ABatchEndsBeforeTheNextBeginsAndFailuresDoNotHoldItUp)
{
    const ExpectedErrors errors("Torn");
    int ended = 0;
    // Starting at 1 leaves room for the torn motion, which fills the batch to exactly MaxProcess.
    // The empty path then opens the next batch and must find all of these ended, the failure
    // included.
    for (int i = 1; i < TimelineLoader::MaxProcess; ++i)
        loader->Load("Motions/Hop", this, [&](const auto&) { ++ended; });
    loader->Load("Motions/Torn", this, {}, [&] { ++ended; });
    // An empty path fails at once, so this would be the first to end if it were in the same batch.
    int endedBeforeLast = -1;
    loader->Load("", this, {}, [&] { endedBeforeLast = ended; });
    RunUntil([&] { return endedBeforeLast >= 0; });
    EXPECT_EQ(endedBeforeLast, TimelineLoader::MaxProcess);

    ended = 0;
    for (int i = 0; i < 2 * TimelineLoader::MaxProcess; ++i) {
        loader->Load("Motions/Hop", this, [&](const auto&) {
            ++ended;
            // Clearing from within the first callback drops the rest of its own batch as well as
            // the batch still waiting, so only 1 of the 2 * MaxProcess loads reports.
            loader->Clear();
        });
    }
    FinishLoading(*this);
    Step(10);
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace Orvel
