#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

/// Remembers the one component of some type.
class IStaticCache {
public:
    /// The remembered component, or else the first active one in the scenes. Null when there is none.
    Component* Find(Detail::ComponentTest test);
    /// As `Find`, but throws, naming the type, when there is none.
    Component* Require(Detail::ComponentTest test, const ComponentType& type);
    Component* FindOrCreate(Detail::ComponentTest test, const ComponentType& type);
    void Clear() { value = nullptr; }

private:
    void Store(Handle<Component> component);

    Handle<Component> value;
};

template <class T>
[[clang::no_destroy]] constinit inline IStaticCache StaticCache;

/// Reaches the application's managers by type. Those that the application creates are listed in `src/core/README.md`;
/// one that must outlive a scene switch keeps its own object when it wakes.
namespace ComponentLocator {

/// For what may be absent.
template <class T>
Handle<T> GetOrNull()
{
    return static_cast<T*>(StaticCache<T>.Find(&Detail::IsA<T>));
}

/// For what must be there: throws when there is none, so a call before the service exists is heard, not answered by
/// an empty one.
template <class T>
Handle<T> Get()
{
    return static_cast<T*>(StaticCache<T>.Require(&Detail::IsA<T>, ComponentTypeOf<T>()));
}

/// Makes the service on a new object named after its type, unless one exists, and answers it.
template <class T>
Handle<T> Create()
{
    return static_cast<T*>(StaticCache<T>.FindOrCreate(&Detail::IsA<T>, ComponentTypeOf<T>()));
}

/// Forgets every service and destroys none, so those that still exist are found again.
void Clear();

} // namespace ComponentLocator

} // namespace Orvel
