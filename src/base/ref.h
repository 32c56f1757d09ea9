#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace Orvel {

/// Raised by following an empty `Ref` or a dead `Handle`. It ends the callback that did so, and nothing more.
class NullReferenceError : public std::logic_error {
public:
    using logic_error::logic_error;
};

/// The name of a type as written in the source, without its namespaces.
std::string TypeName(const std::type_info& type);

/// Takes the type of a pointer, which unlike the type pointed to may still be incomplete.
[[noreturn]] void ThrowEmptyReference(const std::type_info& pointerType);

/// A shared reference that may be empty, and throws rather than crashes when followed so. Equality is identity.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(std::shared_ptr<U> pointer) : pointer(std::move(pointer))
    {
    }

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Pointer())
    {
    }

    T* operator->() const
    {
        T* object = pointer.get();
        if (!object)
            ThrowEmptyReference(typeid(T*));
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer.get() != nullptr; }

    /// Null when empty.
    T* Get() const { return pointer.get(); }
    const std::shared_ptr<T>& Pointer() const { return pointer; }

    /// The same object as a `U`, or empty when it is not one.
    template <class U>
    Ref<U> As() const
    {
        return std::dynamic_pointer_cast<U>(pointer);
    }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    std::shared_ptr<T> pointer;
};

template <class T, class... Args>
Ref<T> New(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

/// A link back to an owner, which does not keep it alive.
template <class T>
class WeakRef {
public:
    WeakRef() = default;

    template <class U>
    WeakRef(const Ref<U>& ref) : pointer(ref.Pointer())
    {
    }

    /// Empty once the object is gone.
    Ref<T> Lock() const { return pointer.lock(); }

private:
    std::weak_ptr<T> pointer;
};

/// The base of a shared object that needs to hand out references to itself: `RefTo(this)`.
class Shared : public std::enable_shared_from_this<Shared> {
public:
    virtual ~Shared() = default;
};

/// Only for an object made by `New`, and not yet in its constructor.
template <class T>
    requires std::is_base_of_v<Shared, T>
Ref<T> RefTo(T* object)
{
    return std::shared_ptr<T>(object->shared_from_this(), object);
}

} // namespace Orvel

template <class T>
struct std::hash<Orvel::Ref<T>> {
    size_t operator()(const Orvel::Ref<T>& ref) const { return std::hash<T*>{}(ref.Get()); }
};
