#pragma once

#include "engine/scene/component.h"

#include <deque>

namespace Orvel {

/// Clones of one widget, kept beside it and shown while they are rented. To fill a list, call `ReturnAll` and then
/// `Get` once for each entry.
class ComponentPool {
public:
    ComponentPool() = default;
    /// Hides the prototype.
    explicit ComponentPool(Handle<Component> prototype);

    /// Rents an instance, puts it after its siblings and remembers it for `ReturnAll`. Empty if it is not a `T`.
    template <class T>
    Handle<T> Get()
    {
        return RentListed().As<T>();
    }
    void ReturnAll();

    /// For callers that give instances back one by one.
    Handle<Component> Rent();
    void Return(Handle<Component> instance);

private:
    Handle<Component> RentListed();

    Handle<Component> prototype;
    std::deque<Handle<Component>> stored;
    std::vector<Handle<Component>> itemList;
};

} // namespace Orvel
