#pragma once

#include "base/json/fields.h"
#include "engine/scene/lifetime.h"

#include <cstdint>
#include <string>

namespace Orvel {

class Object;

/// Outlives an object for as long as handles to it remain, to tell them that it is gone.
struct ObjectAnchor {
    Object* object;
    int32_t references;
};

/// Anything that a `Handle` can refer to: engine objects, components and scenes. Main thread only.
class Object : public Lifetime {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Never zero, and never used twice in a process.
    int32_t InstanceId() const { return objectInstanceId; }
    bool IsDestroyed() const { return objectAnchor->object == nullptr; }

protected:
    /// Turns every handle false and drops what the object owns.
    void MarkDestroyed();

private:
    friend class AnyHandle;

    ObjectAnchor* objectAnchor;
    int32_t objectInstanceId;
};

/// The part of `Handle` that does not depend on the type.
class AnyHandle {
public:
    AnyHandle() = default;
    explicit AnyHandle(const Object* object);
    AnyHandle(const AnyHandle& other);
    AnyHandle& operator=(const AnyHandle& other);
    ~AnyHandle();

    explicit operator bool() const { return anchor && anchor->object; }
    /// Null when empty or dead.
    Object* Target() const { return anchor ? anchor->object : nullptr; }
    /// Stays the same when the object is destroyed, so that a handle can be a key.
    const void* Identity() const { return anchor; }

    /// Equality is identity, except that a dead handle also equals `nullptr`.
    bool operator==(const AnyHandle& other) const { return anchor == other.anchor; }
    bool operator==(const Object* object) const { return Target() == object; }

protected:
    Object* Follow(const std::type_info& pointerType) const;

private:
    ObjectAnchor* anchor = nullptr;
};

/// A weak reference to an object, a component, or an interface of a component. It is false once that is destroyed, and
/// throws `NullReferenceError` when followed so. `T` need only be declared until the handle is followed or converted.
template <class T>
class Handle : public AnyHandle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(U* object) : AnyHandle(dynamic_cast<const Object*>(object))
    {
    }

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Handle(const Handle<U>& other) : AnyHandle(other)
    {
    }

    /// For callers that have already checked that `object` is a `T`.
    static Handle Unchecked(const Object* object)
    {
        Handle handle;
        static_cast<AnyHandle&>(handle) = AnyHandle(object);
        return handle;
    }

    T* operator->() const { return Cast(Follow(typeid(T*))); }
    T& operator*() const { return *operator->(); }
    /// Null when empty or dead.
    T* Get() const { return Cast(Target()); }

    /// The same object as a `U`, or empty when it is not one.
    template <class U>
    Handle<U> As() const
    {
        return dynamic_cast<U*>(Target());
    }

private:
    static T* Cast(Object* object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
};

/// A reference field that a layout may leave unbound. A plain `Handle` in a field list must be bound.
template <class T>
class OptionalHandle : public Handle<T> {
public:
    using Handle<T>::Handle;
    OptionalHandle(const Handle<T>& handle) : Handle<T>(handle) {}
};

/// Describes a `Handle<T>` field to cloning and to layouts: `ExtensionOf<HandleType>(*field.type)`.
struct HandleType {
    /// Of `T*`, which can be named while `T` is incomplete.
    const std::type_info* pointerType;
    bool isOptional = false;

    /// `T` without its namespaces.
    std::string TargetName() const;
    /// Whether `object` is a `T`.
    bool Accepts(const Object& object) const;

    static Object* Read(const void* field) { return static_cast<const AnyHandle*>(field)->Target(); }
    /// Points the field at `object` if that is a `T`. Failing that, an engine object gives its first component that is
    /// one. Answers whether the field was set.
    bool Bind(void* field, Object& object) const;
};

template <class T>
struct OpaqueTraits<Handle<T>> {
    static constexpr HandleType Extension{&typeid(T*)};
};

template <class T>
struct OpaqueTraits<OptionalHandle<T>> {
    static constexpr HandleType Extension{&typeid(T*), true};
};

} // namespace Orvel

template <class T>
struct std::hash<Orvel::Handle<T>> {
    size_t operator()(const Orvel::Handle<T>& handle) const { return std::hash<const void*>{}(handle.Identity()); }
};
