/*
 * Reuses hidden clones before it makes new ones: Rent takes from the front of the queue, and
 * Return puts back at the end.
 */
#include "core/objects/component_pool.h"

#include "engine/scene/engine_object.h"

namespace Orvel {

ComponentPool::ComponentPool(Handle<Component> prototype) : prototype(prototype)
{
    prototype->SetActive(false);
}

Handle<Component> ComponentPool::Rent()
{
    Handle<Component> instance;
    // The pop also follows the pass that finds an instance, so a rented one has left the queue.
    // Empty handles are discarded on the way.
    for (; !instance && !stored.empty(); stored.pop_front())
        instance = stored.front();
    if (!instance)
        instance = Instantiate(prototype, prototype->GetTransform()->Parent());
    instance->SetActive(true);
    return instance;
}

void ComponentPool::Return(Handle<Component> instance)
{
    if (!instance)
        return;
    instance->SetActive(false);
    stored.push_back(instance);
}

Handle<Component> ComponentPool::RentListed()
{
    const Handle<Component> instance = Rent();
    instance->GetTransform()->SetAsLastSibling();
    itemList.push_back(instance);
    return instance;
}

void ComponentPool::ReturnAll()
{
    // The list is emptied first, so a second call returns nothing twice.
    for (const auto& instance : std::exchange(itemList, {}))
        Return(instance);
}

} // namespace Orvel
