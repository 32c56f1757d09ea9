/*
 * Finds components and objects by walking the scene hierarchy, and passes the operations on
 * objects to `SceneGraph`. `FindFirst` and `FindAll` give `Visit` a visitor, which sees one object
 * at a time until it answers true. Components are put to the caller's test through one shared
 * table of remembered answers, keyed by test and class. Objects made here start outside every
 * scene, and `Create` then moves them in.
 */
#include "engine/scene/engine_object.h"

#include "base/log.h"
#include "engine/reactive/timers.h"
#include "engine/render/render_layers.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/search_answers.h"
#include "engine/scene/structure_version.h"

namespace Orvel {
namespace {

constexpr int32_t RenderLayerCount = 32;

/// Answers true to end the search.
using Visitor = std::function<bool(EngineObject&)>;

bool VisitDown(const Transform& transform, Inactive inactive, const Visitor& visit);

// An inactive branch is skipped whole, so under `Skip` an active child of an inactive parent is
// not reached.
bool VisitBranches(std::span<Transform* const> branches, Inactive inactive, const Visitor& visit)
{
    return std::any_of(branches.begin(), branches.end(), [&](const Transform* branch) {
        return (inactive == Inactive::Include || branch->IsActiveSelf()) && VisitDown(*branch, inactive, visit);
    });
}

// The starting object is not asked whether it is active, so a search from an inactive one still
// looks at it before its children.
bool VisitDown(const Transform& transform, Inactive inactive, const Visitor& visit)
{
    return visit(SceneGraph::HostOf(transform)) || VisitBranches(transform.ChildrenView(), inactive, visit);
}

// `from` is not read for `Everywhere`, and `inactive` has no say for `Self` and `Parents`, which
// look at inactive objects too.
void Visit(const EngineObject* from, Detail::SearchScope scope, Inactive inactive, const Visitor& visit)
{
    using enum Detail::SearchScope;
    if (scope == Everywhere) {
        for (const Scene* scene : SceneGraph::AllScenes()) {
            if (VisitBranches(scene->RootsView(), inactive, visit))
                return;
        }
        return;
    }

    if (!from)
        ThrowEmptyReference(typeid(EngineObject*));
    // The cast is unchecked and relies on the transform being the first component.
    const auto* transform = static_cast<const Transform*>(from->ComponentsView().front());
    if (scope == Children) {
        VisitDown(*transform, inactive, visit);
        return;
    }
    // The scope is tested last, so `Self` visits one object and stops, while `Parents` climbs
    // until the visitor answers true or the root has been visited.
    while (transform && !visit(SceneGraph::HostOf(*transform)) && scope == Parents)
        transform = transform->Parent().Get();
}

/// What each test answered for each class of component, since a test is a cast, and one that fails walks the class's
/// whole ancestry while most of the components that a search meets are not what it looks for. The answers are facts
/// about classes, which outlive the engine, but every screen that she opens for the first time brings pairs of its own,
/// an hour's play more than 8,000: once the table is as long as `MaxRememberedTests`, it forgets them all and
/// starts again, which costs one cast for each pair that is asked again. Searches run on the main thread.
class RememberedTests {
public:
    // The test must depend on the class alone, as the answer for one component then serves for
    // others of its class.
    bool Passes(Component* component, Detail::ComponentTest test)
    {
        const ComponentType* type = &component->GetComponentType();
        // The mask wraps the walk round, so with 256 slots place 255 is followed by 0. The loop
        // needs no bound because `Remember` leaves empty slots.
        for (size_t place = PlaceOf(test, type);; place = (place + 1) & (slots.size() - 1)) {
            Slot& slot = slots[place];
            if (slot.test == test && slot.type == type)
                return slot.passes;
            if (!slot.test)
                return Remember(test, type, test(component));
        }
    }

    size_t Length() const { return slots.size(); }

private:
    struct Slot {
        Detail::ComponentTest test = nullptr;
        const ComponentType* type = nullptr;
        bool passes = false;
    };

