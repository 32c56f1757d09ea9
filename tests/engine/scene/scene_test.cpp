/*
 * Exercises objects, components, transforms and scenes, mostly by recording the order of lifecycle
 * hooks. A Probe writes its object's name and the hook to the shared list calls and then runs the
 * action a test stored for that hook, so entries caused by the action follow the hook's own. The
 * fixture empties the list before each test, and TakeCalls empties it on reading, so a check sees
 * just the hooks since the previous one. Other tests cover cloning, access by name, version
 * counters, rectangles, scene loading and the clocks.
 */
#include "engine/scene/scene.h"
#include "engine/scene/search_answers.h"
#include "engine/scene/structure_version.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_components.h"

namespace Orvel {

// Declared and left without a definition, so that Handle is tried with an incomplete type: binding
// must fail, while the type's name can still be read.
class NeverDefined;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> calls;

std::vector<std::string> TakeCalls()
{
    return std::exchange(calls, {});
}

struct IMarked {
    virtual ~IMarked() = default;
    virtual int Mark() const = 0;
};

/// Notes each hook with its object's name, then does what the test gave it for that hook.
class Probe : public Component, public IMarked {
public:
    int Mark() const override { return mark; }
    void SetMark(int32_t value) { mark = value; }

    std::map<std::string, std::function<void()>> actions;

private:
    void Note(const std::string& hook)
    {
        calls.push_back(ObjectName() + "." + hook);
        if (actions.contains(hook))
            actions[hook]();
    }

    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnRectChanged() override { Note("rect"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }

    int32_t mark = 0;
    // Listing mark here makes a clone carry it over: the clone test sets 7 on the original and
    // reads 7 from the copy.
    FIELDS(mark)
};

// Registration lets the registry find the class and its method from strings; SetMark's argument
// then arrives as text and is converted.
REGISTER_TEST_COMPONENT(Probe);
REGISTER_METHOD(Probe, SetMark);

struct Slot {
    Handle<IMarked> marked;
    FIELDS(marked)
};

struct Links : Component {
    Handle<EngineObject> inner;
    Handle<EngineObject> outer;
    std::vector<Slot> slots;
    Handle<NeverDefined> unknown;
    FIELDS(inner, outer, slots, unknown)

    void OnWake() override { innerAtWake = inner; }
    // Left out of FIELDS and filled in OnWake, so it shows whether inner was already remapped when
    // the clone woke.
    Handle<EngineObject> innerAtWake;
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-3) << "axis " << axis;
}

class SceneTest : public EngineTest {
protected:
    SceneTest() { calls.clear(); }

    // Taking a SceneMember lets a test hang the new object under either an object or a component;
    // an empty handle gives an object without a parent.
    static Handle<Probe> Add(const std::string& name, Handle<SceneMember> parent = {})
    {
        return EngineObject::Create(name, parent ? parent->GetTransform() : nullptr)->AddComponent<Probe>();
    }

    static void ServeScenes()
    {
        // Builds a new template on every call, so two loads of one name give separate objects. The
        // throw plays the part of a scene that cannot be read.
        Scenes::SetSource([](const std::string& name) {
            if (name == "Missing")
                throw std::runtime_error("no such scene");
            const auto root = EngineObject::CreateTemplate(name);
            root->AddComponent<Probe>();
            return std::vector{root};
        });
    }
};

TEST_F(SceneTest, HooksFollowTheHierarchy)
{
    const auto parent = EngineObject::Create("parent");
    parent->SetActive(false);
    const auto child = Add("child", parent);
    // The parent is inactive, so nothing is called yet. Once it is shown, this disabled probe gets
    // wake but neither enable nor start.
    parent->AddComponent<Probe>()->SetEnabled(false);
    Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("parent.wake", "child.wake", "child.enable"));
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("child.start", "child.update", "child.late"));

    parent->SetActive(false);
    Step();
    parent->SetActive(true);
    // Destroy takes effect late in the next step, so the child still gets update and late, and its
    // handle is valid until then. There is no second child.start, since start comes once, and no
    // parent.disable, since the parent's probe was not enabled.
    Destroy(parent);
    EXPECT_TRUE(child);
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("child.disable", "child.enable", "child.update", "child.late", "child.disable",
                                         "parent.destroy", "child.destroy"));
    EXPECT_EQ(child, nullptr);
}

