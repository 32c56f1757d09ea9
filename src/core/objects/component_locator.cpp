/*
 * Finds a component by type and remembers it in that type's slot. A slot that is filled enters
 * itself in a shared set, through which Clear reaches the slots without knowing their types.
 */
#include "core/objects/component_locator.h"

namespace Orvel {
namespace {

std::unordered_set<IStaticCache*>& FilledSlots()
{
    // Made on first use and not destroyed, so slots can still reach it during static
    // initialisation and at exit.
    [[clang::no_destroy]] static std::unordered_set<IStaticCache*> cache;
    return cache;
}

} // namespace

Component* IStaticCache::Find(Detail::ComponentTest test)
{
    // A miss is not remembered, so the next call searches the scenes again.
    if (!value)
        Store(Detail::FindFirst(nullptr, Detail::SearchScope::Everywhere, Inactive::Skip, test));
    return value.Get();
}

Component* IStaticCache::Require(Detail::ComponentTest test, const ComponentType& type)
{
    if (Component* found = Find(test))
        return found;
    throw std::logic_error(type.Name() + " is not there: the application makes it, or the caller asks GetOrNull");
}

Component* IStaticCache::FindOrCreate(Detail::ComponentTest test, const ComponentType& type)
{
    if (!Find(test))
        Store(EngineObject::Create(type.Name())->AddComponent(type));
    return value.Get();
}

void IStaticCache::Store(Handle<Component> component)
{
    value = component;
    if (value)
        FilledSlots().insert(this);
    else
        FilledSlots().erase(this);
}

void ComponentLocator::Clear()
{
    for (IStaticCache* slot : std::exchange(FilledSlots(), {}))
        slot->Clear();
}

} // namespace Orvel
