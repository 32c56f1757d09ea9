#pragma once

#include "base/ref.h"

#include <typeinfo>

namespace Orvel {

/// One piece of the player's server state.
class IEntity : public Shared {
public:
    /// Registers this object in place of the current one of its class.
    virtual void UpdateEntity() = 0;

    /// Called as it leaves the repository, to undo what it keeps elsewhere. It stays readable afterwards.
    virtual void Clear() {}
};

/// The cache of the player's server state: at most one entity of each class. Main thread only.
class EntityRepository {
public:
    /// Logs an error, and is empty, when there is none.
    template <class T>
    static Ref<T> Get()
    {
        return Require(typeid(T)).StaticAs<T>();
    }

    template <class T>
    static Ref<T> GetOrNull()
    {
        return Find(typeid(T)).StaticAs<T>();
    }

    /// Clears the entity that it replaces, even when that is the same object.
    template <class T>
    static void Set(const Ref<T>& entity)
    {
        Store(typeid(T), entity);
    }

    /// Answers whether there was an entry.
    template <class T>
    static bool Clear()
    {
        return Remove(typeid(T));
    }

    /// In the order in which the classes were first set.
    static void ClearAll();

private:
    static const Ref<IEntity>& Find(const std::type_info& type);
    static const Ref<IEntity>& Require(const std::type_info& type);
    static void Store(const std::type_info& type, Ref<IEntity> entity);
    static bool Remove(const std::type_info& type);
};

/// The base of every entity: `class DeckEntity : public Entity<DeckEntity>`.
template <class T>
class Entity : public IEntity {
public:
    void UpdateEntity() override { EntityRepository::Set<T>(RefTo(&dynamic_cast<T&>(*this))); }
};

} // namespace Orvel