    size_t PlaceOf(Detail::ComponentTest test, const ComponentType* type) const
    {
        // Takes the bits from 32 up, as the low bits of a product depend on nothing but the low
        // bits of its factors, which alignment tends to make alike in pointers.
        const auto key = reinterpret_cast<uintptr_t>(test) * 31 + reinterpret_cast<uintptr_t>(type);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (slots.size() - 1);
    }

    bool Remember(Detail::ComponentTest test, const ComponentType* type, bool passes)
    {
        // Kept at most half full, so that a search for a pair that is not there soon meets an empty slot.
        if (2 * (used + 1) > slots.size() && slots.size() >= Detail::MaxRememberedTests) {
            std::ranges::fill(slots, Slot{});
            used = 0;
        } else if (2 * (used + 1) > slots.size()) {
            // With 256 slots, if that is below the limit, the 129th pair gets here, as 2 * 129 is
            // more than 256, and the table grows to 512. Each pair is placed afresh because its
            // place depends on the length.
            std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(2 * slots.size()));
            used = 0;
            for (const Slot& slot : old) {
                if (slot.test)
                    Remember(slot.test, slot.type, slot.passes);
            }
        }
        // Worked out after any growth or clearing, since the place that `Passes` had reached may
        // be wrong by now.
        size_t place = PlaceOf(test, type);
        while (slots[place].test)
            place = (place + 1) & (slots.size() - 1);
        slots[place] = {test, type, passes};
        ++used;
        return passes;
    }

    /// A power of two long.
    std::vector<Slot> slots = std::vector<Slot>(256);
    size_t used = 0;
};

RememberedTests& TheRememberedTests()
{
    [[clang::no_destroy]] static RememberedTests tests;
    return tests;
}

bool Passes(Component* component, Detail::ComponentTest test)
{
    return TheRememberedTests().Passes(component, test);
}

} // namespace

size_t Detail::RememberedTestSlots()
{
    return TheRememberedTests().Length();
}

Component* Detail::FindFirst(const EngineObject* from, SearchScope scope, Inactive inactive, ComponentTest test)
{
    const auto firstOn = [test](const EngineObject& object) -> Component* {
        for (Component* component : object.ComponentsView()) {
            if (Passes(component, test))
                return component;
        }
        return nullptr;
    };
    // Most searches ask one object, which needs no walk.
    if (scope == SearchScope::Self) {
        if (!from)
            ThrowEmptyReference(typeid(EngineObject*));
        return firstOn(*from);
    }

    Component* found = nullptr;
    Visit(from, scope, inactive, [&found, &firstOn](EngineObject& object) {
        found = firstOn(object);
        return found != nullptr;
    });
    return found;
}

std::vector<Component*> Detail::FindAll(const EngineObject* from, SearchScope scope, Inactive inactive,
                                        ComponentTest test)
{
    std::vector<Component*> found;
    // Answers false even after a match, so that the walk covers the whole scope and the results
    // come in its order.
    Visit(from, scope, inactive, [&found, test](EngineObject& object) {
        const auto components = object.ComponentsView();
        std::copy_if(components.begin(), components.end(), std::back_inserter(found),
                     [test](Component* component) { return Passes(component, test); });
        return false;
    });
    return found;
}

Handle<EngineObject> SceneMember::GetObject() const
{
    return &SceneGraph::HostOf(*this);
}

Handle<Transform> SceneMember::GetTransform() const
{
    return SceneGraph::HostOf(*this).transform;
}

Handle<RectTransform> SceneMember::GetRectTransform() const
{
    return SceneGraph::HostOf(*this).rectTransform;
}

const std::string& SceneMember::ObjectName() const
{
    return SceneGraph::HostOf(*this).name;
}

void SceneMember::SetActive(bool active)
{
    SceneGraph::SetActive(SceneGraph::HostOf(*this), active);
}