TEST_F(SceneTest, AComponentMayHideOrMoveItselfAsItWakes)
{
    const auto shelter = EngineObject::Create("shelter");
    const auto root = EngineObject::CreateTemplate("root");
    const auto shy = Add("shy", root);
    Add("unseen", shy);
    const auto mover = Add("mover", root);
    // Hiding itself in wake keeps shy from being enabled and its child unseen from being woken.
    // mover changes its parent in wake and is still enabled there.
    shy->actions["wake"] = [&] { shy->SetActive(false); };
    mover->actions["wake"] = [&] { mover->GetTransform()->SetParent(shelter->GetTransform()); };

    root->MoveToScene(Scenes::Active());

    EXPECT_THAT(TakeCalls(), ElementsAre("shy.wake", "mover.wake", "mover.enable"));
    EXPECT_EQ(shelter->GetComponentInChildren<Probe>(), mover);
    EXPECT_THAT(root->GetComponentsInChildren<IMarked>(), IsEmpty());
    EXPECT_EQ(root->GetComponentsInChildren<IMarked>(Inactive::Include).size(), 2u);
}

TEST_F(SceneTest, HooksMayCreateAndDestroyDuringTheirOwnPass)
{
    const auto first = Add("first");
    const auto second = Add("second", first);
    // The update pass loses both objects midway: this action destroys second, whose own destroy
    // action destroys first while first's update is still running. The object made here gets start
    // and late in the same frame, but no update.
    first->actions["update"] = [&] {
        Add("new");
        DestroyImmediate(second->GetObject());
    };
    second->actions["destroy"] = [&] { DestroyImmediate(first->GetObject()); };
    TakeCalls();
    Step();

    EXPECT_THAT(TakeCalls(),
                ElementsAre("first.start", "second.start", "first.update", "new.wake", "new.enable", "second.disable",
                            "second.destroy", "first.disable", "first.destroy", "new.start", "new.late"));
    EXPECT_FALSE(first || second);
}

TEST_F(SceneTest, FollowingWhatIsMissingEndsOneCallbackOnly)
{
    const auto dead = EngineObject::Create("dead");
    DestroyImmediate(dead);
    const auto probe = Add("probe");
    // Following a handle to a destroyed object raises an error that ends this callback alone. The
    // probe still gets its late hook, and both failing callbacks run again in the second frame,
    // which makes two errors of each kind.
    probe->actions["update"] = [&] { dead->SetActive(true); };
    EveryFrame(this, FramePhase::Render, [] { Ref<std::string>()->clear(); });

    const ExpectedErrors deadHandle("Probe on 'probe'");
    const ExpectedErrors emptyRef("empty reference");
    Step(2);
    EXPECT_EQ(deadHandle.Count(), 2u);
    EXPECT_EQ(emptyRef.Count(), 2u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "probe.late"), 2);
}

TEST_F(SceneTest, ACloneRemapsInnerReferencesAndKeepsOuterOnes)
{
    const auto outside = Add("outside");
    const auto original = EngineObject::CreateTemplate("card", TransformKind::Rect)->AddComponent<Links>();
    // Stretched to its parent, so the clone must take the panel's size of 300 by 200.
    original->GetRectTransform()->Stretch();
    const auto inside = Add("inside", original);
    inside->SetMark(7);
    inside->SetEnabled(false);
    original->inner = inside->GetObject();
    original->outer = outside->GetObject();
    // One slot points inside the cloned tree and one outside: the first must turn to the copy, the
    // second must keep its target.
    original->slots = {{inside}, {outside}};
    const auto panel = EngineObject::CreateRect("panel")->GetRectTransform();
    panel->SetSize({300, 200});

    const auto clone = Instantiate(original, panel);

    const auto twin = clone->GetComponentInChildren<Probe>();
    EXPECT_NE(twin, inside);
    EXPECT_FALSE(twin->IsEnabled());
    EXPECT_EQ(clone->innerAtWake, twin->GetObject());
    EXPECT_EQ(clone->outer, outside->GetObject());
    EXPECT_EQ(clone->slots[0].marked.As<Probe>(), twin);
    EXPECT_EQ(clone->slots[0].marked->Mark(), 7);
    EXPECT_EQ(clone->slots[1].marked.As<Probe>(), outside);
    EXPECT_EQ(clone->GetRectTransform()->Size(), Vector2(300, 200));
    EXPECT_FALSE(original->innerAtWake);
}

