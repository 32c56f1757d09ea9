/*
 * Runs the life of objects and components: it links them into a tree, works out what is active,
 * calls the hooks that follow from it, and destroys in two steps. A change of parent, scene or
 * active flag goes through `RefreshActive`, which first flags the whole subtree and then lets
 * `Settle` bring the components' hooks up to date. Destruction gives the last calls and moves the
 * memory to a graveyard that `FinishFrame` empties, so a walk under way can still read its
 * pointers. One static `graph` holds the lists, the queues and two version counters.
 */
#include "engine/scene/scene_graph.h"

#include "base/log.h"

namespace Orvel {
namespace {

struct GraphState {
    std::vector<Transform*> templateRoots;
    // May hold a component twice, if it was disabled and enabled again before its start.
    // `RunStarts` sorts that out by the `started` flag.
    std::vector<Handle<Component>> unstarted;
    /// A component that leaves a list leaves a null behind, which the next pass closes up.
    std::vector<Component*> updateLists[2];
    // Handles, so that a target destroyed by other means before the end of the frame is passed
    // over.
    std::vector<Handle<SceneMember>> doomed;
    // Owns what has been destroyed but not yet freed. Until then objects, components and scenes
    // are held by raw pointers.
    std::vector<std::unique_ptr<Object>> graveyard;
    // Moves on with changes of activity and enabling as well as of structure; `structureVersion`
    // leaves those out.
    uint64_t version = 0;
    uint64_t structureVersion = 0;
    /// Nothing wakes during shutdown, or services that look each other up as they go would never run out.
    bool closing = false;
};

[[clang::no_destroy]] constinit GraphState graph;

template <class Hook>
void CallHook(Component& component, Hook&& hook)
{
    // An exception ends here, in the log, so that one failing hook does not keep the other
    // components from theirs or leave a change half made.
    try {
        std::invoke(hook, component);
    } catch (...) {
        LogCurrentException(fmt::format("{} on '{}'", component.GetComponentType().Name(), component.ObjectName()));
    }
}

void AppendSubtree(EngineObject& object, const Transform& transform, std::vector<EngineObject*>& objects)
{
    objects.push_back(&object);
    for (const Transform* child : transform.ChildrenView())
        AppendSubtree(SceneGraph::HostOf(*child), *child, objects);
}

} // namespace

uint64_t SceneGraph::Version()
{
    return graph.version;
}

uint64_t SceneGraph::StructureVersion()
{
    return graph.structureVersion;
}

void SceneGraph::Reordered(Transform* parent)
{
    ++graph.structureVersion;
    ChildrenChanged(parent);
}

EngineObject& SceneGraph::HostOf(const SceneMember& member)
{
    if (!member.hostObject)
        throw NullReferenceError("A component has no object until its constructor has returned");
    return *member.hostObject;
}

std::vector<EngineObject*> SceneGraph::Subtree(EngineObject& root)
{
    std::vector<EngineObject*> objects;
    AppendSubtree(root, *root.transform, objects);
    return objects;
}

EngineObject& SceneGraph::MakeTemplate(std::string name, TransformKind kind)
{
    auto* object = new EngineObject();
    // An object is its own host, so `HostOf` serves objects and components alike.
    object->hostObject = object;
    object->name = std::move(name);
    if (kind == TransformKind::Rect) {
        // `transform` is still null here, which is what lets `Attach` accept a transform at all.
        object->rectTransform = &static_cast<RectTransform&>(Attach(*object, ComponentTypeOf<RectTransform>()));
        object->transform = object->rectTransform;
    } else {
        object->transform = &static_cast<Transform&>(Attach(*object, ComponentTypeOf<Transform>()));
    }
    graph.templateRoots.push_back(object->transform);
    return *object;
}

Component& SceneGraph::Attach(EngineObject& object, const ComponentType& type)
{
    if (object.IsDestroyed())
        throw NullReferenceError("The object '" + object.name + "' has been destroyed");
    std::unique_ptr<Component> component(type.create());
    if (object.transform && dynamic_cast<Transform*>(component.get()))
        throw std::logic_error("The object '" + object.name + "' already has a transform");

    // Set once the constructor has returned, which is why `HostOf` throws for a component still
    // under construction. No hook is called here; the wake comes with a later `Settle`.
    component->hostObject = &object;
    component->componentState.type = &type;
    // A type without a start hook counts as started, so `Settle` does not queue it.
    component->componentState.started = !type.hasStart;
    ++graph.version;
    ++graph.structureVersion;
    return *object.components.emplace_back(component.release());
}

Scene* SceneGraph::MakeScene(std::string name)
{
    return new Scene(std::move(name));
}

std::vector<Transform*>& SceneGraph::SiblingsOf(const Transform& transform)
{
    // A transform hangs in one of three lists: its parent's children, the roots of its scene, or
    // the template roots. The answer follows the current `parent` and `scene`, so ask before
    // changing either to get the list it is leaving.
    if (transform.parent)
        return transform.parent->children;
    Scene* scene = transform.hostObject->scene;
    return scene ? scene->roots : graph.templateRoots;
}

void SceneGraph::Unlink(EngineObject& object)
{
    // From the back, where the newest are and where unloading takes them from.
    auto& siblings = SiblingsOf(*object.transform);
    // The transform must be in the list. A reverse iterator's `base` points one past its element:
    // for b in [a, b, c] it points at c, and one back is b.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), object.transform).base() - 1);
    object.transform->parent = nullptr;
    ++graph.version;
    ++graph.structureVersion;
}

void SceneGraph::Relink(EngineObject& object, Transform* parent, Scene* scene)
{
    Unlink(object);
    object.transform->parent = parent;
    // A parent's scene overrides the one passed in, so a child cannot be in another scene than its
    // parent.
    if (parent)
        scene = parent->hostObject->scene;
    if (scene != object.scene) {
        for (EngineObject* member : Subtree(object))
            member->scene = scene;
    }
    SiblingsOf(*object.transform).push_back(object.transform);
    object.transform->InvalidateWorld();
}

void SceneGraph::Move(EngineObject& object, Transform* parent, Scene* scene, Keep keep)
{
    Transform& transform = *object.transform;
    // Nothing to do if the parent stays the same; for a root, the scene must be the same as well.
    if (object.dying || (parent == transform.parent && (parent || scene == object.scene)))
        return;
    // `IsChildOf` counts the transform itself, so this also catches an object put directly under
    // itself.
    if (parent && parent->IsChildOf(&transform))
        throw std::invalid_argument("The object '" + object.name + "' cannot be put under itself");

    Transform* const oldParent = transform.parent;
    if (keep == Keep::World) {
        // Read before `Relink`, which changes the parent that these are worked out from.
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        Vector3 scale = transform.LossyScale();
        Relink(object, parent, scene);

        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis the parent has
        // flattened to 0 has no answer and gets 0.
        for (int axis = 0; axis < 3; ++axis)
            scale[axis] = parentScale[axis] == 0 ? 0 : scale[axis] / parentScale[axis];
        transform.SetLocalScale(scale);
        transform.SetRotation(rotation);
        if (object.rectTransform)
            object.rectTransform->SetSize(object.rectTransform->Size());
        // Last, because fitting the size above may have moved the object.
        transform.SetPosition(position);
    } else {
        Relink(object, parent, scene);
        transform.FitToParent();
    }

    // Those that wake below have no old parent to forget.
    const bool wasActive = object.activeInHierarchy;
    RefreshActive(std::array{&object});
    if (wasActive && parent != oldParent) {
        for (EngineObject* member : Subtree(object))
            Notify(*member, &Component::OnParentChanged);
    }
    ChildrenChanged(oldParent);
    ChildrenChanged(parent);
}

void SceneGraph::Populate(Scene& scene, std::span<const Handle<EngineObject>> roots)
{
    std::vector<EngineObject*> objects;
    for (const auto& root : roots) {
        if (root)
            Relink(*objects.emplace_back(root.Get()), nullptr, &scene);
    }
    RefreshActive(objects);
}

void SceneGraph::SetActive(EngineObject& object, bool active)
{
    if (object.activeSelf == active || object.IsDestroyed())
        return;
    object.activeSelf = active;
    RefreshActive(std::array{&object});
    ChildrenChanged(object.transform->parent);
}

void SceneGraph::SetEnabled(Component& component, bool enabled)
{
    // The flag is stored even in a constructor, where there is no host yet, and the first `Settle`
    // then reads it.
    if (std::exchange(component.componentState.enabled, enabled) == enabled || !component.hostObject)
        return;
    ++graph.version;
    Settle(component);
}

void SceneGraph::FlagActive(EngineObject& object, std::vector<EngineObject*>& changed)
{
    const Transform* parent = object.transform->parent;
    // A root is active by being in a scene, so templates are not, and nothing under them wakes.
    const bool active =
        object.activeSelf && !object.dying && (parent ? parent->hostObject->activeInHierarchy : !!object.scene);
    // Descendants depend on this object through this flag alone, so if it stays the same the walk
    // can stop here.
    if (active == object.activeInHierarchy)
        return;
    object.activeInHierarchy = active;
    changed.push_back(&object);
    for (Transform* child : object.transform->children)
        FlagActive(*child->hostObject, changed);
}

void SceneGraph::RefreshActive(std::span<EngineObject* const> roots)
{
    std::vector<EngineObject*> changed;
    for (EngineObject* root : roots)
        FlagActive(*root, changed);
    ++graph.version;

    // Collected before the first hook runs, since hooks may add or remove components. `Settle`
    // reads the flags afresh, so a component whose state a hook has changed meanwhile is still
    // handled rightly.
    std::vector<Component*> components;
    for (const EngineObject* object : changed)
        components.insert(components.end(), object->components.begin(), object->components.end());
    for (Component* component : components) {
        if (!component->hostObject->activeInHierarchy)
            component->componentState.routines.DropAll();
        Settle(*component);
    }
}

void SceneGraph::Settle(Component& component)
{
    auto& state = component.componentState;
    const EngineObject& object = *component.hostObject;
    // A hook that enables, disables or hides its own component while waking comes back here. It is
    // left to the outer call, which works out `running` after the wake has returned.
    if (state.waking)
        return;
    // Being disabled does not hold back the wake, just the enable that follows.
    if (!state.awake && !state.dying && object.activeInHierarchy && !graph.closing) {
        state.awake = state.waking = true;
        CallHook(component, &Component::OnWake);
        state.waking = false;
    }

    const bool running = state.awake && state.enabled && !state.dying && object.activeInHierarchy;
    // Acts on a change alone, so enable and disable calls alternate however often this is called.
    if (std::exchange(state.running, running) == running)
        return;
    if (state.type->hasUpdate)
        SetListed(component, Update, running);
    if (state.type->hasLateUpdate)
        SetListed(component, LateUpdate, running);
    if (running && !state.started)
        graph.unstarted.emplace_back(&component);
    CallHook(component, running ? &Component::OnEnable : &Component::OnDisable);
}

void SceneGraph::SetListed(Component& component, UpdateHook hook, bool listed)
{
    auto& list = graph.updateLists[hook];
    int32_t& slot = component.componentState.updateSlots[hook];
    if (listed) {
        slot = static_cast<int32_t>(list.size());
        list.push_back(&component);
    } else {
        // Erasing would shift the others, making their slots wrong and upsetting a pass that is
        // walking the list.
        list[std::exchange(slot, -1)] = nullptr;
    }
}

void SceneGraph::Notify(EngineObject& object, void (Component::*hook)())
{
    // A single component is the transform, which leaves nobody else to tell.
    if (!object.activeInHierarchy || object.components.size() == 1)
        return;
    for (Component* component : std::vector(object.components)) {
        const auto& state = component->componentState;
        // Tested anew for each component, as the hook before may have hidden the object or
        // destroyed its neighbours.
        if (state.awake && !state.waking && !state.dying && object.activeInHierarchy)
            CallHook(*component, hook);
    }
}

void SceneGraph::NotifyAll(const std::function<void(Component&)>& hook)
{
    for (const auto& component : FindComponents<Component>()) {
        if (component && component->componentState.awake)
            CallHook(*component, hook);
    }
}

void SceneGraph::ChildrenChanged(Transform* parent)
{
    ++graph.version;
    if (parent)
        Notify(*parent->hostObject, &Component::OnChildrenChanged);
}

void SceneGraph::RunStarts()
{
    while (!graph.unstarted.empty()) {
        // The queue is swapped out first. What the start hooks enable lands in a fresh queue, and
        // the outer loop starts it in this same call. A component not running now is dropped, and
        // `Settle` queues it again when it is next enabled.
        for (const auto& component : std::exchange(graph.unstarted, {})) {
            if (component && component->componentState.running &&
                !std::exchange(component->componentState.started, true))
                CallHook(*component, &Component::OnStart);
        }
    }
}

void SceneGraph::RunUpdates(UpdateHook hook)
{
    auto& list = graph.updateLists[hook];
    // Closes up the gaps in place and renumbers the slots: [A, null, B] becomes [A, B], and B's
    // slot goes from 2 to 1. It must be done before the hooks, which use those slots to leave the
    // list.
    size_t count = 0;
    for (Component* component : list) {
        if (component) {
            component->componentState.updateSlots[hook] = static_cast<int32_t>(count);
            list[count++] = component;
        }
    }
    list.resize(count);

    // `count` is fixed, so a component that joins during the pass waits for the next one. One that
    // leaves turns its entry to null and is skipped.
    for (size_t i = 0; i < count; ++i) {
        if (list[i])
            CallHook(*list[i], hook == Update ? &Component::OnUpdate : &Component::OnLateUpdate);
    }
}

void SceneGraph::DestroyLater(SceneMember& target)
{
    graph.doomed.emplace_back(&target);
}

void SceneGraph::DestroyNow(SceneMember& target)
{
    if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponent(*component);
    else
        DestroyObject(static_cast<EngineObject&>(target));
}

/// Gives a component its last calls, unless it has had them.
bool SceneGraph::Retire(Component& component)
{
    auto& state = component.componentState;
    if (std::exchange(state.dying, true))
        return false;
    // With `dying` set, this disables a running component, so the disable comes before the
    // destroy. One that never woke gets neither.
    Settle(component);
    if (state.awake)
        CallHook(component, &Component::OnDestroy);
    state.routines.DropAll();
    component.EndLifetime();
    return true;
}

void SceneGraph::DestroyComponent(Component& component)
{
    EngineObject& object = *component.hostObject;
    if (&component == object.transform) {
        LogError("The transform of '{}' cannot be destroyed without its object", object.name);
        return;
    }
    // The last calls may have destroyed the whole object, and the component with it. It is then in
    // the graveyard already and must not be put there twice.
    if (!Retire(component) || component.IsDestroyed())
        return;
    std::erase(object.components, &component);
    component.MarkDestroyed();
    graph.graveyard.emplace_back(&component);
    ++graph.version;
    ++graph.structureVersion;
}

void SceneGraph::DestroyObject(EngineObject& object)
{
    if (std::exchange(object.dying, true))
        return;
    // `dying` makes the object inactive, so the whole subtree is disabled before the first destroy
    // hook runs.
    RefreshActive(std::array{&object});

    // The hooks may add to the tree, or destroy an ancestor and the tree with it.
    for (bool calledAny = true; calledAny;) {
        calledAny = false;
        for (EngineObject* member : Subtree(object)) {
            for (Component* component : std::vector(member->components))
                calledAny |= Retire(*component);
            member->EndLifetime();
        }
    }
    if (object.IsDestroyed())
        return;

    // Kept because `Unlink` clears it, and the parent is told once the subtree is gone.
    Transform* const parent = object.transform->parent;
    Unlink(object);
    for (EngineObject* member : Subtree(object)) {
        // Components go in ahead of their object, the order in which `FinishFrame` frees them.
        for (Component* component : member->components) {
            component->MarkDestroyed();
            graph.graveyard.emplace_back(component);
        }
        member->dying = true;
        member->MarkDestroyed();
        graph.graveyard.emplace_back(member);
    }
    ChildrenChanged(parent);
}

void SceneGraph::DestroyScene(Scene& scene)
{
    // Looks at the list afresh each time, as the hooks may add or destroy roots.
    while (!scene.roots.empty())
        DestroyObject(*scene.roots.back()->hostObject);
    scene.MarkDestroyed();
    graph.graveyard.emplace_back(&scene);
}

void SceneGraph::FinishFrame()
{
    // Hooks and destructors may mark or destroy more, so both lists are swapped out and the loop
    // runs until they stay empty.
    while (!graph.doomed.empty() || !graph.graveyard.empty()) {
        for (const auto& target : std::exchange(graph.doomed, {})) {
            if (target)
                DestroyNow(*target);
        }
        // In order, so that a component's destructor still finds its object.
        for (auto& dead : std::exchange(graph.graveyard, {}))
            dead.reset();
    }
}

void SceneGraph::DestroyEverything()
{
    graph.closing = true;
    // Destroy hooks may still make scenes or templates, so this repeats until a round leaves none.
    do {
        CloseScenes();
        while (!graph.templateRoots.empty())
            DestroyObject(*graph.templateRoots.back()->hostObject);
        FinishFrame();
    } while (!AllScenes().empty() || !graph.templateRoots.empty());
    graph.unstarted.clear();
    graph.closing = false;
}

} // namespace Orvel
