#include "network/entity_repository.h"

#include "base/containers/ordered_map.h"
#include "base/log.h"
#include "engine/scene/engine.h"

namespace Orvel {
namespace {

// The client is one program, in which a class has one `type_info`, so its address will do for a key.
using EntityMap = OrderedMap<const std::type_info*, Ref<IEntity>>;

EntityMap& Entities()
{
    // Never destroyed: at exit, an entity could outlive the services that it is subscribed to.
    static auto* entities = new EntityMap;
    return *entities;
}

const ShutdownHook forgetEntityRepository([] { Entities().Clear(); });

} // namespace

const Ref<IEntity>& EntityRepository::Find(const std::type_info& type)
{
    static const Ref<IEntity> none;
    const Ref<IEntity>* entity = Entities().Find(&type);
    return entity ? *entity : none;
}

const Ref<IEntity>& EntityRepository::Require(const std::type_info& type)
{
    if (!Find(type))
        LogError("Unregistered Entity : Orvel::{}", TypeName(type));
    return Find(type);
}

void EntityRepository::Store(const std::type_info& type, Ref<IEntity> entity)
{
    const Ref<IEntity> previous = Find(type);
    if (previous)
        previous->Clear();
    Entities()[&type] = std::move(entity);
}

bool EntityRepository::Remove(const std::type_info& type)
{
    const Ref<IEntity> entity = Find(type);
    if (entity)
        entity->Clear();
    return Entities().Remove(&type);
}

void EntityRepository::ClearAll()
{
    const std::vector<Ref<IEntity>> entities = Entities().Values();
    for (const Ref<IEntity>& entity : entities) {
        if (entity)
            entity->Clear();
    }
    Entities().Clear();
}

} // namespace Orvel