TEST_F(SceneTest, ComponentsMethodsAndReferencesAreReachedByName)
{
    const auto object = EngineObject::Create("object");
    const auto probe = object->AddComponent(*ComponentRegistry::Find("Probe"));
    const auto setMark = ComponentRegistry::FindMethod(*probe, "SetMark");
    setMark(*probe, "12");
    EXPECT_THROW(setMark(*probe, "12x"), std::invalid_argument);
    EXPECT_EQ(ComponentRegistry::FindMethod(*object->GetTransform(), "SetMark"), nullptr);

    Handle<IMarked> marked;
    // Bind searches the object for a component that implements the interface, and here finds the
    // Probe whose mark became 12.
    ASSERT_TRUE(ExtensionOf<HandleType>(TypeOf<Handle<IMarked>>())->Bind(&marked, *object));
    EXPECT_EQ(marked->Mark(), 12);

    Handle<NeverDefined> unknown;
    const HandleType& incomplete = *ExtensionOf<HandleType>(TypeOf<Handle<NeverDefined>>());
    EXPECT_FALSE(incomplete.Bind(&unknown, *object));
    EXPECT_EQ(incomplete.TargetName(), "NeverDefined");
}

TEST_F(SceneTest, TransformsComposeAndCanKeepTheirPlaceInTheWorld)
{
    const auto parent = EngineObject::Create("parent")->GetTransform();
    const auto child = EngineObject::Create("child", parent)->GetTransform();
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->Position(), {0, 0, 1});
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vector3(2));
    // The scale doubles the child's (0, 0, 1), the 90 degrees about Y turn it from +Z to +X, and
    // the parent's position adds 10: (12, 0, 0).
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
    // Putting a transform under its own descendant would close a cycle.
    EXPECT_THROW(parent->SetParent(child), std::invalid_argument);

    // Without a parent, local values are world values, so the place, direction and scale inherited
    // so far must move into the child itself.
    child->SetParent(nullptr, Keep::World);
    ExpectNear(child->LocalPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LocalScale(), Vector3(2));

    // From (12, 0, 0) the offset is (0, 3, 4), of length 5, hence (0, 0.6, 0.8).
    child->LookAt({12, 3, 4});
    ExpectNear(child->Forward(), {0, 0.6f, 0.8f});
    // Angles must come back between 0 and 360, not as negatives. At a pitch of 90, yaw and roll
    // turn about the same axis, and the whole turn is reported as yaw.
    for (const Vector3 angles : {Vector3(10, 20, 30), Vector3(350, 200, 181), Vector3(90, 40, 0)})
        ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles);
}