bool SceneMember::IsActiveSelf() const
{
    return SceneGraph::HostOf(*this).activeSelf;
}

bool SceneMember::IsActiveInHierarchy() const
{
    return hostObject && hostObject->activeInHierarchy;
}

Handle<Component> SceneMember::AddComponent(const ComponentType& type)
{
    Component& component = SceneGraph::Attach(SceneGraph::HostOf(*this), type);
    SceneGraph::Settle(component);
    return &component;
}

void Component::SetEnabled(bool enabled)
{
    SceneGraph::SetEnabled(*this, enabled);
}

// Looks at the object and not at whether the component is enabled, so a disabled one on an active
// object can start a routine.
RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!IsActiveInHierarchy() || IsDestroyed()) {
        LogWarning("A routine cannot start on '{}', which is inactive", ObjectName());
        return {};
    }
    return RunRoutine(componentState.routines, std::move(routine));
}

Handle<EngineObject> EngineObject::Create(std::string name, Handle<Transform> parent, TransformKind kind)
{
    EngineObject& object = SceneGraph::MakeTemplate(std::move(name), kind);
    // A dead parent counts as none: the handle tests false and `Get` gives null, so the object
    // becomes a root of the active scene.
    SceneGraph::Move(object, parent.Get(), parent ? nullptr : Scenes::Active().Get(), Keep::Local);
    return &object;
}

Handle<EngineObject> EngineObject::CreateRect(std::string name, Handle<Transform> parent)
{
    return Create(std::move(name), parent, TransformKind::Rect);
}

Handle<EngineObject> EngineObject::CreateTemplate(std::string name, TransformKind kind)
{
    return &SceneGraph::MakeTemplate(std::move(name), kind);
}

Handle<EngineObject> EngineObject::Find(std::string_view name)
{
    Handle<EngineObject> found;
    // An inactive object is not found, nor is anything under it. Of several with the name, the
    // first in the walk's order wins.
    Visit(nullptr, Detail::SearchScope::Everywhere, Inactive::Skip, [&](EngineObject& object) {
        if (object.name == name)
            found = &object;
        return object.name == name;
    });
    return found;
}

void EngineObject::SetRenderLayer(int32_t layer)
{
    // Checked before the write, so a refused number leaves the old layer: 31 is accepted, 32 and
    // -1 throw.
    if (layer < 0 || layer >= RenderLayerCount)
        throw std::out_of_range(fmt::format("There is no render layer {}", layer));
    renderLayer = layer;
}

Handle<Scene> EngineObject::GetScene() const
{
    return scene;
}

void EngineObject::MoveToScene(Handle<Scene> target)
{
    // Dereferencing makes an empty or dead `target` throw here, where `Get` would pass null on to
    // `Move`.
    SceneGraph::Move(*this, nullptr, &*target, Keep::Local);
}

void EngineObject::KeepAcrossScenes()
{
    // Moving the root takes the whole tree along, so siblings and ancestors of this object are
    // kept too.
    transform->Root()->GetObject()->MoveToScene(Scenes::Persistent());
}

int32_t RenderLayerNamed(std::string_view name)
{
    // One table of layers serves the whole engine; the drawing side owns it, as cameras and lights read it.
    return RenderLayers::Named(name);
}

void Destroy(Handle<SceneMember> target)
{
    if (target)
        SceneGraph::DestroyLater(*target);
}

void Destroy(Handle<SceneMember> target, float delaySeconds)
{
    // The captured handle does not keep the target alive, and the inner call tests it again, since
    // it may be destroyed during the wait.
    if (target)
        RunAfter(target, delaySeconds, [target] { Destroy(target); });
}

void DestroyImmediate(Handle<SceneMember> target)
{
    if (target)
        SceneGraph::DestroyNow(*target);
}

uint64_t HierarchyVersion()
{
    return SceneGraph::Version();
}

uint64_t StructureVersion()
{
    return SceneGraph::StructureVersion();
}

} // namespace Orvel
