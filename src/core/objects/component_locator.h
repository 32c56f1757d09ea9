#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

/// Remembers the one component of some type.
class IStaticCache {
public:
    /// The remembered component, or else the first active one in the scenes. Null when there is none.
    Component* Find(Detail::ComponentTest test);
    Component* FindOrCreate(Detail::ComponentTest test, const ComponentType& type);
    void Clear() { value = nullptr; }

private:
    void Store(Handle<Component> component);

    Handle<Component> value;
};

template <class T>
[[clang::no_destroy]] constinit inline IStaticCache StaticCache;

/// Reaches the application's managers by type. One that must outlive a scene switch keeps its own object when it wakes.
namespace ComponentLocator {

template <class T>
Handle<T> GetOrNull()
{
    return static_cast<T*>(StaticCache<T>.Find(&Detail::IsA<T>));
}

/// Where there is none, makes one on a new object named after the type.
template <class T>
Handle<T> Get()
{
    return static_cast<T*>(StaticCache<T>.FindOrCreate(&Detail::IsA<T>, ComponentTypeOf<T>()));
}

/// Forgets every service and destroys none, so those that still exist are found again.
void Clear();

} // namespace ComponentLocator

} // namespace Orvel