TEST_F(SceneTest, TheStructuresVersionStandsWhileObjectsAreOnlyShownHiddenOrEnabled)
{
    const auto parent = EngineObject::Create("parent");
    const auto child = EngineObject::Create("child", parent->GetTransform());
    const auto sibling = EngineObject::Create("sibling", parent->GetTransform());
    const Handle<Probe> probe = child->AddComponent<Probe>();
    // The changes run in order on the same objects and build on each other: shown undoes hidden,
    // and sibling moves under child before it is destroyed. The last five change the structure;
    // the hierarchy version must move for all nine.
    const struct {
        std::string_view change;
        std::function<void()> make;
        bool isStructural;
    } changes[] = {
        {"hidden", [&] { child->SetActive(false); }, false},
        {"shown", [&] { child->SetActive(true); }, false},
        {"disabled", [&] { probe->SetEnabled(false); }, false},
        {"enabled", [&] { probe->SetEnabled(true); }, false},
        {"a component added", [&] { sibling->AddComponent<Probe>(); }, true},
        {"siblings reordered", [&] { child->GetTransform()->SetAsLastSibling(); }, true},
        {"given another parent", [&] { sibling->GetTransform()->SetParent(child->GetTransform()); }, true},
        {"a component destroyed", [&] { DestroyImmediate(probe); }, true},
        {"an object destroyed", [&] { DestroyImmediate(sibling); }, true},
    };
    for (const auto& [change, make, isStructural] : changes) {
        const uint64_t structure = StructureVersion();
        const uint64_t hierarchy = HierarchyVersion();
        make();
        EXPECT_EQ(StructureVersion() != structure, isStructural) << change;
        EXPECT_NE(HierarchyVersion(), hierarchy) << change;
    }
}

TEST_F(SceneTest, RectanglesFollowTheirAnchors)
{
    const auto panel = EngineObject::CreateRect("panel")->GetRectTransform();
    const auto bar = EngineObject::CreateRect("bar", panel)->GetRectTransform();
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0, 1});
    bar->SetOffsets({10, -40}, {-10, 0});
    bar->AddComponent<Probe>();
    TakeCalls();

    panel->SetSize({400, 200});
    // The bar hangs from the panel's top edge: x runs from -200 + 10 to 200 - 10, and y from 100 -
    // 40 to 100.
    ExpectNear(bar->WorldCorners()[0], {-190, 60, 0});
    ExpectNear(bar->WorldCorners()[2], {190, 100, 0});
    bar->SetLocalPosition({-180, 100, 0});
    // The pivot is the bar's top-left corner and its anchor point lies at (-200, 100), so a pivot
    // at (-180, 100) is 20 to the right. Moving changes no size, so the panel's resize accounts
    // for the single rect call.
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(20, 0));
    EXPECT_THAT(TakeCalls(), ElementsAre("bar.rect"));

    bar->SetParent(EngineObject::CreateRect("small")->GetTransform(), Keep::World);
    // The width of 380 survives the new parent, so the right edge is at -180 + 380 = 200.
    ExpectNear(bar->WorldCorners()[2], {200, 100, 0});
}

/// One class of component for each number, so that a search meets as many classes as a long session's screens.
template <int N>
class Numbered : public Component {};

template <int... Ns>
void AddNumbered(EngineObject& object, std::integer_sequence<int, Ns...>)
{
    (object.AddComponent<Numbered<Ns>>(), ...);
}

// A fold over + has no value for an empty pack, so the sequence must hold at least one number.
template <int Offset, int... Ns>
int CountNumbered(const EngineObject& object, std::integer_sequence<int, Ns...>)
{
    return (static_cast<int>(static_cast<bool>(object.GetComponent<Numbered<Offset + Ns>>())) + ...);
}

TEST_F(SceneTest, SearchesRememberNoMoreAnswersThanTheirBoundAndStillFindWhatIsThere)
{
    // 128 classes on one object and 128 searched for that it lacks: 16,384 pairs, twice what the table keeps.
    const auto object = EngineObject::Create("crowded");
    AddNumbered(*object, std::make_integer_sequence<int, 128>());
    EXPECT_EQ(CountNumbered<128>(*object, std::make_integer_sequence<int, 128>()), 0);
    EXPECT_LE(Detail::RememberedTestSlots(), Detail::MaxRememberedTests);
    // What was forgotten is asked again, and answered as before.
    EXPECT_EQ(CountNumbered<0>(*object, std::make_integer_sequence<int, 128>()), 128);
    // Asks for classes 64 to 191, of which 64 to 127 are on the object.
    EXPECT_EQ(CountNumbered<64>(*object, std::make_integer_sequence<int, 128>()), 64);
    EXPECT_LE(Detail::RememberedTestSlots(), Detail::MaxRememberedTests);
}

