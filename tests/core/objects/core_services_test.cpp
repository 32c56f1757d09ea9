/*
 * Tests the services that other game code builds on: finding components, running and awaiting
 * routines, making types by name, and pooling or spawning objects. Most tests set up objects or
 * routines, move the engine on by frames or seconds, and check what is alive or finished and when.
 * Exact frame numbers are compared in places, so one more step before a check changes the expected
 * values. The small types and routines at the top serve as the things to be found, made and
 * awaited.
 */
#include "core/objects/component_locator.h"
#include "core/objects/component_pool.h"
#include "core/objects/engine_objects_pool.h"
#include "core/objects/object_extensions.h"
#include "core/objects/prefab_spawner.h"
#include "core/objects/reflection_utils.h"
#include "core/tasks/coroutine_runner.h"
#include "core/tasks/waits.h"
#include "engine/scene/scene.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

#include <fstream>

namespace Orvel {
namespace {

using testing::ElementsAre;

struct Widget : Component {};

struct IFactory {
    virtual ~IFactory() = default;
};
struct NamedFactory : IFactory {};
// Registers the type under its interface, which is what lets it be made from the string of its
// name.
REGISTER_TYPE(IFactory, NamedFactory);

Routine Last(int frames)
{
    co_await WaitFrames(frames);
}

// Waits before it calls make, so a result or an exception comes from inside the running routine
// and not from the call that starts it. The function is taken by value, since the routine outlives
// the expression that passed it.
template <class T>
RoutineOf<T> Produce(std::function<T()> make, int frames = 1)
{
    co_await WaitFrames(frames);
    co_return make();
}

class CoreServicesTest : public EngineTest {
protected:
    // Replaces the current scene with an empty one. This uses up one frame, which the tests that
    // count frames have to include.
    static void SwitchScene()
    {
        Scenes::SetSource([](const std::string&) { return std::vector<Handle<EngineObject>>(); });
        Scenes::LoadAsync("Next");
        Step();
    }
};

TEST_F(CoreServicesTest, TheLocatorFindsWhatWasMadeThrowsForWhatWasNotAndNeverAnswersWithTheDead)
{
    EXPECT_FALSE(ComponentLocator::GetOrNull<Widget>());
    EXPECT_THROW(ComponentLocator::Get<Widget>(), std::logic_error);
    EXPECT_TRUE(FindComponents<Widget>(Inactive::Include).empty()) << "a call that finds nothing makes nothing";
    const auto first = ComponentLocator::Create<Widget>();
    EXPECT_EQ(first->ObjectName(), "Widget");
    EXPECT_EQ(ComponentLocator::Create<Widget>(), first);
    // Clearing forgets the remembered component but does not destroy it, so the next call finds
    // the same one in the scene.
    ComponentLocator::Clear();
    EXPECT_EQ(ComponentLocator::Get<Widget>(), first);

    // A remembered component is still given while inactive; once forgotten it is not found again,
    // as the search passes over inactive ones.
    first->SetActive(false);
    EXPECT_EQ(ComponentLocator::GetOrNull<Widget>(), first);
    ComponentLocator::Clear();
    EXPECT_FALSE(ComponentLocator::GetOrNull<Widget>());

    ComponentLocator::Create<Widget>();
    SwitchScene();
    EXPECT_FALSE(ComponentLocator::GetOrNull<Widget>());
    EXPECT_THROW(ComponentLocator::Get<Widget>(), std::logic_error);
}

TEST_F(CoreServicesTest, ParallelGroupsWaitForTheirOwnRoutinesAcrossScenes)
{
    std::vector<int> finishedAt;
    const auto note = [&] { finishedAt.push_back(Time::FrameCount()); };
    CoroutineRunner::Run(Together(Last(5), Last(2)), this, note);
    SwitchScene();
    CoroutineRunner::Run(Together(Last(1), Last(8)), this, note);
    Step(10);
    // A group ends with its longest routine: the first at frame 5, though the scene changed
    // meanwhile. The second starts at frame 1, after the switch, and its 8 frames end at 9.
    EXPECT_THAT(finishedAt, ElementsAre(5, 9));
}

TEST_F(CoreServicesTest, AnOperationEndsWithAResultAnErrorOrACancel)
{
    const ExpectedErrors errors("broken");
    struct Case {
        std::function<Ref<int>()> make;
        bool isError;
        std::vector<int> callbacks;
    };
    // An empty result counts as an error but still reaches the callback, noted here as 0, and so
    // does an exception. A cancel is an error too, yet calls nothing back.
    const Case cases[] = {
        {[] { return New<int>(4); }, false, {4}},
        {[] { return Ref<int>(); }, true, {0}},
        {[]() -> Ref<int> { throw std::runtime_error("broken"); }, true, {0}},
        {[]() -> Ref<int> { throw Operation<>::Cancel; }, true, {}},
    };
    for (const Case& test : cases) {
        // The distance from the start of the array is the case's index, shown with a failure.
        SCOPED_TRACE(&test - cases);
        std::vector<int> callbacks;
        const auto observer = CoroutineRunner::Run(
            Produce(test.make), this, [&](const Ref<int>& result) { callbacks.push_back(result ? *result : 0); });
        // A second routine waits on the operation itself, and has to end in the same step, however
        // the operation ends.
        const RoutineHandle waiter = CoroutineRunner::Run(observer);
        EXPECT_TRUE(waiter.IsRunning());
        Step();
        EXPECT_FALSE(waiter.IsRunning());
        EXPECT_TRUE(observer->IsDone);
        EXPECT_EQ(observer->IsError, test.isError);
        EXPECT_EQ(!observer->Result, test.isError);
        EXPECT_EQ(callbacks, test.callbacks);
    }
}

TEST_F(CoreServicesTest, WaitsTellArrivalFromATimeOut)
{
    const TemporaryDirectory directory;
    const auto written = New<WaitForFileExists>(directory / "shot.png", 1.0f);
    // Nothing completes this operation, so its wait can end by the time limit alone.
    const auto unanswered = New<WaitForRequest<AsyncOperation>>(New<AsyncOperation>(), 1.0f);
    const RoutineHandle forFile = CoroutineRunner::Run(written);
    const RoutineHandle forAnswer = CoroutineRunner::Run(unanswered);
    std::ofstream(directory / "shot.png") << "picture";
    Step();
    EXPECT_TRUE(written->IsCompletedFile && !forFile.IsRunning() && forAnswer.IsRunning());
    // Goes past the limit of one second: the wait is over, but IsCompleted stays false, which is
    // how a caller tells the two endings apart.
    Advance(1.1);
    EXPECT_FALSE(forAnswer.IsRunning() || unanswered->IsCompleted);
}

TEST_F(CoreServicesTest, TypesAreMadeByName)
{
    EXPECT_TRUE(ReflectionUtils::CreateInstance<IFactory>("NamedFactory").As<NamedFactory>());
    // An unknown name gives null, while a base under which nothing was registered throws, even for
    // a name that another base knows.
    EXPECT_FALSE(ReflectionUtils::CreateInstance<IFactory>("Nobody"));
    EXPECT_THROW(ReflectionUtils::CreateInstance<Widget>("NamedFactory"), std::invalid_argument);
}

TEST_F(CoreServicesTest, AComponentPoolReusesItsClonesInOrder)
{
    const auto list = EngineObject::Create("list")->GetTransform();
    ComponentPool pool(Spawn<Widget>(list));
    const auto first = pool.Get<Widget>();
    const auto second = pool.Get<Widget>();
    pool.ReturnAll();
    // Neither the returned clones nor the prototype may be found, so all of them are inactive
    // under the list.
    EXPECT_FALSE(list->GetComponentInChildren<Widget>());

    // Destroys a clone while it lies in the pool, which must then pass over it and hand out the
    // second.
    DestroyImmediate(first->GetObject());
    const auto header = Spawn<Widget>(list);
    EXPECT_EQ(pool.Get<Widget>(), second);
    const auto third = pool.Get<Widget>();
    // The second clone was made before the header but stands after it, so taking one from the pool
    // moves it to the end of the list.
    EXPECT_THAT(list->GetComponentsInChildren<Widget>(), ElementsAre(header, second, third));
}

TEST_F(CoreServicesTest, RectanglesGiveTheirCentreAndSpritesFaceTheirTarget)
{
    const auto rect = EngineObject::CreateRect("rect")->GetRectTransform();
    rect->SetPivot({0, 3});
    rect->SetLocalScale({2, 1, 1});
    EXPECT_EQ(ToCenterPosition(rect), Vector3(100, -50, 0));

    // From the origin the target lies at 135 degrees and the axis {0, 1} points to 90, which
    // leaves a turn of 45.
    LookAt2D(rect, Vector3(-5, 5, 0), {0, 1});
    EXPECT_NEAR(rect->EulerAngles().z, 45, 1e-3);
}

TEST_F(CoreServicesTest, DeadPoolEntriesGoByTheirLevel)
{
    const auto pool = ComponentLocator::Create<EngineObjectsPool>();
    // A second pool does not stay beside the first: it is gone by the check after the wait.
    const auto duplicate = Spawn<EngineObjectsPool>();
    const auto living = New<int>(1);
    // Add refuses a key that is still taken, which shows an entry even when its object is dead.
    // The probe is not neutral: where the key was free, it now holds the living object.
    const auto isHeld = [&](const char* key) { return !pool->Add(key, living, CacheLevel::Weak); };
    EXPECT_FALSE(pool->Add("none", living, CacheLevel::None));
    pool->Add("living", living, CacheLevel::Weak);
    // Nothing else refers to the new object, so it dies at once and leaves a dead entry behind.
    pool->Add("weak", New<int>(), CacheLevel::Weak);
    pool->Add("strong", New<int>(), CacheLevel::Strong);
    pool->Add("permanent", New<int>(), CacheLevel::Permanent);

    Advance(19);
    EXPECT_FALSE(duplicate);
    // At 19 seconds the object is gone but its key is still taken; by 21 the key is free. The
    // strong entry's key lasts until the scene changes, and the permanent one's beyond that.
    EXPECT_FALSE(pool->Get<int>("weak"));
    EXPECT_TRUE(isHeld("weak"));
    Advance(2);
    EXPECT_FALSE(isHeld("weak"));
    EXPECT_TRUE(isHeld("strong"));
    SwitchScene();
    EXPECT_FALSE(isHeld("strong"));
    EXPECT_TRUE(isHeld("permanent"));
    EXPECT_EQ(pool->Get<int>("living"), living);
    // The entry holds an int, and asking for another type gives null instead of a wrongly typed
    // object.
    EXPECT_FALSE(pool->Get<float>("living"));
}

TEST_F(CoreServicesTest, TheSpawnerRunsThreeLoadsAtATime)
{
    const ExpectedErrors errors("Failed to load Prefab (EngineObject):\n missing");
    const auto prefab = EngineObject::CreateTemplate("prefab");
    Spawn<Widget>(prefab->GetTransform());
    std::vector<int> startedAt;
    PrefabSpawner::SetTemplateLoader([&](const std::string& path) {
        startedAt.push_back(Time::FrameCount());
        // Captures by copy, because the body runs ten frames later, when the loader's path
        // argument may no longer exist.
        return CoroutineRunner::Run(
            Produce<Handle<EngineObject>>([=] { return path == "missing" ? nullptr : prefab; }, 10));
    });
    const auto spawner = Spawn<PrefabSpawner>();
    const auto doomed = EngineObject::Create("doomed")->GetTransform();
    std::vector<bool> spawned;
    const auto note = [&](Handle<Widget> widget) { spawned.push_back(static_cast<bool>(widget)); };
    for (const char* path : {"missing", "a", "b"})
        spawner->Spawn<Widget>(path, spawner->GetTransform(), this, note);
    spawner->Spawn<Widget>("c", doomed, this, note);
    // The parent goes while its request is still queued: the load runs all the same, but the
    // callback gets null and no widget is left over.
    DestroyObject(doomed);

    Advance(1);
    // One load starts in each of the first three frames. The first takes ten frames and ends at
    // 11, which lets the fourth begin at 12.
    EXPECT_THAT(startedAt, ElementsAre(1, 2, 3, 12));
    EXPECT_THAT(spawned, ElementsAre(false, true, true, false));
    EXPECT_EQ(FindComponents<Widget>().size(), 2u);
}

} // namespace
} // namespace Orvel
