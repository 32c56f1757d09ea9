/*
 * Spawns effects through a container whose templates come from a loader of the test's own, then
 * moves time to see when each instance is hidden, reused or destroyed. A timeline lasts one
 * second, so an advance of 1.1 passes its end.
 */
#include "core/objects/prefab_spawner.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/timeline/timeline_director.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"
#include "view/overlays/effect_container.h"

namespace Orvel {
namespace {

/// A template whose timeline lasts a second, or with none for the path "plain".
RoutineOf<Handle<EngineObject>> LoadEffect(std::string path)
{
    const auto effect = EngineObject::CreateTemplate(path);
    if (path != "plain") {
        const auto timeline = New<TimelineAsset>();
        timeline->fixedDuration = 1;
        effect->AddComponent<TimelineDirector>()->SetAsset(timeline);
    }
    // The template arrives a frame late, so a spawn is not finished when the call returns and Show
    // has to step until it is.
    co_await NextFrame();
    co_return effect;
}

class EffectContainerTest : public EngineTest {
public:
    EffectContainerTest()
    {
        PrefabSpawner::SetTemplateLoader(
            [](const std::string& path) { return CoroutineRunner::Run(LoadEffect(path)); });
    }

    Handle<TimelineDirector> Show(const std::string& path, EffectContainer::HandleType type)
    {
        // An empty optional means that the callback has yet to run, which a null handle could not
        // tell apart. The callback writes to this local by reference, so Show has to wait for it
        // before it returns.
        std::optional<Handle<TimelineDirector>> spawned;
        container->Spawn(path, type, true, this, [&](Handle<TimelineDirector> director) { spawned = director; });
        EXPECT_TRUE(StepUntil([&] { return spawned.has_value(); }));
        return spawned.value();
    }

    Handle<EffectContainer> container = Spawn<EffectContainer>();
};

TEST_F(EffectContainerTest, AToggleIsHiddenAndReusedWhereAKillIsDestroyed)
{
    const auto toggle = Show("a", EffectContainer::HandleType::OneshotToggle);
    Advance(1.1);
    EXPECT_FALSE(toggle->IsActiveSelf());
    // The same handle comes back, which proves that the hidden instance was shown again and not a
    // new one made.
    EXPECT_EQ(Show("a", EffectContainer::HandleType::OneshotToggle), toggle);
    EXPECT_TRUE(toggle->IsActiveSelf() && toggle->IsPlaying());

    const auto kill = Show("a", EffectContainer::HandleType::OneshotKill);
    // Two steps give the destruction time to take effect; a handle to a destroyed object then
    // tests as false.
    Step(2);
    EXPECT_FALSE(toggle) << "the oldest makes room";
    EXPECT_TRUE(kill);
    Advance(1.1);
    EXPECT_FALSE(kill);
    EXPECT_TRUE(Show("a", EffectContainer::HandleType::OneshotToggle));
}

TEST_F(EffectContainerTest, WaitingEndsWithTheTimelineOrItsAbsence)
{
    const RoutineHandle playing = CoroutineRunner::Run(container->WaitForSpawnAndPlay("a"));
    // The first check falls at 0.9 seconds, just inside the timeline, and the second at 1.2, just
    // past it.
    Advance(0.9);
    EXPECT_TRUE(playing.IsRunning());
    Advance(0.3);
    EXPECT_FALSE(playing.IsRunning());

    const ExpectedErrors errors("Invalid component.\n plain");
    // Without a director there is no end to wait for, so the routine reports the error and
    // finishes at once instead of hanging.
    const RoutineHandle failing = CoroutineRunner::Run(container->WaitForSpawnAndPlay("plain"));
    Advance(0.2);
    EXPECT_FALSE(failing.IsRunning());
}

} // namespace
} // namespace Orvel