TEST_F(SceneTest, ASingleLoadWaitsToBeAllowedAndSparesWhatIsKept)
{
    ServeScenes();
    const auto old = Add("old");
    const auto kept = Add("kept");
    kept->GetObject()->KeepAcrossScenes();
    const auto load = Scenes::LoadAsync("Title");
    load->AllowActivation = false;
    Step(3);
    EXPECT_FALSE(load->IsDone());

    Scenes::OnLoaded().Subscribe(this, [] { calls.push_back("loaded"); });
    load->AllowActivation = true;
    TakeCalls();
    Step();
    // The step runs later hooks too, so just the first six entries are compared. They show the old
    // scene leaving before the new one wakes, and OnLoaded coming between enable and start.
    calls.resize(6);
    EXPECT_THAT(calls,
                ElementsAre("old.disable", "old.destroy", "Title.wake", "Title.enable", "loaded", "Title.start"));
    EXPECT_TRUE(load->IsDone() && kept && !old);
    EXPECT_THAT(Scenes::Loaded(), ElementsAre(Scenes::Active()));
}

TEST_F(SceneTest, AdditiveScenesComeAndGoSingly)
{
    ServeScenes();
    const ExpectedErrors errors("Missing");
    const auto first = Scenes::LoadAsync("Dialog", SceneLoadMode::Additive);
    const auto second = Scenes::LoadAsync("Dialog", SceneLoadMode::Additive);
    // A single load would clear the other scenes, but this one fails, so both dialogs stay and the
    // operation ends without a scene.
    const auto failed = Scenes::LoadAsync("Missing");
    Step();
    EXPECT_TRUE(failed->IsDone() && !failed->LoadedScene);
    EXPECT_EQ(FindComponents<Probe>().size(), 2u);
    EXPECT_EQ(Scenes::Active()->Name(), "");

    Scenes::UnloadAsync(first->LoadedScene);
    Step();
    EXPECT_FALSE(first->LoadedScene);
    EXPECT_EQ(FindComponent<Probe>()->GetObject()->GetScene(), second->LoadedScene);
}

TEST_F(SceneTest, ClocksAreCutAndScaledAndStartOverAfterAShutdown)
{
    const auto probe = Add("probe");
    probe->GetObject()->KeepAcrossScenes();
    // Creates an object in the middle of the shutdown; the search afterwards must not find it
    // either.
    probe->actions["destroy"] = [] { Add("late"); };
    Time::SetScale(2);
    Time::SetMaximumDelta(0.25f);
    Engine::Step(1);
    // The frame of 1 s is cut to 0.25 and then scaled by 2, giving 0.5. The unscaled clock still
    // moves on by the full second.
    EXPECT_EQ(Time::Delta(), 0.5f);
    EXPECT_EQ(Time::UnscaledNow(), 1);

    Engine::Shutdown();
    EXPECT_THAT(FindComponents<Probe>(Inactive::Include), IsEmpty());
    Step();
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_EQ(Time::Now(), FrameSeconds);
}

TEST_F(SceneTest, RunKeepsToTheFrameRateAndAnnouncesPauseAndQuit)
{
    // Disabled, to show that pause and quit reach such a component too, ahead of the hook.
    Add("probe")->SetEnabled(false);
    const AppEventHook hook([](AppEvent) { calls.push_back("hook"); });
    TakeCalls();
    Time::SetTargetFrameRate(100);
    EveryFrame(this, FramePhase::Input, [] {
        // Set on every frame but announced once, when the state changes.
        Engine::SetPaused(true);
        if (Time::FrameCount() == 6)
            Engine::Quit();
    });

    Engine::Run();

    // Six frames at 100 a second have five gaps of 0.01 s between them.
    EXPECT_GE(Time::UnscaledNow(), 0.05);
    EXPECT_THAT(calls, ElementsAre("probe.pause", "hook", "probe.quit", "hook"));
}

} // namespace
} // namespace Orvel
