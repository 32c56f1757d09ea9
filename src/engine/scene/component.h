#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/handle.h"

#include <string_view>

namespace Orvel {

class Component;
class EngineObject;
class RectTransform;
class Transform;
struct ComponentType;

/// Whether a search looks at objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };

namespace Detail {

enum class SearchScope { Self, Children, Parents, Everywhere };
using ComponentTest = bool (*)(Component*);

template <class T>
bool IsA(Component* component)
{
    return dynamic_cast<T*>(component) != nullptr;
}

Component* FindFirst(const EngineObject* from, SearchScope scope, Inactive inactive, ComponentTest test);
std::vector<Component*> FindAll(const EngineObject* from, SearchScope scope, Inactive inactive, ComponentTest test);

template <class T>
Handle<T> First(const EngineObject* from, SearchScope scope, Inactive inactive);
template <class T>
std::vector<Handle<T>> All(const EngineObject* from, SearchScope scope, Inactive inactive);

} // namespace Detail

/// What an engine object and its components have in common: either can be asked about the object.
class SceneMember : public Object {
public:
    Handle<EngineObject> GetObject() const;
    Handle<Transform> GetTransform() const;
    /// Empty when the object has a plain transform.
    Handle<RectTransform> GetRectTransform() const;

    const std::string& ObjectName() const;

    /// Shows or hides the whole object.
    void SetActive(bool active);
    bool IsActiveSelf() const;
    /// Whether the object and all its ancestors are active. Never true of a template.
    bool IsActiveInHierarchy() const;

    /// Wakes the component before returning, if the object is active.
    template <class T>
    Handle<T> AddComponent();
    Handle<Component> AddComponent(const ComponentType& type);

    template <class T>
    Handle<T> GetOrAddComponent()
    {
        const Handle<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    /// In every search `T` may be a base class or an interface.
    template <class T>
    Handle<T> GetComponent() const
    {
        return Detail::First<T>(hostObject, Detail::SearchScope::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const
    {
        return Detail::All<T>(hostObject, Detail::SearchScope::Self, Inactive::Include);
    }

    /// This object, active or not, then its descendants depth first. `Skip` leaves out the branches that are hidden.
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const
    {
        return Detail::First<T>(hostObject, Detail::SearchScope::Children, inactive);
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const
    {
        return Detail::All<T>(hostObject, Detail::SearchScope::Children, inactive);
    }

    /// This object, then its ancestors from the nearest, active or not.
    template <class T>
    Handle<T> GetComponentInParent() const
    {
        return Detail::First<T>(hostObject, Detail::SearchScope::Parents, Inactive::Include);
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInParent() const
    {
        return Detail::All<T>(hostObject, Detail::SearchScope::Parents, Inactive::Include);
    }

private:
    friend class Component;
    friend class EngineObject;
    friend class Transform;
    friend struct SceneGraph;

    EngineObject* hostObject = nullptr;
};

/// A behaviour of an engine object. Its constructor cannot reach the object yet: set up in `OnWake`.
///
/// Declare what layouts set, and what a clone copies, with `FIELDS`. What a hook throws is logged and goes no further.
class Component : public SceneMember {
public:
    bool IsEnabled() const { return componentState.enabled; }
    void SetEnabled(bool enabled);
    /// True from `OnEnable` until `OnDisable`.
    bool IsActiveAndEnabled() const { return componentState.running; }

    const ComponentType& GetComponentType() const { return *componentState.type; }

    /// Runs the first step now. The routine stops when this component is destroyed or its object is deactivated. On an
    /// inactive object it does not start, and a warning is logged.
    RoutineHandle StartRoutine(Routine routine);

    /// Once, when the object is first active, whether or not the component is enabled. Parents wake before children.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    /// A component that overrides neither update hook costs nothing per frame.
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only if it woke. Handles to everything that is destroyed along with it still work here.
    virtual void OnDestroy() {}

    // The next six reach components that are awake on an active object, enabled or not.

    /// The object's rectangle changed size or pivot.
    virtual void OnRectChanged() {}
    /// The object or one of its ancestors was given another parent.
    virtual void OnParentChanged() {}
    /// A direct child came, went, changed places, or was shown or hidden.
    virtual void OnChildrenChanged() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

    /// Whoever writes to the fields through the field list, as a timeline does, calls this afterwards.
    virtual void OnFieldsChanged() {}
    /// On a clone that has its fields and has not woken: copies whatever else it needs.
    virtual void OnCloned(const Component& /*original*/) {}

private:
    friend struct SceneGraph;

    struct LifeState {
        const ComponentType* type = nullptr;
        Lifetime routines;
        /// Places in the lists of the two update hooks, or -1.
        int32_t updateSlots[2] = {-1, -1};
        bool enabled = true;
        bool awake = false;
        bool waking = false;
        bool running = false;
        bool started = false;
        bool dying = false;
    } componentState;
};

/// How to make and describe the components of one class.
struct ComponentType {
    const std::type_info* id;
    Component* (*create)();
    /// The offsets count from `RecordOf(component)`.
    std::span<const Field> (*fields)(const Component& component);
    bool hasStart;
    bool hasUpdate;
    bool hasLateUpdate;

    std::string Name() const { return TypeName(*id); }
    static void* RecordOf(Component& component) { return dynamic_cast<void*>(&component); }
};

template <class T>
const ComponentType& ComponentTypeOf()
{
    // An override changes the type of the member pointer or, being private, hides it.
    using Inherited = void (Component::*)();
    static constexpr ComponentType type{
        .id = &typeid(T),
        .create = []() -> Component* { return new T(); },
        .fields = [](const Component& component) { return FieldsOf(static_cast<const T&>(component)); },
        .hasStart = !requires {requires std::is_same_v<decltype(&T::OnStart), Inherited>;
}
, .hasUpdate = !requires { requires std::is_same_v<decltype(&T::OnUpdate), Inherited>; },
    .hasLateUpdate = !requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Inherited>; },
}; // namespace Orvel
return type;
}

/// The first in the loaded scenes, or empty. It visits every object: keep the answer.
template <class T>
Handle<T> FindComponent(Inactive inactive = Inactive::Skip)
{
    return Detail::First<T>(nullptr, Detail::SearchScope::Everywhere, inactive);
}

template <class T>
std::vector<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip)
{
    return Detail::All<T>(nullptr, Detail::SearchScope::Everywhere, inactive);
}

template <class T>
Handle<T> SceneMember::AddComponent()
{
    return Handle<T>::Unchecked(AddComponent(ComponentTypeOf<T>()).Target());
}

template <class T>
Handle<T> Detail::First(const EngineObject* from, SearchScope scope, Inactive inactive)
{
    return Handle<T>::Unchecked(FindFirst(from, scope, inactive, &IsA<T>));
}

template <class T>
std::vector<Handle<T>> Detail::All(const EngineObject* from, SearchScope scope, Inactive inactive)
{
    std::vector<Handle<T>> found;
    for (Component* component : FindAll(from, scope, inactive, &IsA<T>))
        found.push_back(Handle<T>::Unchecked(component));
    return found;
}

} // namespace Orvel
